// ShippedPerformanceRulesTest.cpp - the shipped performance rule files of data/sys/STD evaluated end
// to end on a small building with the engine double: as shipped (the trade-off item switched off, no
// verdict of its own), switched on with chosen figures (pass and fail), and without an engine (no
// verdict).
//
// Oracle: the design and reference figures the double delivers, and the limit the test chooses.
#include "ItemTestUtil.h"
#include "RoomWinBench.h"

#include "core/CoreTestContext.h"
#include "core/GlobalSettingsGuard.h"
#include "core/model/EngineDouble.h"
#include "support/ScopedGlobals.h"

#include "rules/items/CRTradeOffItem.h"

#include "model/CEnergyERes_Dwelling.h"
#include "model/SEnSimulators.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include <map>
#include <string>

namespace {

const char* const kShippedPerformanceRulesJgj26 = "严寒和寒冷区居建2010.std";
const char* const kShippedPerformanceRulesGb50189 = "公共建筑2005.std";

// The double delivering figures by the building kind it is run for.
class CKindEngine : public CEngineDouble {
public:
  bool Evaluate() override {
    figures = byKind[m_iBldgKind];
    return CEngineDouble::Evaluate();
  }
  std::map<int, std::map<SSimRes::Type, double>> byKind;
};

// One storey: bedroom B1 behind a south wall 10 m × 3 m with the window C1 3 × 1.5 m, over a perimeter
// ground. Its working set keeps its results in the project's temporary folder and is the current one.
struct SmallBuilding : RoomWinBench {
  SmallBuilding() {
    SEStorey* s = AddStorey(1);
    SESpace* b1 = Room(s, "B1", "卧室");
    Win(Wall(s, b1, Vesk::kSouth, 0, 10), "C1", 3, 1.5, kWin25);
    Ground(s, b1, true);
    WorkSet().UpdWorkset();
  }
};

class ShippedPerformanceRules : public ::testing::Test {
protected:
  ShippedPerformanceRules() {
    m_bench.WorkSet().SetPath(m_project.Folder().c_str());
    m_bench.WorkSet().m_curEnvSetting.SetPrjName("Small");
    m_engine.Register();
  }
  ~ShippedPerformanceRules() override {
    m_engine.Unregister();
    g_EnergyRes_Dwelling.Reset();
  }

  // Applies the shipped standard and loads its performance rule file through the loader; the
  // project is residential (1) or public (2).
  void Load(const char* stdFile, int projectType) {
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + stdFile));
    m_bench.WorkSet().SetStdName(stdFile);
    m_bench.WorkSet().m_curEnvSetting.SetProjectType(projectType);
    AdsOutCapture out;
    ASSERT_TRUE(InitReportRule(true)) << out.Text();
    EXPECT_EQ(out.Text(), "");
    m_engine.delivers.clear();
    m_engine.DeliverEnergyKind(m_bench.WorkSet().GetAutoEnType());
  }
  CRTradeOffItem& TradeOff() {
    auto* item = dynamic_cast<CRTradeOffItem*>(CReportRule::g_pCurRule->GetItemByEnKey("TradeOff"));
    EXPECT_NE(item, nullptr);
    return *item;
  }
  SEBuilding& Building() { return m_bench.Building(); }

  struct Outcome {
    bool evaluated;
    Vesk::CheckStatus tradeOff;
    std::vector<Row> rows;
    std::string out;
  };
  // The whole rule set evaluated on the building, then the trade-off item's rows.
  Outcome Run() {
    AdsOutCapture out;
    TWorkSet* before = GetCurWorkSetPtr();
    Outcome o;
    o.evaluated = CReportRule::g_pCurRule->Evaluate(Building());
    CRItemCheckList rows;
    o.tradeOff = TradeOff().Validate(rows, &Building());
    o.rows = Rows(rows);
    o.out = out.Text();
    EXPECT_EQ(GetCurWorkSetPtr(), before);
    return o;
  }

  GlobalSettingsGuard m_globals;
  ScopedAppRoot m_root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  ScopedValue<int> m_mnzy{g_nMNZY_state, 0};
  ScopedValue<bool> m_report{g_bReportResult, false};
  CEngineTestProject m_project{"Small"};
  SmallBuilding m_bench;
  ScopedValue<TWorkSet*> m_curWs{TestSettings().workSet, &m_bench.WorkSet()};
  ScopedValue<CCurEnvSetting*> m_curEnv{TestSettings().env, &m_bench.WorkSet().m_curEnvSetting};
  CReportRuleScope m_scope;
  CKindEngine m_engine;
};

} // namespace

