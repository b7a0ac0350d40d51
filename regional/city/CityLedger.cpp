// CityLedger.cpp - the plug-in's entry point: its command group "CityLedger" with "SZBG", and the
// city report object put into the report framework's slot.
#include "city/CEnergyReportSZ.h"
#include "city/CSZRpt.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"

#include "draftkernel/AddCommand.h"

namespace {

constexpr const char* kGroup = "CityLedger";

const ArxCommandTable g_commands[] = {
    {"SZBG", CmdSZBG, 0},
};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand(kGroup, g_commands, 1, 0);
    // An object another module installed first stays.
    if (!g_pSZRptObj)
      g_pSZRptObj = &GetSZRptObject();
    break;
  case AcRx::kUnloadAppMsg:
    // Cleared whoever filled it: the object behind it may be gone with its module.
    g_pSZRptObj = nullptr;
    ReleaseKeptModelSZ();
    if (AcEdCommandStack* stack = acedRegCmds())
      stack->removeGroup(kGroup);
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
