// TradeOffPassTest.cpp - the passes of the energy analysis on a project of its own with the engine
// double: the comparison pass's heading and the two saving rates worked from the stored design
// results and the comparison building's figures, and a failed evaluation's line; the dwelling
// heating figures of label mode, the stored heat and cold consumption of both runs, and the
// evaluation alone ("NHFX2").
#include "core/rules/TradeOffItemFixture.h"

#include "simulation/EnergyAnalysisCmds.h"
#include "simulation/SimSetupFuncs.h"

#include "settings/CEGlobalSetting.h"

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
  // The failed run is said once, under the heading that names the building: the engine's line, no
  // general line after it.
  m_engine.failRun = true;
  for (bool comparison : {false, true}) {
    AdsOutCapture out;
    EXPECT_FALSE(RunTradeOffBuilding(comparison, &item, &m_project.Building()));
    const std::string& text = out.Text();
    const std::size_t heading = text.find(comparison ? "●基础建筑：" : "●设计建筑：");
    const std::string failure = "\n运行能耗模拟程序失败！";
    const std::size_t failed = text.find(failure);
    EXPECT_NE(heading, std::string::npos) << text;
    EXPECT_NE(failed, std::string::npos) << text;
    EXPECT_LT(heading, failed) << text;
    EXPECT_EQ(text.find(failure, failed + failure.size()), std::string::npos) << text;
    EXPECT_EQ(text.find("计算或语法发生错误"), std::string::npos) << text;
  }
}

TEST_F(TradeOffPass, dwelling_heating_figures_give_both_rates_and_keep_them_in_the_record) {
  LoadStd(1, 33, "节能率=0.5\n");
  m_project.Env().SetAutoCalBldgArea(0);
  m_project.Env().SetBuildingArea(250.0);
  CRTradeOffItem& item = Load(kWithRef);
  item.SetFigures(40.0, 1.0, 2.0, 3.0);
  {
    AdsOutCapture out;
    PrintDwellingHeatResult(&item, &m_project.Building(), 60.0, 45.0);
    // Against the base building the reference energy is scaled by 1 − the standard's rate (0.5).
    const double base = 1.0 - 40.0 / (60.0 / 0.5), ref = 1.0 - 40.0 / 60.0;
    const std::string want = "\n●参照建筑：\n建筑面积(㎡):250\n";
    EXPECT_EQ(out.Text().rfind(want, 0), 0u) << out.Text();
    EXPECT_NE(out.Text().find("采暖能耗(kWh/㎡)：60\n热源(锅炉)能耗(kWh/㎡):45\n输配能耗(kWh/㎡):15\n"
                              "\n相对于基础建筑的节能率: " + StrFormat("%g", base * 100) + "%\n"
                              "相对于参照建筑的节能率: " + StrFormat("%g", ref * 100) + "%\n"),
              std::string::npos)
        << out.Text();
    EXPECT_DOUBLE_EQ(g_EnergyRes_Dwelling.m_dRateBase, base);
    EXPECT_DOUBLE_EQ(g_EnergyRes_Dwelling.m_dRateRef, ref);
    CEnergyERes_Dwelling saved;
    ASSERT_EQ(saved.LoadFromFile(), 1) << "the record is saved";
    EXPECT_NEAR(saved.m_dRateRef, ref, 1e-5);
    EXPECT_NEAR(saved.m_dRateBase, base, 1e-5);
  }
  EXPECT_EQ(std::vector<double>({item.GetEd1(), item.GetEr1(), item.GetEd2(), item.GetEr2()}),
            std::vector<double>({40.0, 1.0, 2.0, 3.0}))
      << "the item's figures are put back";

  // The envelope saving goal of label mode: the heat index against the reference copy's.
  veskSet.SetTARN(1);
  m_project.WorkSet().m_dornOptions.CalcOpt.CalGoal = CDornCalcOpt::EnvelopeSavingGoal;
  g_EnergyRes_Dwelling.m_dHeQ = 12.0;
  g_EnergyRes_Dwelling.GetRefBudERes()->m_dHeQ = 16.0;
  AdsOutCapture out;
  PrintDwellingHeatResult(&item, &m_project.Building(), 60.0, 45.0);
  EXPECT_NE(out.Text().find("相对于参照建筑的节能率: 25%\n"), std::string::npos) << out.Text();
  EXPECT_EQ(out.Text().find("采暖能耗(kWh/㎡)"), std::string::npos) << out.Text();
  EXPECT_DOUBLE_EQ(g_EnergyRes_Dwelling.m_dRateRef, 0.25);
  EXPECT_DOUBLE_EQ(item.GetEd1(), 40.0);
}

