// CDlgLayerUsge.cpp - the layer usage grid, its dialog and the command "TCYT".
#include "systems/CDlgLayerUsge.h"

#include "records/CPrThermoObject.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbSymbolTable.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CComboBox.h"
#include "ui/CUiResources.h"

#include "base/Cp936.h"
#include "base/Text.h"

#include <memory>

namespace {

// Lists the layers of the working database in a grid and lets the user choose a face usage for
// each, written to the drawing only on OK. Fill turns each layer into a CLayerIdPtr owned by its
// row, and an edit changes just that object and the cell texts. OnOK then compares the objects
// with the stored usages and writes the differences. Sorting moves texts and objects together, so
// a row keeps matching its layer.
void EnsureLayerUsgeTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgLayerUsge::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgLayerUsge::IDD;
  t.caption = "图层用途";
  t.rect = DialogUnitsRect(0, 0, 240, 250);
  t.Add("custom", CDlgLayerUsge::IDC_GRID, "", DialogUnitsRect(7, 7, 226, 214));
  t.Add("default", IDOK, "确　定", DialogUnitsRect(120, 228, 50, 14));
  t.Add("button", IDCANCEL, "取　消", DialogUnitsRect(183, 228, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// The usages offered, in the list's order; 0 (follow the layer) is not offered.
constexpr int kOfferedUsages[] = {-1, 1, 2, 3, 4, 5, 6, 7, 8};

// Only ASCII letters are folded, so "Wall" and "WALL" are equal, while other characters are
// compared as they stand.
int CompareNoCase(const std::string& a, const std::string& b) { return Cp936Compare(AsciiLower(a), AsciiLower(b)); }

} // namespace

// ---- CLayerUsageGrid

CLayerUsageGrid::CLayerUsageGrid() {
  AppendColumn("图层名称", 220);
  AppendColumn("状态", 30);
  AppendColumn("图层用途", 60);
  GetCol(kNameCol)->SetReadOnly();
  GetCol(kStateCol)->SetReadOnly();
  GetCol(kUsageCol)->SetComboSel();
}

void CLayerUsageGrid::AddLayer(CLayerIdPtr* layer) {
  CSGridRow* row = AppendRow();
  row->SetText(kNameCol, layer->name);
  row->SetText(kStateCol, layer->isOff ? "关" : "开");
  // The usage is kept twice, as text in the cell and as a number in the layer object. Both must
  // change together, because OnOK looks only at the number.
  row->SetText(kUsageCol, CPrThermoObject::FaceUsageToStr(layer->usage));
  row->SetRowData(layer);
}

CLayerIdPtr* CLayerUsageGrid::Layer(int index) const {
  CSGridRow* row = GetRowPtr(index);
  // Also null for a row whose data is of another type. The row still owns the object returned.
  return row ? dynamic_cast<CLayerIdPtr*>(row->GetRowData()) : nullptr;
}

void CLayerUsageGrid::OnCellComboString(CSGridCell& cell, CComboBox& combo) {
  if (cell.GetColIndex() != kUsageCol)
    return;
  combo.ResetContent();
  for (int usage : kOfferedUsages)
    combo.AddString(CPrThermoObject::FaceUsageToStr(usage));
  // A text that is not among those offered gives -1, which leaves the box without a selection.
  combo.SetCurSel(combo.FindStringExact(-1, cell.GetText()));
}

bool CLayerUsageGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  if (cell.GetColIndex() != kUsageCol)
    return false;
  const int usage = CPrThermoObject::StrToFaceUsage(newText);
  if (auto* layer = dynamic_cast<CLayerIdPtr*>(cell.GetRow()->GetRowData()))
    layer->usage = usage;
  // The choice goes to every selected row.
  std::vector<CSGridRow*> rows;
  GetSelectedRows(rows);
  for (CSGridRow* row : rows) {
    // The edited row can be among the selected ones; its layer has been set above.
    if (row == cell.GetRow())
      continue;
    row->SetText(kUsageCol, newText);
    if (auto* layer = dynamic_cast<CLayerIdPtr*>(row->GetRowData()))
      layer->usage = usage;
  }
  Invalidate();
  return true;
}

void CLayerUsageGrid::OnHeadClick(int col) {
  if (!AssertValidCol(col))
    return;
  m_ascending = !m_ascending;
  const int n = GetRowCount();
  // Bubble sort: neighbours out of order swap their texts and layers.
  for (int pass = 0; pass + 1 < n; ++pass) {
    bool swapped = false;
    // Each pass brings one row to its final place at the end, so the next stops one earlier: with
    // 4 rows the first pass compares 3 pairs, the second 2.
    for (int i = 0; i + 1 < n - pass; ++i) {
      CSGridRow* a = GetRowPtr(i);
      CSGridRow* b = GetRowPtr(i + 1);
      const int order = CompareNoCase(a->GetText(col), b->GetText(col));
      // Equal texts are skipped in both directions. They keep their order, and a pass over sorted
      // rows swaps nothing, which ends the sort.
      if (m_ascending ? order <= 0 : order >= 0)
        continue;
      for (int c = 0; c < GetColumnCount(); ++c) {
        const std::string t = a->GetText(c);
        a->SetText(c, b->GetText(c));
        b->SetText(c, t);
      }
      // Each row gives up its object before it receives the other's, so no layer is ever owned by
      // two rows or lost.
      CSRowData* da = a->ReleaseRowData();
      a->SetRowData(b->ReleaseRowData());
      b->SetRowData(da);
      swapped = true;
    }
    if (!swapped)
      break;
  }
  // The swaps exchange contents, not rows. A selection left standing would now mark other layers,
  // and the next usage chosen would go to them.
  UnSelect();
  Invalidate();
}

// ---- CDlgLayerUsge

CDlgLayerUsge::CDlgLayerUsge(CWnd* parent) : CDialog(IDD, parent) {}

int CDlgLayerUsge::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureLayerUsgeTemplate();
  return CDialog::DoModal();
}

