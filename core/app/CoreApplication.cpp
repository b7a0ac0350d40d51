// CoreApplication.cpp - EnergyModel's plug-in entry, start-up, unload and command table.
#include "app/CoreApplication.h"

#include "foundation/FaceMerge.h"
#include "model/PolyfaceMeshCommands.h"
#include "settings/GlobalSettingCommands.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcRxEntry.h"
#include "draftkernel/AddCommand.h"
#include "draftkernel/ArchEntities.h"

namespace {

void Append(std::vector<ArxCommandTable>& table, const ArxCommandTable* (*get)(int&)) {
  int count = 0;
  const ArxCommandTable* entries = get(count);
  table.insert(table.end(), entries, entries + count);
}

} // namespace

const std::vector<ArxCommandTable>& GetCoreCommands() {
  static const std::vector<ArxCommandTable> kTable = [] {
    std::vector<ArxCommandTable> table;
    Append(table, GetGlobalSettingCommands);
    Append(table, GetFaceMergeCommands);
    Append(table, GetPolyfaceMeshCommands);
    return table;
  }();
  return kTable;
}

void InitCoreApplication() {
  // The drawings hold the architecture entities of the outside library: their classes must be known
  // before a drawing is read.
  RegisterArchEntities();
  const std::vector<ArxCommandTable>& table = GetCoreCommands();
  AddCommand(kCoreCommandGroup, table.data(), static_cast<int>(table.size()), 0);
}

void UnloadCoreApplication() { acedRegCmds()->removeGroup(kCoreCommandGroup); }

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg,
                                                                                  void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    InitCoreApplication();
    break;
  case AcRx::kUnloadAppMsg:
    UnloadCoreApplication();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
