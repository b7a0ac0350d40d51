// CDlgHtml.cpp - the module's help page window.
#include "browsers/CDlgHtml.h"

#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/SystemMetrics.h"

namespace {

// Keeps one help window for the module and shows pages in it. ShowHelpPage fetches the static
// dialog object, creates its window if there is none and passes the address to ShowPage, which
// navigates. CloseHelpPage destroys only the window, so the object survives and a later call can
// create a window again.
void EnsureHtmlTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CDlgHtml::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgHtml::IDD;
  t.caption = "帮助";
  t.rect = DialogUnitsRect(0, 0, 300, 300);
  t.Add("web", CDlgHtml::IDC_BROWSER, "", DialogUnitsRect(0, 0, 300, 300));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

CDlgHtml::CDlgHtml(std::string url, CWnd* parent, std::string title)
    : CDialog(IDD, parent), m_strUrl(std::move(url)), m_strTitle(std::move(title)) {
  EnsureHtmlTemplate();
}

void CDlgHtml::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BROWSER, m_browser);
}

bool CDlgHtml::OnInitDialog() {
  CDialog::OnInitDialog();
  // The right third of the screen, from its top, 30 pixels short of its height.
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  const int width = cx / 3;
  // On a 1920 x 1080 screen the window is 640 wide and 1050 high, with its left edge at 1280.
  SetWindowPos(&wndTopMost, cx - width, 0, width, cy - 30, SWP_SHOWWINDOW);
  return true;
}

void CDlgHtml::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // A size message can arrive before DoDataExchange has attached the browser, when there is
  // nothing to move yet.
  if (type == SIZE_MINIMIZED || !m_browser.IsWindow())
    return;
  CRect rc;
  GetClientRect(&rc);
  m_browser.MoveWindow(rc);
}

void CDlgHtml::ShowPage(const std::string& url, const std::string& title) {
  m_strUrl = url;
  m_strTitle = title.empty() ? "帮助" : title;
  // Without a window only the two members change.
  if (!IsWindow())
    return;
  SetWindowText(m_strTitle);
  m_browser.Navigate(m_strUrl);
  CRect r;
  GetWindowRect(&r);
  // The rectangle is the window's own, so a window the user has moved stays where it is and only
  // comes to the top.
  SetWindowPos(&wndTopMost, r.left, r.top, r.Width(), r.Height(), SWP_SHOWWINDOW);
  ShowWindow(SW_SHOW);
}

CDlgHtml& ModuleHelpPage() {
  static CDlgHtml page;
  return page;
}

void ShowHelpPage(const std::string& url) {
  CDlgHtml& page = ModuleHelpPage();
  if (!page.IsWindow())
    page.Create(CDlgHtml::IDD, nullptr);
  page.ShowPage(url, {});
  page.ShowWindow(SW_SHOW);
}

void CloseHelpPage() {
  CDlgHtml& page = ModuleHelpPage();
  if (page.IsWindow())
    page.DestroyWindow();
}
