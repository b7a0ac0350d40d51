// ProgressMeter.cpp - the status-bar meter with the 3D view's bar, LISP calls by name, windows to top.
#include "app/ProgressMeter.h"

#include "ui/CWnd.h"
#include "ui/HostFrame.h"

#include "cad/AcutResbuf.h"
#include "cad/EdLisp.h"
#include "cad/EdProgressMeter.h"

namespace {

// Calls the LISP function that the list names (its first item) and frees the list. Whatever the
// function hands back is freed unread; a missing function or a failed call is let be.
void InvokeQuietly(resbuf* call) {
  if (call == nullptr)
    return;
  resbuf* result = nullptr;
  acedInvoke(call, &result);
  acutRelRb(result);
  acutRelRb(call);
}

} // namespace

void SetProgPosMeter(const std::string& title, int start, int end) {
  (void)start; // part of the interface; the range always starts at 0
  acedSetStatusBarProgressMeter(title.c_str(), 0, end);
  InvokeQuietly(acutBuildList(RTSTR, "SetKorDlgBar", RTSTR, title.c_str(), RTLONG, static_cast<long>(end), 0));
}

void SetProgPos(int pos) {
  acedSetStatusBarProgressMeterPos(pos);
  InvokeQuietly(acutBuildList(RTSTR, "SetKorDlgBarPos", RTLONG, static_cast<long>(pos), 0));
}

void ResetProgPos() {
  acedRestoreStatusBar();
  InvokeQuietly(acutBuildList(RTSTR, "RestoreKorDlgBar", 0));
}

void CreateLCBuilding() { InvokeQuietly(acutBuildList(RTSTR, "newLCBuilding", 0)); }

void korRefreshModelView() { InvokeQuietly(acutBuildList(RTSTR, "RefreshModelView", 0)); }

void BringWndToTop(CWnd* wnd) {
  if (wnd == nullptr)
    return;
  constexpr UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW; // 0x43
  wnd->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, flags);
  wnd->SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, flags);
}

void BringAcadFrameToTop() { BringWndToTop(acedGetAcadFrame()); }