TEST_F(TradeOffPass, stored_heat_and_cold_consumption_of_the_design_and_the_reference_run) {
  LoadStd(2, 22);
  constexpr SSimRes::Type kConsumption = static_cast<SSimRes::Type>(156);
  double design = -1.0, reference = -1.0;
  EXPECT_TRUE(LoadDesignRefEC(&m_project.Building(), design, reference));
  EXPECT_EQ(design, -1.0) << "no stored run: the figures stay";
  EXPECT_EQ(reference, -1.0);
  for (int kind : {SEnergySimulator::kDesign, SEnergySimulator::kReference}) {
    CEngineDouble writer("Writer");
    writer.SetBuilding(&m_project.Building());
    writer.m_iBldgKind = kind;
    writer.m_Results.SetValue(kConsumption, kind == SEnergySimulator::kDesign ? 71.5 : 93.0);
    ASSERT_TRUE(writer.SaveResult());
  }
  EXPECT_TRUE(LoadDesignRefEC(&m_project.Building(), design, reference));
  EXPECT_DOUBLE_EQ(design, 71.5);
  EXPECT_DOUBLE_EQ(reference, 93.0);
  EXPECT_EQ(m_engine.GetBuilding(), nullptr) << "the engine keeps no building";
  m_engine.Unregister();
  AdsOutCapture out;
  EXPECT_FALSE(LoadDesignRefEC(&m_project.Building(), design, reference));
  EXPECT_FALSE(LoadDesignRefEC(nullptr, design, reference));
}

TEST_F(TradeOffPass, evaluation_alone_runs_the_design_building_and_a_copy_for_the_comparison) {
  LoadStd(2, 22);
  Figures(kTotal, 80.0, 100.0, SEnergySimulator::kBase);
  CRTradeOffItem& item = Load(kWithRef);
  item.m_bUseStoredResults = false; // as "NHFX2" sets it
  const struct {
    int kind;
    bool design, comparison;
  } cases[] = {{0, true, true}, {1, true, false}, {2, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    m_engine.runs.clear();
    AdsOutCapture out;
    EvalTradeOffAttribs(c.kind, &item, &m_project.Building());
    const size_t design = out.Text().find("\n二、设计建筑：\n\n设计建筑：\n");
    const size_t base = out.Text().find("\n二、基础建筑：\n");
    EXPECT_EQ(design != std::string::npos, c.design) << out.Text();
    EXPECT_EQ(base != std::string::npos, c.comparison) << out.Text();
    if (c.design && c.comparison) {
      EXPECT_LT(design, base);
    }
    bool designRun = false, comparisonRun = false;
    for (const SEngineDoubleRun& r : m_engine.runs) {
      if (r.bldgKind == SEnergySimulator::kDesign && r.building == &m_project.Building())
        designRun = true;
      if (r.bldgKind != SEnergySimulator::kDesign && r.building != &m_project.Building())
        comparisonRun = true;
    }
    EXPECT_EQ(designRun, c.design);
    EXPECT_EQ(comparisonRun, c.comparison) << "the comparison building is derived from a copy";
    EXPECT_EQ(out.Text().find("计算或语法发生错误"), std::string::npos) << out.Text();
  }
  // A failed design run is said once under the design building's heading and stops; a failed
  // comparison run is said under its own.
  m_engine.failRun = true;
  AdsOutCapture out;
  EvalTradeOffAttribs(0, &item, &m_project.Building());
  EXPECT_NE(out.Text().find("设计建筑：\n"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("\n运行能耗模拟程序失败！"), std::string::npos) << out.Text();
  EXPECT_EQ(out.Text().find("计算或语法发生错误"), std::string::npos) << out.Text();
  EXPECT_EQ(out.Text().find("基础建筑"), std::string::npos) << "stopped after the design building: " << out.Text();
  AdsOutCapture out2;
  EvalTradeOffAttribs(2, &item, &m_project.Building());
  EXPECT_NE(out2.Text().find("二、基础建筑："), std::string::npos) << out2.Text();
  EXPECT_NE(out2.Text().find("\n运行能耗模拟程序失败！"), std::string::npos) << out2.Text();
  EXPECT_EQ(out2.Text().find("计算或语法发生错误"), std::string::npos) << out2.Text();
}

} // namespace