// JGJ 26-2010 (method 0, energy kind 10, the heat-loss index in W/m²): the design figure comes from
// the engine; as shipped the item is switched off and gives no row. Switched on with a limit chosen
// by the test it judges Ed ≤ El; with the limit the file leaves unsourced it draws no verdict.
TEST_F(ShippedPerformanceRules, jgj26_heat_index_against_its_limit) {
  Load(kShippedPerformanceRulesJgj26, 1);
  ASSERT_EQ(m_bench.WorkSet().GetAutoEnType(), 10);
  m_engine.byKind[SEnergySimulator::kDesign] = {{SSimRes::Qh, 14.2}};
  TradeOff().m_bUseStoredResults = false;

  Outcome shipped = Run();
  EXPECT_TRUE(shipped.evaluated) << shipped.out;
  EXPECT_DOUBLE_EQ(TradeOff().GetEd1(), 14.2);
  EXPECT_EQ(shipped.tradeOff, Vesk::kCheckNotNeeded);
  EXPECT_TRUE(shipped.rows.empty());

  TradeOff().SetOtherFlag(CReportItem::kNoValidate, 0);
  // The limit the file does not give: "无", no verdict.
  Outcome unsourced = Run();
  EXPECT_EQ(unsourced.tradeOff, Vesk::kCheckUnknown);
  ASSERT_EQ(unsourced.rows.size(), 1u);
  EXPECT_EQ(unsourced.rows[0].value, "Ed=14.20; El=无");
  EXPECT_EQ(unsourced.rows[0].result, "未计算");

  struct Case {
    double limit;
    Vesk::CheckStatus status;
  };
  for (const Case& c : {Case{15.0, Vesk::kCheckSatisfied}, Case{14.2, Vesk::kCheckSatisfied}, Case{14.0, Vesk::kCheckFailed}}) {
    SCOPED_TRACE(c.limit);
    *TradeOff().Lookup("限值-耗热量指标") = c.limit;
    const Outcome o = Run();
    EXPECT_TRUE(o.evaluated) << o.out;
    EXPECT_EQ(o.tradeOff, c.status);
    ASSERT_GE(o.rows.size(), 1u);
    EXPECT_EQ(o.rows[0].title, "围护结构热工性能的权衡判断");
    EXPECT_EQ(o.rows[0].value, "Ed=14.20; El=" + StrFormat("%g", c.limit));
    EXPECT_EQ(o.rows[0].result, c.status == Vesk::kCheckSatisfied ? "满足" : "不满足");
  }
}

// GB 50189-2005 (method 0 with a reference building, energy kind 7 in kWh/m²): the design building and
// the reference building derived by the file's RefBuilding are both run by the engine.
TEST_F(ShippedPerformanceRules, gb50189_design_against_reference_building) {
  Load(kShippedPerformanceRulesGb50189, 2);
  ASSERT_EQ(m_bench.WorkSet().GetAutoEnType(), 7);
  TradeOff().m_bUseStoredResults = false;
  TradeOff().SetOtherFlag(CReportItem::kNoValidate, 0);
  struct Case {
    double design, reference;
    Vesk::CheckStatus status;
  };
  for (const Case& c : {Case{80, 90, Vesk::kCheckSatisfied}, Case{95, 90, Vesk::kCheckFailed}}) {
    SCOPED_TRACE(c.design);
    m_engine.byKind[SEnergySimulator::kDesign] = {{SSimRes::EnC, c.design}};
    m_engine.byKind[SEnergySimulator::kReference] = {{SSimRes::EnC, c.reference}};
    m_engine.runs.clear();
    const Outcome o = Run();
    EXPECT_TRUE(o.evaluated) << o.out;
    EXPECT_EQ(o.tradeOff, c.status);
    ASSERT_GE(o.rows.size(), 1u);
    EXPECT_EQ(o.rows[0].value, "Ed=" + ftoa(c.design, 2) + "; El=" + StrFormat("%g", c.reference));
    ASSERT_EQ(m_engine.runs.size(), 2u);
    EXPECT_EQ(m_engine.runs[0].building, &Building());
    EXPECT_NE(m_engine.runs[1].building, &Building()); // the derived reference building
    double rate = 0;
    ASSERT_TRUE(TradeOff().GetEnSavingRate_Ref(rate));
    EXPECT_NEAR(rate, 1 - c.design / c.reference, 1e-12);
  }
}

// Without an engine neither file draws a verdict from its trade-off item: the evaluation says so and
// the row reads "未计算".
TEST_F(ShippedPerformanceRules, no_engine_no_verdict) {
  m_engine.Unregister();
  for (const auto& [stdFile, projectType] : {std::pair{kShippedPerformanceRulesJgj26, 1}, std::pair{kShippedPerformanceRulesGb50189, 2}}) {
    SCOPED_TRACE(stdFile);
    Load(stdFile, projectType);
    TradeOff().m_bUseStoredResults = false;
    TradeOff().SetOtherFlag(CReportItem::kNoValidate, 0);
    *TradeOff().Lookup("限值-耗热量指标") = 15.0;
    const Outcome o = Run();
    EXPECT_FALSE(o.evaluated);
    EXPECT_NE(o.out.find("没有加载合适的能耗分析引擎"), std::string::npos) << o.out;
    EXPECT_EQ(o.tradeOff, Vesk::kCheckUnknown);
    ASSERT_GE(o.rows.size(), 1u);
    EXPECT_EQ(o.rows[0].result, "未计算");
    // The whole rule set draws no verdict either.
    AdsOutCapture quiet; // the validation says again that there is no engine
    CRItemCheckList all;
    EXPECT_EQ(CReportRule::g_pCurRule->Validate(all, &Building()), Vesk::kCheckUnknown);
  }
}
