// CWinKSCMainDlg.cpp - the window reference dialog: its two pages, placement, help and recompute.
#include "project/CWinKSCMainDlg.h"

#include "browsers/ReferenceLink.h"
#include "grids/CDlgExRouEdit.h"

#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/SystemMetrics.h"

namespace {

// Hosts the two window pages over one shared composition and passes the calculate command to
// whichever is active. The pages read the composition while the dialog is being constructed and do
// not read it again on opening. Values the caller sets on them before DoModal therefore survive.
// The anchor must also be set before DoModal, because OnInitDialog places the window from it.
void EnsureWinKSCMainDlgTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CWinKSCMainDlg::IDD))
    return;
  using D = CWinKSCMainDlg;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "外窗热工参数";
  t.rect = DialogUnitsRect(0, 0, 320, 240);
  t.Add("tab", D::IDC_TAB, "", DialogUnitsRect(6, 6, 308, 204));
  t.Add("button", D::IDC_HELP_BTN, "帮 助", DialogUnitsRect(20, 218, 50, 14));
  t.Add("button", D::IDC_CALC, "计 算", DialogUnitsRect(90, 218, 50, 14));
  t.Add("default", IDOK, "确 定", DialogUnitsRect(170, 218, 50, 14));
  t.Add("button", IDCANCEL, "取 消", DialogUnitsRect(250, 218, 50, 14));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

CWinKSCMainDlg::CWinKSCMainDlg(CWnd* parent, CWinStructTrans* trans)
    : CAdUiTabMainDialog(IDD, parent), m_page1(trans), m_page2(trans), m_pTrans(trans) {
  EnsureWinKSCMainDlgTemplate();
  GetMessageMap().OnCommand(IDC_CALC, [this] { OnCalc(); });
  GetMessageMap().OnCommand(IDC_HELP_BTN, [this] { OnHelpButton(); });
}

// Uses the placement rule of CDlgExRouEdit, so a change there moves this dialog too.
CRect CWinKSCMainDlg::PlaceBeside(const CRect& cell, const CRect& wnd, int screenW, int screenH) {
  return CDlgExRouEdit::PlaceBeside(cell, wnd, screenW, screenH);
}

void CWinKSCMainDlg::DoDataExchange(CDataExchange* pDX) {
  CAdUiTabMainDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TAB, m_tab);
}

bool CWinKSCMainDlg::OnInitDialog() {
  CAdUiTabMainDialog::OnInitDialog();
  // The pages find the active page through this pointer when OK is pressed. Without it they would
  // see no tab and write nothing.
  SetAcadTabPointer(&m_tab);
  m_tab.AddTab(0, "典型建筑门窗热工参数", CWinKSC1Dlg::IDD, &m_page1);
  m_tab.AddTab(1, "铝塑共挤节能门窗", CWinKSC2Dlg::IDD, &m_page2);
  const int mode = m_pTrans ? m_pTrans->m_iDataMode : 1;
  // Data mode 2 opens the second page; other modes, or no composition, open the first.
  m_tab.SetActiveTab(mode == 2 ? 1 : 0);
  CRect wnd;
  GetWindowRect(&wnd);
  const CRect placed = PlaceBeside(m_anchor, wnd, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (!(placed == wnd))
    MoveWindow(placed);
  return true;
}

void CWinKSCMainDlg::OnCalc() {
  // The pages are members, so comparing addresses is enough to tell which one is active.
  if (m_tab.GetActiveDialog() == &m_page1)
    m_page1.Recalc();
  else if (m_tab.GetActiveDialog() == &m_page2)
    m_page2.Recalc();
}

void CWinKSCMainDlg::OnHelpButton() {
  ShowReference(this, "外窗传热系数参考", "sys\\典型外窗K与SC·典型玻璃可见光透射比列表.htm");
}

// Controls receive their own presses as separate windows, so buttons and fields still work.
LRESULT CWinKSCMainDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A press anywhere on the dialog's own surface drags it as the caption does.
  if (message == WM_LBUTTONDOWN)
    return CAdUiTabMainDialog::WindowProc(WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), lParam);
  return CAdUiTabMainDialog::WindowProc(message, wParam, lParam);
}
