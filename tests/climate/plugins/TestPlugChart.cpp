// TestPlugChart.cpp - a plug-in built only for tests: registers the psychrometric chart's class
// while it is loaded, as a loader of ClimateTables' chart entity does.
#include "QelIdGraph.h"

#include "cad/AcRxDynamicLinker.h"
#include "cad/AcRxEntry.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    QelIdGraph::InitDbObject(true);
    break;
  case AcRx::kUnloadAppMsg:
    QelIdGraph::InitDbObject(false);
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
