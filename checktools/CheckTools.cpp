// CheckTools.cpp - the plug-in's entry point: its engine registered in EnergyModel's registry before
// its eight commands (group "CheckTools"), both taken back on unload.
#include "checktools/CCalcECF.h"
#include "checktools/CCalcSurfTDlg.h"
#include "checktools/CCalcQHeat.h"
#include "checktools/CDewCheckMainDlg.h"
#include "checktools/CWetCheckMainDlg.h"

#include "model/SEnSimulators.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdCommandLine.h"

#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"

#include <string>

namespace {

constexpr const char* kGroup = "CheckTools";

// The module's engines, registered while it is loaded; the registry only points at them.
CCalcECF g_calcECF;
CCalcQHeat g_calcQHeat;

const ArxCommandTable g_commands[] = {
    {"CNJN", CmdCNJN, 0},   {"HDZS", CmdHDZS, 0},     {"GRJS", CmdGRJS, 0}, {"GRJS2", CmdGRJS2, 0},
    {"JLJC", CmdJLJC, 1},   {"JLJCJS", CmdJLJCJS, 1}, {"FCYS", CmdFCYS, 1}, {"LDWD", CmdLDWD, 0},
};
constexpr int kCommandCount = static_cast<int>(sizeof(g_commands) / sizeof(g_commands[0]));

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    g_EnSimulators.Insert(&g_calcECF);
    g_EnSimulators.Insert(&g_calcQHeat);
    AddCommand(kGroup, g_commands, kCommandCount, 0);
    break;
  case AcRx::kUnloadAppMsg:
    g_EnSimulators.Remove(&g_calcECF);
    g_EnSimulators.Remove(&g_calcQHeat);
    CCalcQHeat::ReleaseStoredExcel();
    if (AcEdCommandStack* stack = acedRegCmds())
      stack->removeGroup(kGroup);
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
