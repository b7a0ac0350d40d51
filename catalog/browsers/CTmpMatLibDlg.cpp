// CTmpMatLibDlg.cpp - the library notice: template, text, buttons, and opening and closing it.
#include "browsers/CTmpMatLibDlg.h"

#include "module/LayerCatalogModule.h"

#include "cad/AcAxDocLock.h"

#include "base/AdsOut.h"
#include "ui/CTemporaryResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/HostFrame.h"

#include <new>

// Shows a modeless yes/no notice and, on yes, opens a library browser. ShowLibNotice replaces the
// notice held in g_pLibNoticeDlg, creates the new window and shows it. The yes button and
// WM_NOTICE_YES both reach GoOn, which runs the subclass's OnNoticeYes and then CloseLibNotice; OK
// and cancel go straight to CloseLibNotice. Destroying the window ends in PostNcDestroy, which
// deletes the object.
CTmpMatLibDlg* g_pLibNoticeDlg = nullptr;

CTmpMatLibDlg::CTmpMatLibDlg(CWnd* parent) : CModelessDialog(IDD, parent) { EnsureTemplate(); }

CTmpMatLibDlg::~CTmpMatLibDlg() {
  if (g_pLibNoticeDlg == this)
    g_pLibNoticeDlg = nullptr;
}

void CTmpMatLibDlg::EnsureTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, IDD))
    return;
  CDialogTemplate t;
  t.id = IDD;
  t.caption = "提示";
  t.rect = DialogUnitsRect(0, 0, 187, 96);
  t.Add("button", IDOK, "OK", DialogUnitsRect(0, 0, 50, 14));
  // back() is the button just added, so this must come before the next Add.
  t.controls.back().hidden = true;
  t.Add("static", IDC_TEXT, "", DialogUnitsRect(7, 7, 173, 55));
  t.Add("button", IDC_YES, "是", DialogUnitsRect(36, 72, 50, 14));
  t.Add("button", IDCANCEL, "否", DialogUnitsRect(101, 72, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, std::move(t));
}

bool CTmpMatLibDlg::CreateNotice(CWnd* owner) { return Create(IDD, owner); }

bool CTmpMatLibDlg::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  SetDlgItemText(IDC_TEXT, std::string("微软发布的") + "KB2976627" + "、" + "KB2962872" +
                               "补丁可能造成软件崩溃,请到控制面板卸载。" + "\n \n是否继续?");
  // Centred on the owner, keeping the size.
  if (CWnd* owner = GetParentWnd()) {
    CRect outer, own;
    owner->GetWindowRect(&outer);
    GetWindowRect(&own);
    // Midpoint of the owner less half the own width: an owner from 100 to 900 and a width of 300
    // give 500 - 150 = 350.
    const int left = (outer.left + outer.right) / 2 - own.Width() / 2;
    const int top = (outer.top + outer.bottom) / 2 - own.Height() / 2;
    MoveWindow(left, top, own.Width(), own.Height());
  }
  return true;
}

void CTmpMatLibDlg::OnOK() { CloseLibNotice(); }

void CTmpMatLibDlg::OnCancel() { CloseLibNotice(); }

void CTmpMatLibDlg::GoOn() {
  // The order matters: closing deletes this object, so the virtual call has to come first.
  OnNoticeYes();
  CloseLibNotice();
}

// "是" and the go-on message delete the object: nothing of it is touched afterwards.
bool CTmpMatLibDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_YES && HIWORD(wParam) == BN_CLICKED) {
    GoOn();
    return true;
  }
  return CModelessDialog::OnCommand(wParam, lParam);
}

LRESULT CTmpMatLibDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTICE_YES) {
    GoOn();
    return 0;
  }
  return CModelessDialog::WindowProc(message, wParam, lParam);
}

void CTmpMatLibDlg::PostNcDestroy() {
  // Compared with this, so that a pointer already cleared or set to another notice stays as it is.
  if (g_pLibNoticeDlg == this)
    g_pLibNoticeDlg = nullptr;
  delete this;
}

void CTmpMatLib2Dlg::OnNoticeYes() {
  // The notice lives until the browser call returns, so it is hidden first.
  ShowWindow(SW_HIDE);
  ShowMatLib();
}

void CTmpStructLib2Dlg::OnNoticeYes() {
  ShowWindow(SW_HIDE);
  ShowStructLib();
}

int ShowLibNotice(CTmpMatLibDlg* dlg) {
  // Must precede the assignment below, which would otherwise overwrite the only pointer to the
  // earlier notice.
  CloseLibNotice();
  AcAxDocLock lock; // released on every way out
  CTemporaryResourceOverride resources;
  g_pLibNoticeDlg = dlg;
  if (!dlg || !dlg->CreateNotice(acedGetAcadFrame())) {
    adsout << "\n创建对话框失败!\n";
    delete dlg;
    g_pLibNoticeDlg = nullptr;
    return 0;
  }
  dlg->ShowWindow(SW_SHOW);
  return 1;
}

int ShowMatLibNotice() { return ShowLibNotice(new (std::nothrow) CTmpMatLib2Dlg(acedGetAcadFrame())); }

int ShowStructLibNotice() { return ShowLibNotice(new (std::nothrow) CTmpStructLib2Dlg(acedGetAcadFrame())); }

int CloseLibNotice() {
  CTmpMatLibDlg* dlg = g_pLibNoticeDlg;
  if (!dlg)
    return 1;
  // Cleared before the destruction, so a nested call finds no notice and cannot destroy this one
  // twice.
  g_pLibNoticeDlg = nullptr;
  if (!dlg->IsWindow()) {
    delete dlg; // never made or gone already: nothing deletes it any more
    return 0;
  }
  return dlg->DestroyWindow() ? 1 : 0; // its PostNcDestroy deletes it
}
