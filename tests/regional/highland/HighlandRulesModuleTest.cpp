// HighlandRulesModuleTest.cpp - the plug-in's entry in process: the engine registered before the
// command group, both gone after unload, loading twice leaving one of each; the empty commands and
// the help folder command.
#include "provincial/ProvinceVariant.h"
#include "support/ScopedGlobals.h"

#include "model/SEnSimulators.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "ui/ShellExecute.h"
#include "ui/UiDefs.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr const char* kGroup = "HighlandRules";

TEST(HighlandRulesModule, LoadingRegistersTheEngineAndTheCommandsAndUnloadingTakesThemBack) {
  const size_t before = g_EnSimulators.size();
  for (int round = 0; round < 2; ++round) {
    {
      AdsOutCapture quiet;
      ASSERT_TRUE(acrxDynamicLinker->loadModule(HIGHLAND_RULES_PLUGIN, false));
    }
    SEnergySimulator* engine = g_EnSimulators.GetEnSim("QhQr贵州");
    ASSERT_NE(engine, nullptr) << round;
    EXPECT_EQ(g_EnSimulators.GetEnSimByDesc("耗热量耗冷量计算器(贵州)"), engine);
    SSimResTypeSet req;
    req.insert(SSimRes::qH);
    req.insert(SSimRes::qR);
    EXPECT_EQ(g_EnSimulators.GetEnSim(req, "QhQr贵州"), engine);
    EXPECT_EQ(g_EnSimulators.size(), before + 1);
    const std::vector<AcEdCommand> cmds = acedRegCmds()->commandsOf(kGroup);
    const char* expected[] = {"GZ_JJNH", "GZ_JJBG", "QXCS", "GZBB", "SYSC", "TestRad"};
    ASSERT_EQ(cmds.size(), std::size(expected));
    for (size_t i = 0; i < cmds.size(); ++i) {
      EXPECT_EQ(cmds[i].globalName, expected[i]) << i;
      EXPECT_EQ(cmds[i].commandFlags, 0) << i;
    }
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(HIGHLAND_RULES_PLUGIN));
    EXPECT_EQ(g_EnSimulators.GetEnSim("QhQr贵州"), nullptr);
    EXPECT_EQ(g_EnSimulators.size(), before);
    EXPECT_FALSE(acedRegCmds()->hasGroup(kGroup));
  }
}

TEST(HighlandRulesModule, EmptyCommandsPrintNothingAndSyscOpensTheHelpFolder) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "vesk-highland-sysc";
  std::filesystem::create_directories(root / "help");
  {
    ScopedAppRoot appRoot(root.string());
    {
      AdsOutCapture quiet;
      ASSERT_TRUE(acrxDynamicLinker->loadModule(HIGHLAND_RULES_PLUGIN, false));
    }
    AdsOutCapture out;
    ShellExecuteRecorder shell;
    for (const char* name : {"GZ_JJNH", "GZ_JJBG"}) {
      const AcEdCommand* cmd = acedRegCmds()->lookupCmd(name);
      ASSERT_NE(cmd, nullptr) << name;
      cmd->functionAddr();
    }
    EXPECT_EQ(out.Text(), "");
    EXPECT_TRUE(shell.Calls().empty());
    const AcEdCommand* sysc = acedRegCmds()->lookupCmd("SYSC");
    ASSERT_NE(sysc, nullptr);
    sysc->functionAddr();
    ASSERT_EQ(shell.Calls().size(), 1u);
    EXPECT_EQ(shell.Calls()[0].verb, "open");
    EXPECT_EQ(std::filesystem::path(shell.Calls()[0].file), (root / "help/"));
    EXPECT_GT(shell.Calls()[0].result, 32);
    EXPECT_EQ(shell.Calls()[0].show, SW_SHOWNORMAL);
    // Without a help folder the shell fails, and the module says nothing.
    std::filesystem::remove_all(root / "help");
    sysc->functionAddr();
    ASSERT_EQ(shell.Calls().size(), 2u);
    EXPECT_LE(shell.Calls()[1].result, 32);
    EXPECT_EQ(out.Text(), "");
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(HIGHLAND_RULES_PLUGIN));
  }
  std::filesystem::remove_all(root);
}

} // namespace
