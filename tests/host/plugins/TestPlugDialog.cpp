// TestPlugDialog.cpp - a plug-in built only for tests that shows the sample settings dialog (two
// pages, a tree, a grid, checks on OK) from the command TPDSAMPLE, with its own dialog resources.
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcEdCommandStack.h"
#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"

#include "sample/SampleSettingsSheet.h"

namespace {

SampleProject g_project;

void CmdSample() {
  CAcModuleResourceOverride resources("TestPlugDialog");
  int result = 0;
  {
    SampleSettingsSheet sheet(g_project);
    result = sheet.DoModal();
  }
  adsout << "\nsample " << (result == IDOK ? "OK" : "Cancel") << ": " << g_project.name << " "
         << StrFormat("%.2f", g_project.height) << " m, " << static_cast<int>(g_project.layers.size()) << " layers";
  for (const SampleLayer& layer : g_project.layers)
    adsout << "\n  " << layer.name << " " << layer.thickness << " " << layer.material;
}

const ArxCommandTable g_commands[] = {{"TPDSAMPLE", CmdSample, 0}};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  if (msg == AcRx::kInitAppMsg) {
    acrxDynamicLinker->unlockApplication(appId);
    RegisterSampleTemplates("TestPlugDialog");
    AddCommand("TestPlugDialog", g_commands, 1, 0);
  } else if (msg == AcRx::kUnloadAppMsg) {
    acedRegCmds()->removeGroup("TestPlugDialog");
    CUiResources::Unregister("TestPlugDialog");
  }
  return AcRx::kRetOK;
}
