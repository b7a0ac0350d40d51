// CEnergyResultDlg.cpp - the result window: templates, browser, size handling and self-deletion.
#include "simulation/CEnergyResultDlg.h"

#include "simulation/EnergyResultWindows.h"

#include "settings/DornOptionQueries.h"

#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// A template of the result window: the browser over the window, the close button below it in the
// middle and a hidden Cancel (Esc closes the window through it).
CDialogTemplate ResultTemplate(UINT id, const char* caption, int w, int h) {
  CDialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.rect = DialogUnitsRect(0, 0, w, h);
  t.Add("default", IDOK, "关闭", DialogUnitsRect((w - 50) / 2, h - 21, 50, 14));
  t.Add("button", IDCANCEL, "Cancel", DialogUnitsRect(0, 0, 50, 14));
  t.controls.back().hidden = true;
  t.Add("web", CEnergyResultDlg::IDC_BROWSER, "", DialogUnitsRect(7, 7, w - 14, h - 35));
  return t;
}

} // namespace

CEnergyResultDlg::CEnergyResultDlg(UINT templateId, std::string_view page, CWnd* parent)
    : CAcUiDialog(templateId, parent) {
  m_page.reserve(256);
  m_page = page;
  EnsureTemplates();
}

CEnergyResultDlg::~CEnergyResultDlg() {
  if (g_pEnergyResultDlg == this)
    g_pEnergyResultDlg = nullptr;
}

void CEnergyResultDlg::EnsureTemplates() {
  if (!CUiResources::Find(VESK_MODULE_NAME, IDD))
    CUiResources::Register(VESK_MODULE_NAME, ResultTemplate(IDD, "能效计算", 555, 525));
  if (!CUiResources::Find(VESK_MODULE_NAME, IDD_SAVING_RATE))
    CUiResources::Register(VESK_MODULE_NAME, ResultTemplate(IDD_SAVING_RATE, "节能率", 537, 278));
}

void CEnergyResultDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BROWSER, m_browser);
}

bool CEnergyResultDlg::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  m_browser.Navigate(m_page);
  // The browser takes all of a change of size; the close button keeps to the middle of the bottom.
  StretchControlXY(IDC_BROWSER, 100, 100);
  MoveControlX(IDOK, 50);
  MoveControlY(IDOK, 100);
  m_resize.Create(this, true, 100);
  m_resize.SetGripEnabled(true);
  switch (GetDornCalGoal()) {
  case CDornCalcOpt::AcSysSavingGoal: SetWindowText("空调系统节能率"); break;
  case CDornCalcOpt::EnvelopeSavingGoal: SetWindowText("围护结构节能率"); break;
  default: break;
  }
  ShowWindow(SW_SHOW);
  return true;
}

void CEnergyResultDlg::OnSize(UINT type, int cx, int cy) {
  if (type == SIZE_MINIMIZED) {
    CWnd::OnSize(type, cx, cy);
    return;
  }
  CAcUiDialog::OnSize(type, cx, cy);
  // A maximised window cannot be sized by its grip.
  m_resize.SetGripEnabled(type != SIZE_MAXIMIZED);
}

void CEnergyResultDlg::OnOK() { CloseEnergyResultDlg(); }

void CEnergyResultDlg::OnCancel() { CloseEnergyResultDlg(); }

void CEnergyResultDlg::PostNcDestroy() {
  if (g_pEnergyResultDlg == this)
    g_pEnergyResultDlg = nullptr;
  delete this;
}
