// DeltaRules.cpp - the plug-in's entry point: the Jiangsu engine and then its solar radiation
// provider registered in EnergyModel before the command group "DeltaRules"; on unload both are
// taken back, then the group.
#include "provincial/CCalcQhQr.h"
#include "provincial/CGetJiangSuJ.h"
#include "provincial/CSRSubTableSet_Prov.h"

#include "library/CGetJwServer.h"
#include "model/SEnSimulators.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"

#include "draftkernel/AddCommand.h"

namespace {

constexpr const char* kGroup = "DeltaRules";

// The module's engine and radiation provider; the registries only point at them.
CCalcQhQr g_calcQhQr;
CGetJiangSuJ g_getJiangSuJ;

void CmdNothing() {}

const ArxCommandTable g_commands[] = {
    {"test", CmdNothing, 0},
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
    g_GetJwServer.AddGetJ(&g_getJiangSuJ);
    AddCommand(kGroup, g_commands, kCommandCount, 0);
    break;
  case AcRx::kUnloadAppMsg:
    g_EnSimulators.Remove(&g_calcQhQr);
    g_GetJwServer.DelGetJ(&g_getJiangSuJ);
    g_calcQhQr.ClearLists();
    g_pTradeOffItem = nullptr;
    if (AcEdCommandStack* stack = acedRegCmds())
      stack->removeGroup(kGroup);
    FreeSunRadSets();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
