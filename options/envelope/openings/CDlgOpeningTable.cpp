// CDlgOpeningTable.cpp - the external window table dialog and its commands.
#include "openings/CDlgOpeningTable.h"

#include "openings/COpeningTbl.h"
#include "tools/SetupBuildingForCalc.h"

#include "foundation/DrawingTables.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEBuilding.h"

#include "draftkernel/TDbSheet.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"

#include <memory>

namespace {

void EnsureTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgOpeningTable::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgOpeningTable::IDD;
  t.caption = "外窗表";
  t.rect = DialogUnitsRect(0, 0, 525, 356);
  t.Add("static", CDlgOpeningTable::IDC_GRID, "", DialogUnitsRect(7, 7, 511, 321));
  t.Add("default", IDOK, "插入图中", DialogUnitsRect(408, 335, 50, 14));
  t.Add("button", IDCANCEL, "关闭", DialogUnitsRect(468, 335, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// The window table of the current drawing's building; null (after the model's messages) when the
// model cannot be prepared or the building has no external window.
std::unique_ptr<TDbSheet> BuildWindowTable() {
  SEBuilding building;
  if (!SetupBuildingForCalc(building))
    return nullptr;
  COpeningTbl table(&building);
  return std::unique_ptr<TDbSheet>(table.BuildSheet());
}

} // namespace

CDlgOpeningTable::CDlgOpeningTable(const TDbSheet* sheet, CWnd* parent) : CDialog(IDD, parent), m_grid(sheet) {}

int CDlgOpeningTable::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureTemplate();
  return CDialog::DoModal();
}

bool CDlgOpeningTable::OnInitDialog() {
  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER);
  m_grid.ShowWindow(SW_SHOW);
  CRect client;
  GetClientRect(&client);
  m_cx = client.Width();
  m_cy = client.Height();
  if (CWnd* insert = GetDlgItem(IDOK))
    insert->ShowWindow(SW_SHOW);
  return true;
}

void CDlgOpeningTable::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (type == SIZE_MINIMIZED || !IsWindowVisible() || !m_grid.IsWindow())
    return;
  const int dx = cx - m_cx, dy = cy - m_cy;
  CRect r;
  m_grid.GetWindowRect(&r);
  m_grid.MoveWindow(CRect(r.left, r.top, r.right + dx, r.bottom + dy));
  for (int id : {IDOK, IDCANCEL}) {
    if (CWnd* button = GetDlgItem(id)) {
      button->GetWindowRect(&r);
      r.OffsetRect(dx, dy);
      button->MoveWindow(r);
    }
  }
  m_cx = cx;
  m_cy = cy;
}

void CmdOpeningTable() {
  // The model built for the table initialises the systems: kept as stored.
  CStoredAcSystems stored;
  std::unique_ptr<TDbSheet> sheet = BuildWindowTable();
  if (!sheet)
    return;
  int result = IDCANCEL;
  {
    CDlgOpeningTable dlg(sheet.get());
    result = dlg.DoModal();
  }
  // "关闭" or the close box leaves the drawing as it was.
  if (result == IDOK)
    PlaceDbSheet(sheet.release(), nullptr, 1);
}

void CmdOpeningTablePlace() {
  CStoredAcSystems stored;
  if (std::unique_ptr<TDbSheet> sheet = BuildWindowTable())
    PlaceDbSheet(sheet.release(), nullptr, 1);
}
