// ProgressMeter.cpp - the status-bar meter with the 3D view's bar, LISP calls by name, windows to top.
#include "app/ProgressMeter.h"

#include "foundation/KorDlgBar.h"

#include "ui/CWnd.h"
#include "ui/HostFrame.h"

#include "cad/AcutResbuf.h"
#include "cad/EdProgressMeter.h"

void SetProgPosMeter(const std::string& title, int start, int end) {
  (void)start; // part of the interface; the range always starts at 0
  acedSetStatusBarProgressMeter(title.c_str(), 0, end);
  KorDlgBarStart(title, end);
}

void SetProgPos(int pos) {
  acedSetStatusBarProgressMeterPos(pos);
  KorDlgBarPos(pos);
}

void ResetProgPos() {
  acedRestoreStatusBar();
  KorDlgBarRestore();
}

void CreateLCBuilding() { InvokeLispQuietly(acutBuildList(RTSTR, "newLCBuilding", 0)); }

void korRefreshModelView() { InvokeLispQuietly(acutBuildList(RTSTR, "RefreshModelView", 0)); }

void BringWndToTop(CWnd* wnd) {
  if (wnd == nullptr)
    return;
  constexpr UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW; // 0x43
  wnd->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, flags);
  wnd->SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, flags);
}

void BringAcadFrameToTop() { BringWndToTop(acedGetAcadFrame()); }
