// HighlandRules.cpp - the plug-in's entry point: the Guizhou engine registered in EnergyModel's
// registry before the command group "HighlandRules", both taken back on unload.
#include "CGZBBXXDlg.h"
#include "CWeathParmDialog.h"

#include "provincial/CCalcQhQr.h"
#include "provincial/CSRSubTableSet_Prov.h"
#include "provincial/TestRad.h"

#include "model/SEnSimulators.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"

#include "draftkernel/AddCommand.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/HostFrame.h"
#include "ui/ShellExecute.h"
#include "ui/UiDefs.h"

#include "base/AppPaths.h"

namespace {

constexpr const char* kGroup = "HighlandRules";

// The module's engine; the registry only points at it.
CCalcQhQr g_calcQhQr;

void CmdNothing() {}

// Opens the installation's help folder in the file browser; nothing is said when it cannot.
void CmdSYSC() { ShellExecute(nullptr, "open", ResolvePath(g_sAppRoot + "help\\").c_str(), nullptr, nullptr, SW_SHOWNORMAL); }

void CmdTestRad() { TestRad(); }

void CmdQXCS() { RunWeatherParamCommand(); }

void CmdGZBB() {
  CAcModuleResourceOverride resources;
  CGZBBXXDlg dlg(acedGetAcadFrame());
  dlg.DoModal();
}

const ArxCommandTable g_commands[] = {
    {"GZ_JJNH", CmdNothing, 0},
    {"GZ_JJBG", CmdNothing, 0},
    {"QXCS", CmdQXCS, 0},
    {"GZBB", CmdGZBB, 0},
    {"SYSC", CmdSYSC, 0},
    {"TestRad", CmdTestRad, 0},
};
constexpr int kCommandCount = static_cast<int>(sizeof(g_commands) / sizeof(g_commands[0]));

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    MakeSunRadSets();
    g_EnSimulators.Insert(&g_calcQhQr);
    AddCommand(kGroup, g_commands, kCommandCount, 0);
    break;
  case AcRx::kUnloadAppMsg:
    g_EnSimulators.Remove(&g_calcQhQr);
    g_calcQhQr.ClearLists();
    g_pTradeOffItem = nullptr;
    if (AcEdCommandStack* stack = acedRegCmds())
      stack->removeGroup(kGroup);
    FreeSunRadSets();
    CUiResources::Unregister(kGroup);
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
