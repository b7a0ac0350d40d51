// DeltaRulesModuleTest.cpp - the plug-in's entry in process: the engine and the radiation provider
// registered before the command group, all gone after unload, loading twice leaving one of each.
#include "support/ScopedGlobals.h"

#include "library/CGetJwServer.h"
#include "model/SEnSimulators.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

namespace {

// Loads and unloads the plug-in twice and compares the global registries with a snapshot taken
// beforehand, so the checks hold whatever was registered earlier. The second round starts from
// what the first unload left: with 3 engines before, each round must see 4, then 3 again.
TEST(DeltaRulesModule, LoadingRegistersEngineProviderAndCommandAndUnloadingTakesThemBack) {
  const size_t before = g_EnSimulators.size();
  IGetJ* providerBefore = g_GetJwServer.GetCurJ();
  const int providers = g_GetJwServer.Count();
  for (int round = 0; round < 2; ++round) {
    {
      AdsOutCapture quiet;
      ASSERT_TRUE(acrxDynamicLinker->loadModule(DELTA_RULES_PLUGIN, false));
    }
    SEnergySimulator* engine = g_EnSimulators.GetEnSim("QhQr江苏");
    ASSERT_NE(engine, nullptr) << round;
    EXPECT_EQ(g_EnSimulators.GetEnSimByDesc("耗热量耗冷量计算器(江苏)"), engine);
    EXPECT_EQ(g_EnSimulators.size(), before + 1);
    IGetJ* provider = g_GetJwServer.GetCurJ();
    ASSERT_NE(provider, nullptr);
    // The count alone would not show that the newly added provider has become the current one.
    EXPECT_NE(provider, providerBefore);
    EXPECT_TRUE(provider->CanServeCurCity());
    EXPECT_EQ(g_GetJwServer.Count(), providers + 1);
    const std::vector<AcEdCommand> cmds = acedRegCmds()->commandsOf("DeltaRules");
    // Stops the test here on a wrong count, since cmds[0] is indexed below.
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].globalName, "test");
    EXPECT_EQ(cmds[0].commandFlags, 0);
    {
      AdsOutCapture out;
      cmds[0].functionAddr();
      EXPECT_EQ(out.Text(), "");
    }
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(DELTA_RULES_PLUGIN));
    EXPECT_EQ(g_EnSimulators.GetEnSim("QhQr江苏"), nullptr);
    // Together with the failed lookup, the size also catches an engine left behind under another
    // name.
    EXPECT_EQ(g_EnSimulators.size(), before);
    EXPECT_EQ(g_GetJwServer.GetCurJ(), providerBefore);
    EXPECT_EQ(g_GetJwServer.Count(), providers);
    EXPECT_FALSE(acedRegCmds()->hasGroup("DeltaRules"));
  }
}

} // namespace
