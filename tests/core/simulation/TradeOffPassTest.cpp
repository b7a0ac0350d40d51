// TradeOffPassTest.cpp - the passes of the energy analysis on a project of its own with the engine
// double: the comparison pass's heading and the two saving rates worked from the stored design
// results and the comparison building's figures, and a failed evaluation's line.
#include "core/rules/TradeOffItemFixture.h"

#include "simulation/EnergyAnalysisCmds.h"
#include "simulation/SimSetupFuncs.h"

#include "base/StrFormat.h"

namespace {

class TradeOffPass : public TradeOffItemFixture {
protected:
  // The design building's stored results, as its run wrote them.
  void StoreDesign(SSimRes::Type type, double value) {
    CEngineDouble writer("Writer");
    writer.SetBuilding(&m_project.Building());
    writer.m_Results.SetValue(type, value);
    ASSERT_TRUE(writer.SaveResult());
  }
  ScopedValue<bool> m_runBoth{g_bRunDesignAndRef, true};
};

constexpr SSimRes::Type kTotal = static_cast<SSimRes::Type>(126); // total energy, kind 22

TEST_F(TradeOffPass, comparison_pass_prints_both_saving_rates) {
  LoadStd(2, 22); // against the base building
  Figures(kTotal, 80.0, 100.0, SEnergySimulator::kBase);
  CRTradeOffItem& item = Load(kWithRef);
  StoreDesign(kTotal, 80.0);
  item.m_bUseStoredResults = false;
  AdsOutCapture out;
  ASSERT_TRUE(RunTradeOffBuilding(true, &item, &m_project.Building())) << out.Text();
  const std::string rate = StrFormat("%g", (1.0 - 80.0 / 100.0) * 100); // 1 − design ÷ base
  EXPECT_EQ(out.Text().rfind("\n\n●基础建筑：\n", 0), 0u) << out.Text();
  EXPECT_NE(out.Text().find("相对于基础建筑的节能率: " + rate + "%\n"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("相对于参照建筑的节能率: " + rate + "%\n"), std::string::npos) << out.Text();
  EXPECT_FALSE(item.m_bUseStoredResults) << "the item's switches are put back";
}

TEST_F(TradeOffPass, without_both_buildings_no_rate_and_a_failed_run_names_the_building) {
  LoadStd(2, 22);
  Figures(kTotal, 80.0, 100.0, SEnergySimulator::kBase);
  CRTradeOffItem& item = Load(kWithRef);
  StoreDesign(kTotal, 80.0);
  item.m_bUseStoredResults = false;
  g_bRunDesignAndRef = false;
  {
    AdsOutCapture out;
    ASSERT_TRUE(RunTradeOffBuilding(true, &item, &m_project.Building()));
    EXPECT_EQ(out.Text().find("节能率"), std::string::npos) << out.Text();
  }
  m_engine.failRun = true;
  for (bool comparison : {false, true}) {
    AdsOutCapture out;
    EXPECT_FALSE(RunTradeOffBuilding(comparison, &item, &m_project.Building()));
    EXPECT_NE(out.Text().find(comparison ? "\n基础建筑计算或语法发生错误!" : "\n设计建筑计算或语法发生错误!"),
              std::string::npos)
        << out.Text();
  }
}

} // namespace
