// CDlgLinearThermal.cpp - the project's linear thermal bridges by position and form, and the
// module's export that shows them.
#include "tools/CDlgLinearThermal.h"

#include "tools/CDlgThermalTypeSel.h"

#include "app/TextHelpers.h"
#include "app/XXCellEditEx.h"
#include "library/CLinearThermalGroup.h"
#include "library/CLinearThermalItem.h"
#include "library/CLinearThermalType.h"
#include "library/CNewLTType.h"
#include "settings/CVesStdSetting.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDC.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"

#include <utility>

namespace {

// Runs the bridge dialog on a working set, m_set, that belongs to one insulation type, while
// m_typeSets holds a set for each of the three types so that switching type keeps earlier edits. A
// form choice goes from the cell button or the picture through SelectForm and SetRowForm to
// ApplyForm, which writes the library's values into the bridge; StoreWorkingSet then rebuilds the
// set and files it under its type. The grid decides which cells may be entered or edited and hands
// typed Ψ values to SetRowPsi. ApplyForm and UpdatePicture take the form from the selected row's
// cell text, so the row must be selected and its text written before they run.
constexpr const char* kImageFolder = "sys\\std\\LinearThermalImages\\";

// The thickness controls and the insulation type controls share the same place on the top line;
// OnInitDialog shows one group and hides the other, so moving one group alone breaks the layout.
// The Find test keeps the template from being registered twice.
void EnsureLinearThermalTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgLinearThermal::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgLinearThermal::IDD;
  t.caption = "线性热桥设置";
  t.rect = DialogUnitsRect(0, 0, 400, 250);
  t.Add("static", 10136, "外墙主要围护材料保温层厚度D", DialogUnitsRect(7, 9, 110, 10));
  t.Add("edit", CDlgLinearThermal::IDC_THICK, "", DialogUnitsRect(120, 7, 40, 12));
  t.Add("static", 10137, "mm", DialogUnitsRect(164, 9, 14, 10));
  t.Add("static", 10138, "保温类型:", DialogUnitsRect(7, 9, 40, 10));
  t.Add("combo", CDlgLinearThermal::IDC_HEAT_TYPE, "", DialogUnitsRect(50, 7, 80, 80));
  t.Add("custom", CDlgLinearThermal::IDC_GRID, "", DialogUnitsRect(7, 26, 220, 196));
  t.Add("picture", CDlgLinearThermal::IDC_PICTURE, "", DialogUnitsRect(232, 26, 161, 196));
  t.Add("default", IDOK, "确 定", DialogUnitsRect(286, 229, 50, 14));
  t.Add("button", IDCANCEL, "取 消", DialogUnitsRect(343, 229, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

bool HasText(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace

// ---- the grid

bool CGridLinearTh::MayEnter(int row, int col) const {
  // Keyboard moves ask here first. A form cell can be entered only if its position offers forms, a
  // Ψ cell only if it is not read-only, which means a custom bridge; the position column has no
  // limit beyond the row range.
  if (row < 0 || row >= GetRowCount())
    return false;
  const CLinearThermal* bridge = m_dlg.RowBridge(row);
  if (col == CDlgLinearThermal::kColForm)
    return bridge && !m_dlg.HasNoForms(bridge->GetType());
  if (col == CDlgLinearThermal::kColPsi) {
    const CSGridCell* cell = GetCell(row, col);
    return cell && !cell->IsReadOnly();
  }
  return true;
}

// On the last row the key is not handled here, as there is no row below to test.
bool CGridLinearTh::OnKeyReturn() {
  const int row = GetCurIndex();
  if (row < 0 || row >= GetRowCount() - 1)
    return false;
  const int col = GetCurCol();
  // The Ψ edit is ended before the next row is judged, so it is closed even when the move is then
  // refused.
  if (col == CDlgLinearThermal::kColPsi)
    EndEdit(true);
  return !MayEnter(row + 1, col); // true refuses the move
}

// Direction 1 goes a row up and 3 a row down; other directions are left alone. True swallows the
// key: up from row 0 gives target -1, so the selection stays where it is.
bool CGridLinearTh::OnKeyArrow(int direction) {
  if (direction != 1 && direction != 3)
    return false;
  const int target = GetCurIndex() + (direction == 1 ? -1 : 1);
  const int col = GetCurCol();
  if (target < 0 || target >= GetRowCount())
    return true;
  if (!MayEnter(target, col)) {
    if (col == CDlgLinearThermal::kColPsi)
      EndEdit(true);
    return true;
  }
  return false;
}

CSCellCtrl* CGridLinearTh::OnGetEditCtrl(CSGridCell& cell) {
  // The form shows in a read-only text editor whose button opens the choice.
  if (cell.GetColIndex() == CDlgLinearThermal::kColForm)
    return new XXCellEditEx(cell, XXCellEditEx::kText, 0, 1);
  return nullptr;
}

bool CGridLinearTh::OnCellButtonDown(CSGridCell& cell, std::string& text) {
  (void)text;
  if (cell.GetColIndex() == CDlgLinearThermal::kColForm)
    m_dlg.SelectForm(cell.GetRowIndex());
  return false; // the dialog has written the cell itself
}

// For Ψ, false turns down a text that is no number and the set stays as it was; a number goes to
// the set through SetRowPsi before the edit is accepted.
bool CGridLinearTh::OnModified(CSGridCell& cell, std::string& newText) {
  if (cell.GetColIndex() == CDlgLinearThermal::kColForm) {
    newText = m_sKept; // forms are chosen, never typed
    return true;
  }
  if (cell.GetColIndex() == CDlgLinearThermal::kColPsi) {
    double psi = 0.0;
    if (!ParseDouble(newText, psi))
      return false;
    m_dlg.SetRowPsi(cell.GetRowIndex(), psi);
  }
  return true;
}

bool CGridLinearTh::OnCellButtonTip(CSGridCell& cell, std::string& tip) {
  if (cell.GetColIndex() != CDlgLinearThermal::kColForm)
    return false;
  tip = "单击选择热桥形式";
  return true;
}

COLORREF CGridLinearTh::GetBackColor(const CSGridCell& cell) const {
  if (cell.GetColIndex() == CDlgLinearThermal::kColPsi && cell.IsReadOnly())
    return GetSysColor(COLOR_BTNFACE);
  return CSGrid::GetBackColor(cell);
}

void CGridLinearTh::OnRowSelectChange() { m_dlg.UpdatePicture(); }

// Besides read-only cells, this turns down rows without a bridge or whose position has no forms.
// The text kept here is what OnModified puts back into a form cell, so it has to be taken before
// the edit starts.
bool CGridLinearTh::OnBeforeEdit(CSGridCell& cell) {
  const CSGridCol* col = GetCol(cell.GetColIndex());
  if (cell.IsReadOnly() || (col && col->IsReadOnly()))
    return false;
  const CLinearThermal* bridge = m_dlg.RowBridge(cell.GetRowIndex());
  if (!bridge || m_dlg.HasNoForms(bridge->GetType()))
    return false;
  m_sKept = cell.GetText();
  return true;
}

// ---- the dialog

CDlgLinearThermal::CDlgLinearThermal(CWnd* parent) : CDialog(IDD, parent), m_grid(*this) {}

int CDlgLinearThermal::DoModal() {
  // The override is a local object, so it stays in force until the modal loop returns.
  CAcModuleResourceOverride resources;
  EnsureLinearThermalTemplate();
  return CDialog::DoModal();
}

// Any method other than 1 counts as thickness mode. Without a standard from the opener the global
// one decides.
bool CDlgLinearThermal::IsThicknessMode() const {
  const CVesStdSetting& std = m_pStd ? *m_pStd : CVesStdSetting::g_stdSet;
  return std.GetLTCalcMethod() != 1;
}

void CDlgLinearThermal::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_HEAT_TYPE, m_cbHeatType);
  DDX_Control(pDX, IDC_PICTURE, m_picture);
  DDX_CBIndex(pDX, IDC_HEAT_TYPE, m_iHeatTypeIndex);
  DDX_Text(pDX, IDC_THICK, m_sThick);
}

// An empty list gives false here; that case is HasNoForms. Exactly one form whose name contains
// the custom word gives true, and SelectForm then opens no choice.
bool CDlgLinearThermal::OnlyCustom(int position) const {
  const auto& forms = Forms(position);
  return forms.size() == 1 && HasText(forms.front(), "自定义");
}

std::string CDlgLinearThermal::PositionName(int type) const {
  if (m_iCalMethod == 5)
    return CNewLTType::GetTypeChsStr(TurnLTType(type));
  return CLinearThermalType(type).GetTypeChsStr_JGJ26_2010();
}

// The row index only yields the position; the record itself is looked up by that position and the
// set's insulation type. A row of -1 (nothing selected) or past the end gives null, which the
// callers test for.
CLinearThermal* CDlgLinearThermal::RowBridge(int row) const {
  if (row < 0 || row >= m_set.GetItems().Length())
    return nullptr;
  const int type = m_set.GetItems()[row].GetType();
  return m_set.GetLinearThermal(type, m_set.GetHeatType());
}

bool CDlgLinearThermal::OnInitDialog() {
  // Writing the thickness text below can raise EN_CHANGE; the flag keeps OnCommand from treating
  // that as the user's typing.
  m_bFilling = true;
  // The type is set before InitFrom, so that each set is initialised as the set of its own
  // insulation type.
  for (int t = 0; t < 3; ++t) {
    m_typeSets[t].SetHeatType(t);
    m_typeSets[t].InitFrom(m_pStd);
  }
  m_set.InitFrom(m_pStd);
  // A type outside 0..2 falls back to 0, since it indexes m_typeSets. The opener's set then
  // replaces the freshly made one in its slot, so its edits are not lost to the standard's values.
  const int own = m_set.GetHeatType() >= 0 && m_set.GetHeatType() < 3 ? m_set.GetHeatType() : 0;
  m_set.SetHeatType(own);
  m_typeSets[own] = m_set;
  for (CLinearThermalSet& s : m_typeSets)
    s.SetThick(m_set.GetThick());
  m_iHeatTypeIndex = own;
  m_lib.LoadFrom(m_pStd);
  // The thickness stands for D in mm, or for the main-section K in the insulation-type mode.
  const bool byThickness = IsThicknessMode();
  const double given = m_set.GetThick();
  // One field carries both meanings, and 1.00001 tells them apart. A stored 50 (mm) opened in the
  // insulation-type mode becomes K 0.7; a stored 0.7 opened in the thickness mode becomes 30 mm. A
  // value that fits the mode is kept.
  if (!byThickness && given > 1.00001)
    m_set.SetThick(0.7);
  else if (byThickness && given < 1.00001)
    m_set.SetThick(30.0);
  if (m_set.GetThick() != given) // the rows read at the value the dialog shows
    StoreWorkingSet();

  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID);
  m_grid.AppendColumn("热桥位置", 130);
  m_grid.AppendColumn("热桥形式", 100);
  // Column kColPsi exists only in this mode, so code that touches Ψ cells has to check the mode
  // first, as FillBridgeRows and SetRowForm do.
  if (byThickness)
    m_grid.AppendColumn("线传热系数", 60);
  m_grid.GetCol(kColForm)->SetRightButton(true);
  m_grid.GetCol(kColPosition)->SetBackColor(GetSysColor(COLOR_BTNFACE));
  m_grid.GetCol(kColForm)->SetBackColor(GetSysColor(COLOR_BTNFACE));
  m_grid.GetCol(kColPosition)->SetReadOnly(true);
  m_grid.SetAutoFillRight(true);

  m_cbHeatType.ResetContent();
  for (int t = 0; t < 3; ++t)
    m_cbHeatType.AddString(CLinearThermalType::GetHeatTypeChsStr(t));
  // Selected again here because ResetContent and refilling the list leave the combo without a
  // selection.
  m_cbHeatType.SetCurSel(m_iHeatTypeIndex);
  for (int id : {10138, static_cast<int>(IDC_HEAT_TYPE)})
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(byThickness ? SW_HIDE : SW_SHOW);
  for (int id : {10136, static_cast<int>(IDC_THICK), 10137})
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(byThickness ? SW_SHOW : SW_HIDE);

  // The form lists come before the rows and the picture: UpdatePicture asks OnlyCustom, which
  // reads them.
  RebuildFormLists();
  FillBridgeRows(true);
  UpdatePicture();
  m_sThick = DoubleToStr(m_set.GetThick(), 3, true);
  SetDlgItemText(IDC_THICK, m_sThick);
  m_bFilling = false;
  return true;
}

// m_forms and m_pictures are filled in step, so one index means the same form in both; SelectForm
// passes the two lists on together. Only forms of the current insulation type are taken, and a
// position without a library group keeps both lists empty.
void CDlgLinearThermal::RebuildFormLists() {
  for (int j = 0; j < kPositions; ++j) {
    m_forms[j].clear();
    m_pictures[j].clear();
    const CLinearThermalGroup* group = std::as_const(m_lib).FindGroup(j);
    if (!group)
      continue;
    const auto& items = group->GetItems();
    for (int i = 0; i < items.Length(); ++i) {
      const CLinearThermalItem& item = items[i];
      if (item.GetHeatType() != m_iHeatTypeIndex)
        continue;
      m_forms[j].push_back(item.GetIndexName());
      m_pictures[j].push_back(g_sAppRoot + kImageFolder +
                              (HasText(item.GetIndexName(), "自定义类型") ? std::string("1\\自定义.JPG") : item.GetPic()));
    }
  }
}

// With `rebuild` the rows are made anew, one per item, and the first is selected. Without it only
// the texts change, so the selection ApplyForm relies on survives.
void CDlgLinearThermal::FillBridgeRows(bool rebuild) {
  const bool byThickness = IsThicknessMode();
  const auto& items = std::as_const(m_set).GetItems();
  if (rebuild) {
    m_grid.DeleteAll();
    for (int i = 0; i < items.Length(); ++i)
      m_grid.AppendRow();
  }
  for (int i = 0; i < items.Length() && i < m_grid.GetRowCount(); ++i) {
    const CLinearThermal& b = items[i];
    m_grid.SetCellText(i, kColPosition, PositionName(b.GetType()));
    m_grid.SetCellText(i, kColForm, b.GetIndexName());
    if (byThickness) {
      m_grid.SetCellText(i, kColPsi, DoubleToStr(b.GetTran(), 3, true));
      // A named form fixes Ψ, so the cell is locked; an empty name means a custom bridge and
      // leaves it open for typing.
      if (CSGridCell* cell = m_grid.GetCell(i, kColPsi))
        cell->SetReadOnly(!b.GetIndexName().empty());
    }
  }
  if (rebuild && m_grid.GetRowCount() > 0)
    m_grid.SelectRow(0);
  m_grid.Invalidate();
}

void CDlgLinearThermal::UpdatePicture() {
  // Cleared first, so that every case without a picture (no bridge, custom form, form not in the
  // library) ends with an empty path and a hidden control.
  m_sPicPath.clear();
  const int row = m_grid.IndexOf(m_grid.GetSelectedRowPtr());
  const CLinearThermal* bridge = RowBridge(row);
  if (bridge) {
    const std::string form = m_grid.GetCellText(row, kColForm);
    if (!form.empty() && !HasText(form, "自定义") && !OnlyCustom(bridge->GetType())) {
      const CLinearThermalGroup* group = std::as_const(m_lib).FindGroup(bridge->GetType());
      const CLinearThermalItem* item = group ? group->FindItem(m_iHeatTypeIndex, form) : nullptr;
      if (item)
        m_sPicPath = g_sAppRoot + kImageFolder + item->GetPic();
    }
  }
  m_picture.SetMode(CImageCtrl::ModeOfPath(m_sPicPath));
  m_picture.SetPath(m_sPicPath);
  if (m_picture.IsWindow())
    m_picture.ShowWindow(m_sPicPath.empty() ? SW_HIDE : SW_SHOW);
}

// Works on the selected row, not on a row passed in. The set is stored and the rows refreshed even
// when no row is selected, which OnThickChange needs for its new thickness.
void CDlgLinearThermal::ApplyForm() {
  const int row = m_grid.IndexOf(m_grid.GetSelectedRowPtr());
  CLinearThermal* bridge = RowBridge(row);
  if (bridge) {
    const std::string form = m_grid.GetCellText(row, kColForm);
    // A custom bridge gets code -1 and no name; its Ψ is not touched here, so the last value stays
    // as the start for typing.
    if (form.empty() || HasText(form, "自定义类型")) {
      bridge->SetCode(-1);
      bridge->SetIndexName("");
      m_sPicPath.clear();
    } else {
      bridge->SetCode(m_lib.GetCode());
      const CLinearThermalGroup* group = std::as_const(m_lib).FindGroup(bridge->GetType());
      const CLinearThermalItem* item = group ? group->FindItem(m_iHeatTypeIndex, form) : nullptr;
      if (item) {
        m_sPicPath = g_sAppRoot + kImageFolder + item->GetPic();
        // The library item fills the bridge for the set's current thickness, so a new thickness
        // must be in m_set before this runs.
        item->InitLinearThermal(*bridge, m_set.GetThick());
      }
    }
  }
  StoreWorkingSet();
  FillBridgeRows(false);
  m_picture.Paint();
}

// Must follow each edit of m_set: OnHeatTypeChange replaces m_set from m_typeSets, and an edit not
// filed here would be gone. The thickness is common to the three types and is therefore copied to
// all of them.
void CDlgLinearThermal::StoreWorkingSet() {
  m_set.InitFrom(m_pStd);
  const int type = m_set.GetHeatType();
  if (type >= 0 && type < 3)
    m_typeSets[type] = m_set;
  for (CLinearThermalSet& s : m_typeSets)
    s.SetThick(m_set.GetThick());
}

void CDlgLinearThermal::SetRowPsi(int row, double psi) {
  if (CLinearThermal* bridge = RowBridge(row)) {
    bridge->SetTran(psi);
    StoreWorkingSet();
  }
}

void CDlgLinearThermal::SelectForm(int row) {
  const CLinearThermal* bridge = RowBridge(row);
  // Also ends a click on the picture while no row with a bridge is selected.
  if (!bridge || OnlyCustom(bridge->GetType()))
    return;
  m_grid.SelectRow(row);
  const int position = bridge->GetType();
  CDlgThermalTypeSel::SContext context;
  context.lib = &m_lib;
  context.position = position;
  context.heatType = m_iHeatTypeIndex;
  context.thicknessMode = IsThicknessMode();
  CDlgThermalTypeSel dlg(m_pictures[position], m_forms[position], m_grid.GetCellText(row, kColForm), context, this);
  if (dlg.DoModal() != IDOK)
    return;
  SetRowForm(row, dlg.GetChosen());
}

// The order matters: the row is selected and its cell written first because ApplyForm reads both.
// A custom choice is stored as an empty name, which also unlocks the Ψ cell.
void CDlgLinearThermal::SetRowForm(int row, const std::string& form) {
  const std::string name = HasText(form, "自定义") ? std::string() : form;
  m_grid.SelectRow(row);
  m_grid.SetCellText(row, kColForm, name);
  if (IsThicknessMode())
    if (CSGridCell* cell = m_grid.GetCell(row, kColPsi))
      cell->SetReadOnly(!name.empty());
  m_grid.EndEdit(false);
  ApplyForm();
  UpdatePicture();
}

void CDlgLinearThermal::OnHeatTypeChange() {
  // Brings the combo's choice into m_iHeatTypeIndex, which the range test, the set and the form
  // lists below depend on.
  UpdateData(true);
  if (m_iHeatTypeIndex < 0 || m_iHeatTypeIndex >= 3)
    return;
  m_set = m_typeSets[m_iHeatTypeIndex];
  m_set.InitFrom(m_pStd);
  RebuildFormLists();
  FillBridgeRows(true);
  UpdatePicture();
}

void CDlgLinearThermal::OnThickChange() {
  m_sThick = GetDlgItemText(IDC_THICK);
  double thick = 0.0;
  if (!ParseDouble(m_sThick, thick))
    return; // a text that is no number changes nothing until it is one
  // Set before ApplyForm, which reads the selected row's form at this value and passes the
  // thickness on to the other types' sets.
  m_set.SetThick(thick);
  ApplyForm();
}

bool CDlgLinearThermal::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(LOWORD(wParam));
  const int code = static_cast<int>(HIWORD(wParam));
  if (id == IDC_HEAT_TYPE && code == CBN_SELCHANGE) {
    OnHeatTypeChange();
    return true;
  }
  if (id == IDC_THICK && code == EN_CHANGE) {
    // The message is consumed either way; only the reaction is held back while the dialog fills
    // itself.
    if (!m_bFilling)
      OnThickChange();
    return true;
  }
  if (id == IDC_PICTURE && code == BN_CLICKED) {
    SelectForm(m_grid.IndexOf(m_grid.GetSelectedRowPtr()));
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void ShowDlgLinearThermal(CWnd* parent, CVesStdSetting& standard, CLinearThermalSet& set) {
  CDlgLinearThermal dlg(parent);
  // OnInitDialog builds the sets and the library from the standard, so it has to be in place
  // before DoModal.
  dlg.m_pStd = &standard;
  dlg.m_set = set;
  if (dlg.DoModal() == IDOK)
    set = dlg.m_set;
}
