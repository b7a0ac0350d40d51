// CPrjSettingSheet.cpp - the project settings sheet and the command GCSZ.
#include "project/CPrjSettingSheet.h"

#include "project/COtherParaPage.h"
#include "project/CProjectSettingPage.h"

#include "app/CurWorkSet.h"

#include "CQxcs.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"

#include "base/AdsOut.h"
#include "cad/EdCommandLine.h"

namespace {

// Builds the two-tab settings sheet and runs it for the command. The constructor makes both pages
// on the same settings object and links them, so that a change of standard on the project page can
// rebuild the other page's grid. OK asks both pages in turn before the base class handles it, so a
// refusal by either keeps the sheet open.
void EnsurePrjSettingSheetTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CPrjSettingSheet::IDD))
    return;
  CDialogTemplate t;
  t.id = CPrjSettingSheet::IDD;
  t.caption = "工程设置";
  t.rect = DialogUnitsRect(0, 0, 320, 300);
  t.Add("tab", CPrjSettingSheet::IDC_TAB, "", DialogUnitsRect(4, 4, 312, 266));
  t.Add("default", IDOK, "确定", DialogUnitsRect(196, 278, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(260, 278, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

// ---- CPrjSettingSheet

CPrjSettingSheet::CPrjSettingSheet(CWnd* parent) : CAcUiTabMainDialog(IDD, parent) {
  EnsurePrjSettingSheetTemplate();
  CCurEnvSetting* settings = &GetCurEnvSetting();
  m_pPrjPage = new CProjectSettingPage(settings);
  m_pOtherPage = new COtherParaPage(settings);
  m_pOtherPage->Grid().m_pPrjPage = m_pPrjPage;
  m_pPrjPage->SetSheet(this);
}

CPrjSettingSheet::~CPrjSettingSheet() {
  // The sheet owns both pages, made with new in its constructor; the tab control is handed plain
  // pointers to them.
  delete m_pPrjPage;
  delete m_pOtherPage;
}

int CPrjSettingSheet::DoModal() {
  CAcModuleResourceOverride resources;
  return CAcUiTabMainDialog::DoModal();
}

void CPrjSettingSheet::DoDataExchange(CDataExchange* pDX) {
  CAcUiTabMainDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TAB, m_tab);
}

bool CPrjSettingSheet::OnInitDialog() {
  CAcUiTabMainDialog::OnInitDialog();
  SetAcadTabPointer(&m_tab);
  m_tab.AddTab(0, "工程信息", CProjectSettingPage::IDD, m_pPrjPage);
  m_tab.AddTab(1, "其他设置", COtherParaPage::IDD, m_pOtherPage);
  // Both tabs are activated once, ending on tab 0 so that the sheet opens on the project page.
  m_tab.SetActiveTab(1);
  m_tab.SetActiveTab(0);
  return true;
}

void CPrjSettingSheet::RefreshOtherPage(const CVesStdSetting& std) {
  if (m_pOtherPage)
    m_pOtherPage->Refresh(std);
}

void CPrjSettingSheet::OnOK() {
  if (!m_pPrjPage->Validate())
    return;
  if (!m_pOtherPage->CheckApply())
    return;
  CAcUiTabMainDialog::OnOK();
}

// ---- GCSZ

void CmdProjectSetting() {
  if (!GetCurWorkSet()) {
    adsout << "\n没有当前工程，无法进行工程设置。";
    EdSetCommandFailed();
    return;
  }
  CAcModuleResourceOverride resources;
  CPrjSettingSheet sheet(acedGetAcadFrame());
  sheet.SetDialogName("工程设置");
  sheet.DoModal();
  // The project page looks cities up in this library, so it is unloaded after the sheet has
  // closed, on OK and Cancel alike.
  GetWeaLib().Unload();
}
