// CModiRef2Dlg.cpp - the correction coefficient reference page.
#include "browsers/CModiRef2Dlg.h"

#include "base/AppPaths.h"
#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

void EnsureModiRef2DlgTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CModiRef2Dlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CModiRef2Dlg::IDD;
  t.caption = "修正系数参考";
  t.rect = DialogUnitsRect(0, 0, 400, 300);
  t.Add("web", CModiRef2Dlg::IDC_BROWSER, "", DialogUnitsRect(0, 0, 400, 300));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

CModiRef2Dlg::CModiRef2Dlg(CWnd* parent) : CDialog(IDD, parent) { EnsureModiRef2DlgTemplate(); }

// Binds m_browser to the control; OnInitDialog relies on this when it moves the browser and opens
// the page.
void CModiRef2Dlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BROWSER, m_browser);
}

bool CModiRef2Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rc;
  GetClientRect(&rc);
  // The template size is in dialog units, so the browser is fitted to the real client area before
  // the page is loaded.
  m_browser.MoveWindow(rc);
  m_browser.Navigate(ResolvePath("sys\\template\\html\\表E06.htm"));
  return true;
}

void CModiRef2Dlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // A size message may come before the browser window exists, and a minimised dialog reports no
  // useful size; in both cases the browser is left as it is.
  if (type != SIZE_MINIMIZED && m_browser.IsWindow())
    m_browser.MoveWindow(0, 0, cx, cy);
}
