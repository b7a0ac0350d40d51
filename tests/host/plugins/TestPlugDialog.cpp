// TestPlugDialog.cpp - a plug-in built only for tests that shows the sample settings dialog (two
// pages, a tree, a grid, checks on OK) from the command TPDSAMPLE, with its own dialog resources.
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcEdCommandStack.h"
#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CModelessDialog.h"
#include "cad/EdPrompts.h"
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

// A modeless tool window stays open while the command waits at a prompt; the script acts on it
// between the prompt's answers.
void CmdTool() {
  CAcModuleResourceOverride resources("TestPlugDialog");
  struct Tool : CModelessDialog {
    int clicks = 0;
    Tool() : CModelessDialog(3100) { GetMessageMap().OnCommand(12, [this] { ++clicks; }); }
  } tool;
  tool.Create();
  std::string answer;
  const int rc = acedGetString(1, "\n名称: ", answer);
  adsout << "\ntool " << rc << " " << answer << ": edit \"" << tool.GetDlgItemText(11) << "\", check "
         << tool.IsDlgButtonChecked(12) << ", clicks " << tool.clicks << (tool.IsWindow() ? ", open" : ", closed");
}

const ArxCommandTable g_commands[] = {{"TPDSAMPLE", CmdSample, 0}, {"TPDTOOL", CmdTool, 0}};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  if (msg == AcRx::kInitAppMsg) {
    acrxDynamicLinker->unlockApplication(appId);
    RegisterSampleTemplates("TestPlugDialog");
    CDialogTemplate tool;
    tool.id = 3100;
    tool.caption = "工具";
    tool.Add("edit", 11).Add("check", 12, "锁定").Add("button", IDCANCEL, "关闭");
    CUiResources::Register("TestPlugDialog", tool);
    AddCommand("TestPlugDialog", g_commands, 2, 0);
  } else if (msg == AcRx::kUnloadAppMsg) {
    acedRegCmds()->removeGroup("TestPlugDialog");
    CUiResources::Unregister("TestPlugDialog");
  }
  return AcRx::kRetOK;
}