bool CDlgLayerUsge::OnInitDialog() {
  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID);
  Fill();
  CRect client;
  GetClientRect(&client);
  // WindowProc needs a width above 0 before it moves anything, so the controls follow the dialog
  // only from here on.
  m_clientSize = CSize(client.Width(), client.Height());
  return true;
}

void CDlgLayerUsge::Fill() {
  AcDbDatabase* db = acdbWorkingDatabase();
  if (!db)
    return;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk || !table)
    return;
  AcDbSymbolTableIterator* it = nullptr;
  if (table->newIterator(it) == Acad::eOk && it) {
    // The caller owns the iterator that newIterator hands out; this deletes it when the loop is
    // done.
    std::unique_ptr<AcDbSymbolTableIterator> owner(it);
    for (; !it->done(); it->step()) {
      AcDbLayerTableRecord* record = nullptr;
      if (it->getRecord(record, AcDb::kForRead) != Acad::eOk || !record)
        continue;
      if (record->isErased()) {
        // A record opened by the iterator must be closed on every way out of the loop body, or it
        // stays open and blocks later writes to the layer.
        record->close();
        continue;
      }
      auto layer = std::make_unique<CLayerIdPtr>();
      layer->id = record->objectId();
      std::string name;
      if (record->getName(name) != Acad::eOk || name.empty())
        name = "0";
      layer->name = name;
      layer->isOff = record->isOff();
      record->close();
      layer->usage = CPrThermoObject::GetFaceUsageByLayer(layer->id);
      m_grid.AddLayer(layer.release());
    }
  }
  table->close();
}

void CDlgLayerUsge::OnOK() {
  if (!UpdateData(true))
    return;
  // Ends a cell edit that is still open, so that its choice is in the layer object before the loop
  // below compares.
  m_grid.EndEdit(true);
  // Only a usage the grid changed is written: a layer without one keeps no usage record.
  for (int i = 0; i < m_grid.GetRowCount(); ++i)
    if (CLayerIdPtr* layer = m_grid.Layer(i); layer && layer->usage != CPrThermoObject::GetFaceUsageByLayer(layer->id))
      CPrThermoObject::SetFaceUsageByLayer(layer->id, static_cast<CPrThermoObject::TFaceUsage>(layer->usage));
  EndDialog(IDOK);
}

LRESULT CDlgLayerUsge::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && m_grid.IsWindow() && m_clientSize.cx > 0) {
    CRect client;
    GetClientRect(&client);
    const int dx = client.Width() - m_clientSize.cx;
    const int dy = client.Height() - m_clientSize.cy;
    // Kept up to date so that the next message yields only the further change. Growing from 400 x
    // 300 to 450 x 320 gives dx = 50 and dy = 20: the grid grows by that much, the buttons move by
    // it and keep their size.
    m_clientSize = CSize(client.Width(), client.Height());
    CRect r;
    m_grid.GetWindowRect(&r);
    m_grid.MoveWindow(CRect(r.left, r.top, r.right + dx, r.bottom + dy));
    for (int id : {IDOK, IDCANCEL})
      if (CWnd* button = GetDlgItem(id)) {
        button->GetWindowRect(&r);
        button->MoveWindow(CRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy));
      }
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CmdLayerUsage() {
  CAcModuleResourceOverride resources;
  CDlgLayerUsge dlg(nullptr);
  dlg.DoModal();
}
