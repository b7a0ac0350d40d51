// HostFrame.cpp - the main frame window of the headless host.
#include "ui/HostFrame.h"

#include "ui/CWnd.h"

CWnd* acedGetAcadFrame() {
  // Never destroyed: windows may still refer to it while static objects go at exit.
  static CWnd* frame = [] {
    auto* wnd = new CWnd;
    wnd->CreateChild(nullptr, 0);
    return wnd;
  }();
  return frame;
}

CWnd* acedGetAcadDwgView() {
  static CWnd* view = [] {
    auto* wnd = new CWnd;
    wnd->CreateChild(acedGetAcadFrame(), 0);
    return wnd;
  }();
  return view;
}
