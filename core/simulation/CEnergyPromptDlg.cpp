// CEnergyPromptDlg.cpp - the warning before the result window: template, text and buttons.
#include "simulation/CEnergyPromptDlg.h"

#include "simulation/EnergyResultWindows.h"

#include "ui/CUiResources.h"

CEnergyPromptDlg::CEnergyPromptDlg(std::string_view page, CWnd* parent) : CAcUiDialog(IDD, parent), m_page(page) {
  EnsureTemplate();
}

CEnergyPromptDlg::~CEnergyPromptDlg() {
  if (g_pEnergyPromptDlg == this)
    g_pEnergyPromptDlg = nullptr;
}

void CEnergyPromptDlg::EnsureTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, IDD))
    return;
  CDialogTemplate t;
  t.id = IDD;
  t.caption = "提示";
  t.rect = DialogUnitsRect(0, 0, 187, 96);
  t.Add("default", IDOK, "OK", DialogUnitsRect(0, 0, 50, 14));
  t.controls.back().hidden = true;
  t.Add("static", IDC_TEXT, "", DialogUnitsRect(7, 7, 173, 55));
  t.Add("button", IDC_YES, "是", DialogUnitsRect(36, 72, 50, 14));
  t.Add("button", IDCANCEL, "否", DialogUnitsRect(101, 72, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, std::move(t));
}

bool CEnergyPromptDlg::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  SetDlgItemText(IDC_TEXT, std::string("微软发布的") + "KB2976627" + "、" + "KB2962872" +
                               "补丁可能造成软件崩溃,请到控制面板卸载。" + "\n \n是否继续?");
  return true;
}

void CEnergyPromptDlg::OnOK() { CloseEnergyPromptDlg(); }

void CEnergyPromptDlg::OnCancel() { CloseEnergyPromptDlg(); }

void CEnergyPromptDlg::OnYes() {
  // The page is the warning's own: copied before the warning goes.
  const std::string page = m_page;
  ShowEnergyResultDlg(page.c_str());
  CloseEnergyPromptDlg();
}

// "是" and the go-on message are handled here rather than in the message map: they delete the
// object, and nothing of it may be touched afterwards.
bool CEnergyPromptDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_YES && HIWORD(wParam) == BN_CLICKED) {
    OnYes();
    return true;
  }
  return CAcUiDialog::OnCommand(wParam, lParam);
}

LRESULT CEnergyPromptDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOW_ENERGY_RESULT) {
    OnYes();
    return 0;
  }
  return CAcUiDialog::WindowProc(message, wParam, lParam);
}

void CEnergyPromptDlg::PostNcDestroy() {
  if (g_pEnergyPromptDlg == this)
    g_pEnergyPromptDlg = nullptr;
  delete this;
}
