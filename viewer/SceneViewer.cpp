// SceneViewer.cpp - the plug-in's entry point: its command group "SceneViewer" with thirteen
// commands, the plan-picture hook of the compliance report, its six LISP functions and their
// dispatcher, and the detail switch that ShowObjTips toggles.
#include "viewer/C3DViewDlg.h"
#include "viewer/CDoPMJT2Cls.h"
#include "viewer/CEmulate3DDlg.h"
#include "viewer/DcjkCommand.h"
#include "viewer/EnvShadingCommands.h"
#include "viewer/GbXmlCommands.h"
#include "viewer/SceneViewerModule.h"

#include "foundation/CAutoSysVar.h"
#include "foundation/CDoPMJTCls.h"

#include "draftkernel/AddCommand.h"
#include "draftkernel/XPushUndo.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcRxEntry.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"

#include "base/AdsOut.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* kGroup = "SceneViewer";

bool g_bDetail = true;
// The hook object this module put into g_pDoPMJT; null when another module's object was there.
CDoPMJTCls* g_pOwnHook = nullptr;

void CmdMXGC() { CmdModelView(); }
void CmdMXGC2() {
  CSceneDetailScope off(false);
  CmdMXGC();
}
void CmdSWZH1() { RunStoreyCombination(); }
void CmdShowObjTips() {
  SetSceneDetailSwitch(!SceneDetailSwitch());
  adsout << (SceneDetailSwitch() ? "\n 当前模式：显示对象属性" : "\n 当前模式：不显示对象属性");
}
void CmdHJZY() { CmdEnvShading(); }
void CmdDCFSZY() { CmdEnvShadingProtocol(); }
void CmdHJZY1() { EnvShadingInteraction(); }
void CmdHJZY2() {
  CSceneDetailScope off(false);
  CmdHJZY1();
}
void CmdMNZYMXGC() { CmdSimShadingModelView(); }

const ArxCommandTable g_commands[] = {
    {"MXGC", CmdMXGC, 0},         {"MXGC2", CmdMXGC2, 0}, {"MXGC3", CmdMXGC, 1},     {"SWZH1", CmdSWZH1, 0},
    {"ShowObjTips", CmdShowObjTips, 1}, {"DCGB", CmdDCGB, 0}, {"DRGB", CmdDRGB, 0},   {"HJZY", CmdHJZY, 0},
    {"DCFSZY", CmdDCFSZY, 0},     {"HJZY1", CmdHJZY1, 0}, {"HJZY2", CmdHJZY2, 0},     {"DCJK", CmdDCJK, 0},
    {"MNZYMXGC", CmdMNZYMXGC, 0},
};
constexpr int kCommandCount = static_cast<int>(sizeof(g_commands) / sizeof(g_commands[0]));
static_assert(kCommandCount == 13);

// The progress of long runs shown in the model observation window; nothing without the window.
// Missing or mistyped numbers count as 0.
int IntArg(const resbuf* rb) {
  if (rb && rb->restype == RTLONG)
    return static_cast<int>(rb->resval.rlong);
  if (rb && rb->restype == RTSHORT)
    return rb->resval.rint;
  return 0;
}
void LispSetKorDlgBar() {
  const resbuf* args = acedGetArgs();
  if (CEmulate3DDlg* wnd = ObservationWindow()) {
    const std::string title = args && args->restype == RTSTR && args->resval.rstring ? args->resval.rstring : "";
    wnd->ShowProgress(title, IntArg(args ? args->rbnext : nullptr));
  }
  acedRetVoid();
}
void LispSetKorDlgBarPos() {
  if (CEmulate3DDlg* wnd = ObservationWindow())
    wnd->SetProgressPos(IntArg(acedGetArgs()));
  acedRetVoid();
}
void LispRestoreKorDlgBar() {
  if (CEmulate3DDlg* wnd = ObservationWindow())
    wnd->RestoreProgress();
  acedRetVoid();
}
// A one-element list with the window's number while the observation window is open, else nil.
void LispGetKorDlgWnd() {
  CEmulate3DDlg* wnd = ObservationWindow();
  if (!wnd || !wnd->IsWindow()) {
    acedRetNil();
    return;
  }
  // The window's own handle (an integer result holds an address whole).
  const auto number = static_cast<long>(reinterpret_cast<std::intptr_t>(wnd->GetSafeHwnd()));
  resbuf* list = acutBuildList(RTLB, RTLONG, number, RTLE, 0);
  acedRetList(list);
  acutRelRb(list);
}
void LispRefreshModelView() {
  if (CEmulate3DDlg* wnd = ObservationWindow())
    wnd->RefreshScene();
  acedRetVoid();
}
void LispPMJT() { ExportStoreyPlans(); }

struct SLispFunc {
  std::string name;
  void (*func)();
};
// The position in the table is the function code given to the host.
const SLispFunc* LispTable() {
  static const SLispFunc table[] = {
      {"C:" + GetFullCmdName("PMJT"), LispPMJT},
      {"SetKorDlgBar", LispSetKorDlgBar},
      {"SetKorDlgBarPos", LispSetKorDlgBarPos},
      {"RestoreKorDlgBar", LispRestoreKorDlgBar},
      {"GetKorDlgWnd", LispGetKorDlgWnd},
      {"RefreshModelView", LispRefreshModelView},
  };
  return table;
}
constexpr int kLispCount = 6;

} // namespace

bool SceneDetailSwitch() { return g_bDetail; }
void SetSceneDetailSwitch(bool on) { g_bDetail = on; }

void ResetSceneViewerState() {
  g_bDetail = true;
  ResetExportTypeChoice();
  ResetGbXmlExportSettings();
}

// Dispatches the host's call of one of the six LISP functions: RTNORM for a known code, RTERROR for
// any other; CMDECHO and BLIPMODE are 0 during the call and as before it afterwards.
int InvokeSceneViewerLisp() {
  CAutoSysVar echo("CMDECHO", 0);
  CAutoSysVar blips("BLIPMODE", 0);
  const int code = acedGetFunCode();
  if (code < 0 || code >= kLispCount)
    return RTERROR;
  XPushUndo undo;
  LispTable()[code].func();
  if (code == 0)
    acedRetVoid();
  return RTNORM;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    ResetSceneViewerState();
    AddCommand(kGroup, g_commands, kCommandCount, 0);
    if (!g_pDoPMJT) {
      g_pOwnHook = new CDoPMJT2Cls;
      g_pDoPMJT = g_pOwnHook;
    }
    break;
  case AcRx::kUnloadAppMsg:
    if (AcEdCommandStack* stack = acedRegCmds())
      stack->removeGroup(kGroup);
    CloseObservationWindow();
    // Only the object this module installed is ours to delete; another module's stays its own.
    if (g_pOwnHook) {
      if (g_pDoPMJT == g_pOwnHook)
        g_pDoPMJT = nullptr;
      delete g_pOwnHook;
      g_pOwnHook = nullptr;
    }
    ResetSceneViewerState();
    break;
  case AcRx::kLoadDwgMsg:
    for (int i = 0; i < kLispCount; ++i)
      acedDefun(LispTable()[i].name.c_str(), i);
    break;
  case AcRx::kInvkSubrMsg:
    InvokeSceneViewerLisp();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
