// ClimateCharts.cpp - the plug-in's entry point: its command group "ClimateCharts" with the one
// command QXSJ, and the weather year that lives from load to unload.
#include "weather/CQNFHDlg.h"
#include "weather/SPubLoad.h"
#include "weather/WeatherCommand.h"

#include "draftkernel/AddCommand.h"
#include "draftkernel/DemandLoad.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcRxEntry.h"

namespace {

constexpr const char* kGroup = "ClimateCharts";

const ArxCommandTable g_commands[] = {{"QXSJ", CmdQXSJ, 0}};
constexpr int kCommandCount = 1;

// Bit of DraftKernel's custom flags that skips the registration for loading on demand.
constexpr int kNoDemandLoadFlag = 8;

} // namespace

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg,
                                                                                  void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand(kGroup, g_commands, kCommandCount, 0);
    if (!(GetCustomFlag() & kNoDemandLoadFlag)) {
      InitDLRegistry(appId, kGroup);
      UpdateDLRegistry(kGroup, g_commands, kCommandCount);
    }
    break;
  case AcRx::kUnloadAppMsg:
    if (AcEdCommandStack* stack = acedRegCmds())
      stack->removeGroup(kGroup);
    CloseWeatherDlg();
    g_yearPubLoad.Clear();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
