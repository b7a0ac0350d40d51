// CAllEnergySetDlg.cpp - the whole-energy settings dialogs, their sheets, the command RSDL and the
// LISP query IsLoadForYear.
#include "systems/CAllEnergySetDlg.h"


#include "app/CurWorkSet.h"
#include "settings/TWorkSet.h"

#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiAction.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

void EnsureAllEnergySetDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CAllEnergySetDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CAllEnergySetDlg::IDD;
  t.caption = "全能耗设置";
  t.rect = DialogUnitsRect(0, 0, 330, 260);
  t.Add("static", CAllEnergySetDlg::IDC_PLACE, "", DialogUnitsRect(14, 14, 300, 210));
  t.controls.back().hidden = true;
  t.Add("default", IDOK, "确 定", DialogUnitsRect(140, 238, 50, 14));
  t.Add("button", IDCANCEL, "取 消", DialogUnitsRect(200, 238, 50, 14));
  t.Add("button", CAllEnergySetDlg::IDC_APPLY, "应用", DialogUnitsRect(260, 238, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

// ---- Sheets


CAllEnergySetSheet::CAllEnergySetSheet() {
  EnsureAllEnergySetDlgTemplate();
  if (const TWorkSet* ws = GetCurWorkSet())
    m_record = ws->m_dornOptions.ParaOther;
  m_light.Load();
  m_hotWater.Load();
  AddPage(&m_coldHeat);
  AddPage(&m_light);
  AddPage(&m_hotWater);
  AddPage(&m_drive);
}

void CAllEnergySetSheet::ApplySettings() {
  if (!IsWindow())
    return;
  UpdateData(true);
  if (m_coldHeat.IsWindow() && m_coldHeat.UpdateData(true))
    m_coldHeat.Store();
  if (m_light.IsWindow() && m_light.UpdateData(true))
    m_light.Store();
  if (m_hotWater.IsWindow() && m_hotWater.UpdateData(true))
    m_hotWater.Store();
  if (m_drive.IsWindow() && m_drive.UpdateData(true))
    m_drive.StoreAll();
  if (TWorkSet* ws = GetCurWorkSet())
    ws->m_dornOptions.ParaOther = m_record;
}

CAllEnergySetSheet2::CAllEnergySetSheet2() {
  EnsureAllEnergySetDlgTemplate();
  if (const TWorkSet* ws = GetCurWorkSet())
    m_record = ws->m_dornOptions.HotWaterElevator;
  m_hotWater.Load();
  AddPage(&m_hotWater);
  AddPage(&m_lifts);
}

void CAllEnergySetSheet2::ApplySettings() {
  if (!IsWindow())
    return;
  UpdateData(true);
  if (m_hotWater.IsWindow() && m_hotWater.UpdateData(true))
    m_hotWater.Store();
  if (m_lifts.IsWindow() && m_lifts.UpdateData(true))
    m_lifts.StoreAll();
  if (TWorkSet* ws = GetCurWorkSet())
    ws->m_dornOptions.HotWaterElevator = m_record;
}

// ---- Dialogs

namespace {

// Places the sheet as a child at the placeholder, 7 pixels up and left, and makes the pages' windows.
void PlaceSheet(CDialog& dlg, CPropertySheet& sheet, std::initializer_list<int> pages) {
  sheet.Create(&dlg);
  CRect place;
  if (CWnd* frame = dlg.GetDlgItem(CAllEnergySetDlg::IDC_PLACE))
    frame->GetWindowRect(&place);
  CRect rect;
  sheet.GetWindowRect(&rect);
  sheet.MoveWindow(CRect(place.left - 7, place.top - 7, place.left - 7 + rect.Width(), place.top - 7 + rect.Height()));
  for (int page : pages)
    sheet.SetActivePage(page);
}

} // namespace

CAllEnergySetDlg::CAllEnergySetDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

int CAllEnergySetDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureAllEnergySetDlgTemplate();
  return CAcUiDialog::DoModal();
}

bool CAllEnergySetDlg::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  PlaceSheet(*this, m_sheet, {2, 1, 0});
  return true;
}

bool CAllEnergySetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_APPLY && HIWORD(wParam) == BN_CLICKED) {
    m_sheet.ApplySettings();
    return true;
  }
  return CAcUiDialog::OnCommand(wParam, lParam);
}

void CAllEnergySetDlg::OnOK() {
  m_sheet.ApplySettings();
  EndDialog(IDOK);
}

CWnd* CAllEnergySetDlg::FindActionTarget(int id) {
  if (CWnd* own = GetDlgItem(id); own && own != &m_sheet)
    return own;
  return m_sheet.FindActionTarget(id);
}

CAllEnergySetDlg2::CAllEnergySetDlg2(CWnd* parent) : CAcUiDialog(CAllEnergySetDlg::IDD, parent) {}

int CAllEnergySetDlg2::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureAllEnergySetDlgTemplate();
  return CAcUiDialog::DoModal();
}

bool CAllEnergySetDlg2::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  PlaceSheet(*this, m_sheet, {1, 0});
  return true;
}

bool CAllEnergySetDlg2::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == CAllEnergySetDlg::IDC_APPLY && HIWORD(wParam) == BN_CLICKED) {
    m_sheet.ApplySettings();
    return true;
  }
  return CAcUiDialog::OnCommand(wParam, lParam);
}

void CAllEnergySetDlg2::OnOK() {
  m_sheet.ApplySettings();
  EndDialog(IDOK);
}

CWnd* CAllEnergySetDlg2::FindActionTarget(int id) {
  if (CWnd* own = GetDlgItem(id); own && own != &m_sheet)
    return own;
  return m_sheet.FindActionTarget(id);
}

bool CAllEnergySetDlg::ApplyAction(const CUiAction& action, std::string& error) {
  if (action.verb == "page")
    return m_sheet.ApplyAction(action, error);
  return CAcUiDialog::ApplyAction(action, error);
}

bool CAllEnergySetDlg2::ApplyAction(const CUiAction& action, std::string& error) {
  if (action.verb == "page")
    return m_sheet.ApplyAction(action, error);
  return CAcUiDialog::ApplyAction(action, error);
}

void CmdHotWaterElevator() {
  CAcModuleResourceOverride resources;
  CAllEnergySetDlg2 dlg;
  dlg.DoModal();
}

bool IsLoadForYear() {
  resbuf* args = acutBuildList(RTSTR, "IsLoadForYear", 0);
  resbuf* result = nullptr;
  acedInvoke(args, &result);
  acutRelRb(args);
  bool yes = false;
  if (result) {
    if (result->restype == RTSHORT)
      yes = result->resval.rint != 0;
    else if (result->restype == RTLONG)
      yes = static_cast<short>(result->resval.rlong) != 0;
    acutRelRb(result);
  }
  return yes;
}
