// InspectorBridge.cpp - the plug-in's entry point and its commands "JZSX" (register the palette
// properties again) and "XZSX" (remove them); the object tips and the matching of
// properties are installed while it is loaded.
#include "palette/CDynObjectTips.h"
#include "palette/CDynPropSet.h"
#include "palette/CMatchPropertiesBase.h"
#include "palette/InspectorBridge.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"

#include "draftkernel/AddCommand.h"
#include "draftkernel/ObjectHooks.h"

namespace {

constexpr const char* kGroup = "InspectorBridge";

const ArxCommandTable g_commands[] = {
    {"JZSX", CmdJZSX, 6},
    {"XZSX", CmdXZSX, 6},
};

} // namespace

void CmdJZSX() { DynRegisterAll(DynPropSet()); }
void CmdXZSX() { DynRemoveAll(DynPropSet()); }

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand(kGroup, g_commands, 2, 0);
    CmdJZSX();
    AddObjQueryFun(QueryObjectTips);
    DynInstallMatchProperties();
    break;
  case AcRx::kUnloadAppMsg:
    DynUninstallMatchProperties();
    if (AcEdCommandStack* stack = acedRegCmds())
      stack->removeGroup(kGroup);
    RemoveObjQueryFun(QueryObjectTips);
    CmdXZSX();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
