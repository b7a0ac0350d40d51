// SimulationLink.cpp - the plug-in's entry point: its twenty commands (group "SimulationLink"), the
// LISP function "OnEnergyCoeSetting" defined in every drawing, and the DOE-2 engine registered in
// EnergyModel's registry while the module is loaded; everything is taken back on unload.
#include "simlink/CColdParaSetDlg.h"
#include "simlink/CDlgPlant.h"
#include "simlink/CDoe2.h"
#include "simlink/CHeatParaSetDlg.h"
#include "simlink/Doe2Commands.h"
#include "simlink/Doe2SettingsCommands.h"
#include "simlink/SimulationLinkCommands.h"

#include "model/SEnSimulators.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdLisp.h"

#include "draftkernel/AddCommand.h"


namespace {

constexpr const char* kGroup = "SimulationLink";

// The module's engine; the registry only points at it.
CDoe2 g_doe2;

const ArxCommandTable g_commands[] = {
    {"ModWinK", CmdModWinK, 0},
    {"AddWea", CmdAddWea, 0},
    {"DOE2", CmdDoe2, 0},
    {"DOE2Trad", CmdDoe2Trad, 0},
    {"ExpDoe2", CmdExpDoe2, 0},
    {"NXBS", CmdNxbs, 0},
    {"JJBS", CmdJjbs, 0},
    {"GJBS", CmdGjbs, 0},
    {"Doe2GJ", CmdDoe2GJ, 1},
    {"DOE2QNFJFH2", CmdDoe2QnFjFh2, 0},
    {"DOE2QNFJFH", CmdDoe2QnFjFh, 0},
    {"DOE2QNJZFHLOAD", CmdDoe2QnJzFhLoad, 0},
    {"DOE2QNJZFHSYSTEM", CmdDoe2QnJzFhSystem, 0},
    {"DOE2QNJZFH", CmdDoe2QnJzFh, 0},
    {"XTSZ", CmdXtsz, 0},
    {"JFSZ", CmdJfsz, 0},
    {"CPSZ", CmdCpsz, 0},
    {"NXSZ", CmdNxsz, 0},
    {"LYJF", CmdLyjf, 0},
    {"RYJF", CmdRyjf, 0},
};
constexpr int kCommandCount = static_cast<int>(sizeof(g_commands) / sizeof(g_commands[0]));
static_assert(kCommandCount == 20);

struct SLispFunction {
  const char* name;
  void (*func)();
};
const SLispFunction g_lispFuncs[] = {{"OnEnergyCoeSetting", OnEnergyCoeSetting}};
constexpr int kLispCount = static_cast<int>(sizeof(g_lispFuncs) / sizeof(g_lispFuncs[0]));

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand(kGroup, g_commands, kCommandCount, 0);
    g_EnSimulators.Insert(&g_doe2);
    break;
  case AcRx::kUnloadAppMsg:
    g_EnSimulators.Remove(&g_doe2);
    if (AcEdCommandStack* stack = acedRegCmds())
      stack->removeGroup(kGroup);
    break;
  case AcRx::kLoadDwgMsg:
    for (int i = 0; i < kLispCount; ++i)
      acedDefun(g_lispFuncs[i].name, i);
    break;
  case AcRx::kInvkSubrMsg: {
    const int code = acedGetFunCode();
    if (code >= 0 && code < kLispCount)
      g_lispFuncs[code].func();
    break;
  }
  default:
    break;
  }
  return AcRx::kRetOK;
}
