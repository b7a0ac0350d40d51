// TradeOffItemTest.cpp - the performance trade-off item with the engine double: the design building's
// energy against the reference building's (methods 1 and 2) or against limits (method 0), run and
// stored-result roads, the correction factor, advisory limits, the coal limit, the saving rates, and
// no verdict without an engine, after a failed run or without stored results.
//
// Oracle: the figures the double delivers, with the ratios and limits worked out in the test.
#include "TradeOffItemFixture.h"

#include "core/CoreTestContext.h"
#include "core/GlobalSettingsGuard.h"
#include "core/model/EngineDouble.h"
#include "support/ScopedGlobals.h"

#include "rules/items/CRRefBuildingItem.h"
#include "rules/items/CRTradeOffItem.h"

#include "model/CEnergyERes_Dwelling.h"
#include "model/SEnSimulators.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

namespace {
using TradeOffItem = TradeOffItemFixture;
} // namespace

// Method 1: the design building's energy (kind 7, first figure EnC) against the reference
// building's, both run by the engine; the run stores both results, and a second item that reads the
// stored results judges the same. Saving rates: against the reference 1 - Ed/Er; against the base
// building (standard rate 0.5, s = 0.5) 1 - Ed/(Er/0.5).
TEST_F(TradeOffItem, method_1_judges_design_against_reference_by_run_and_stored_results) {
  LoadStd(1, 7);
  m_project.SetProject(2, 2);
  struct Case {
    double design, reference;
    Vesk::CheckStatus status;
  };
  const Case cases[] = {{40, 50, Vesk::kCheckSatisfied}, {50, 50, Vesk::kCheckSatisfied}, {60.5, 50, Vesk::kCheckFailed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.design << " against " << c.reference);
    Figures(SSimRes::EnC, c.design, c.reference);
    m_engine.runs.clear();
    CRTradeOffItem& item = Load(kWithRef);
    item.m_bUseStoredResults = false;
    const Outcome o = Run(item);
    EXPECT_TRUE(o.evaluated) << o.out;
    EXPECT_EQ(o.status, c.status);
    ASSERT_GE(o.rows.size(), 1u);
    EXPECT_EQ(o.rows[0].title, "权衡判断");
    EXPECT_EQ(o.rows[0].value, "Ed=" + ftoa(c.design, 2) + "; Er=" + StrFormat("%g", c.reference));
    EXPECT_EQ(o.rows[0].status, c.status);
    EXPECT_EQ(o.rows[0].result, c.status == Vesk::kCheckSatisfied ? "满足" : "不满足");
    // Design run, then the reference building's run with the item's coefficients and air change.
    ASSERT_EQ(m_engine.runs.size(), 2u);
    EXPECT_EQ(m_engine.runs[0].bldgKind, SEnergySimulator::kDesign);
    EXPECT_EQ(m_engine.runs[1].bldgKind, SEnergySimulator::kReference);
    EXPECT_NE(m_engine.runs[1].building, &m_project.Building());
    EXPECT_NE(m_engine.runs[1].curWorkSet, &m_project.WorkSet()); // the reference's own was in force
    EXPECT_EQ(m_engine.runs[0].modCoefs[0], 16.0);
    EXPECT_EQ(m_engine.GetBuilding(), nullptr); // no building of a step left behind in the engine
    double rate = 0;
    ASSERT_TRUE(item.GetEnSavingRate_Ref(rate));
    EXPECT_NEAR(rate, 1 - c.design / c.reference, 1e-12);
    ASSERT_TRUE(item.GetEnSavingRate_Base(rate));
    EXPECT_NEAR(rate, 1 - c.design / (c.reference / 0.5), 1e-12);

    // The stored-result road: nothing runs, the figures come from the files just written.
    m_engine.runs.clear();
    CRTradeOffItem& stored = Load(kWithRef);
    const Outcome s = Run(stored);
    EXPECT_TRUE(s.evaluated) << s.out;
    EXPECT_TRUE(m_engine.runs.empty());
    EXPECT_EQ(s.status, c.status);
    EXPECT_DOUBLE_EQ(stored.GetEd1(), c.design);
    EXPECT_DOUBLE_EQ(stored.GetEr1(), c.reference);
  }
}

// Method 2 compares with half the base building's figure; the overview rows say "×50%".
TEST_F(TradeOffItem, method_2_compares_with_half_the_base_building) {
  LoadStd(2, 7);
  m_project.SetProject(2, 2);
  struct Case {
    double design, base;
    Vesk::CheckStatus status;
  };
  for (const Case& c : {Case{45, 100, Vesk::kCheckSatisfied}, Case{50, 100, Vesk::kCheckSatisfied},
                        Case{55, 100, Vesk::kCheckFailed}}) {
    SCOPED_TRACE(c.design);
    m_engine.byKind.clear();
    // Kind 7 delivers EnC, EnC_C and EnC_H; the overview lists EnC_H against the base's.
    for (SSimRes::Type t : {SSimRes::EnC, SSimRes::EnC_C, SSimRes::EnC_H})
      Figures(t, c.design, c.base, SEnergySimulator::kBase);
    CRTradeOffItem& item = Load(kWithRef);
    item.m_bUseStoredResults = false;
    const Outcome o = Run(item);
    EXPECT_EQ(o.status, c.status) << o.out;
    ASSERT_GE(o.rows.size(), 2u);
    EXPECT_EQ(o.rows[0].value, "Ed=" + ftoa(c.design, 2) + "; Eb=100");
    EXPECT_EQ(o.rows.back().require, "宜≤100.00×50%");
    EXPECT_EQ(o.rows.back().status, Vesk::kCheckSatisfied); // advisory, decides nothing alone
    double rate = 0;
    ASSERT_TRUE(item.GetEnSavingRate_Base(rate));
    EXPECT_NEAR(rate, 1 - c.design / c.base, 1e-12);
  }
}

// The reference item's correction factor multiplies the reference figures (and says "(修正后)"),
// except 1 and 0 which change nothing.
TEST_F(TradeOffItem, correction_factor_other_than_1_or_0_scales_the_reference) {
  LoadStd(1, 7);
  m_project.SetProject(2, 2);
  Figures(SSimRes::EnC, 45, 50);
  struct Case {
    const char* factor;
    double er1;
    const char* suffix;
  };
  for (const Case& c : {Case{"0.8", 40, "(修正后)"}, Case{"1", 50, ""}, Case{"0", 50, ""}, Case{"1.0001", 50, ""}}) {
    SCOPED_TRACE(c.factor);
    CRTradeOffItem& item =
        Load(std::string("ITEM RefBuilding \"参照建筑\" { DECLARE \"能耗修正系数\" F PREC 2; F = ") + c.factor + "; }");
    item.m_bUseStoredResults = false;
    const Outcome o = Run(item);
    EXPECT_DOUBLE_EQ(item.GetEr1(), c.er1);
    ASSERT_GE(o.rows.size(), 1u);
    EXPECT_EQ(o.rows[0].value, std::string("Ed=45.00; Er=") + StrFormat("%g", c.er1) + c.suffix);
    EXPECT_EQ(o.status, c.er1 < 45 ? Vesk::kCheckFailed : Vesk::kCheckSatisfied);
  }
}

// No verdict: no engine registered, an engine that fails its run, stored results missing. Each says
// why on the command line; the row reads "未计算" with -2, and a figure of an earlier successful
// evaluation is not reused.
TEST_F(TradeOffItem, no_engine_failed_run_or_missing_results_give_no_verdict) {
  LoadStd(1, 7);
  m_project.SetProject(2, 2);
  Figures(SSimRes::EnC, 40, 50);
  CRTradeOffItem& item = Load(kWithRef);
  item.m_bUseStoredResults = false;
  ASSERT_EQ(Run(item).status, Vesk::kCheckSatisfied);

  struct Case {
    const char* what;
    bool registered, failRun, stored;
    const char* message;
  };
  const Case cases[] = {
      {"no engine", false, false, false, "没有加载合适的能耗分析引擎"},
      {"failed run", true, true, false, ""},
      {"no stored results", true, false, true, "请先用【能耗分析】命令计算能耗!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.registered)
      m_engine.Register();
    else
      m_engine.Unregister();
    m_engine.failRun = c.failRun;
    if (c.stored) // the result files of the earlier run go
      for (const auto& f : std::filesystem::directory_iterator(m_project.Folder()))
        if (f.path().extension() == ".esr")
          std::filesystem::remove(f.path());
    item.m_bUseStoredResults = c.stored;
    const Outcome o = Run(item);
    EXPECT_FALSE(o.evaluated);
    EXPECT_NE(o.out.find(c.message), std::string::npos) << o.out;
    EXPECT_EQ(o.status, Vesk::kCheckUnknown);
    ASSERT_EQ(o.rows.size(), 1u);
    EXPECT_EQ(o.rows[0].result, "未计算");
    EXPECT_EQ(o.rows[0].value, "Ed=未计算; Er=未计算");
    double rate = 0;
    EXPECT_FALSE(item.GetEnSavingRate_Ref(rate));
  }
  m_engine.failRun = false;
}

// A reference building under a shape-coefficient limit needs the project's stored coefficient. Once
// the building data hold no external surface (a roof the region boolean cannot measure) the
// coefficient is no figure: no reference building is derived, no reference figure is read or run,
// and the item concludes nothing - neither by a run nor by the results stored while the figures
// were known - with the reason on the command line. The design figure below the reference would
// otherwise pass against a reference building left as designed.
TEST_F(TradeOffItem, an_unknown_shape_coefficient_under_a_limit_gives_no_verdict) {
  LoadStd(1, 7);
  m_project.SetProject(2, 2);
  Figures(SSimRes::EnC, 40, 50);
  CCurEnvSetting& env = m_project.Env();
  // The figures of the building-data command: 360 m² over 1200 m³, one storey of 3 m.
  env.SetBuildingArea(400.0);
  env.SetBuildingExtSurfArea(360.0);
  env.SetBuildingVolumn(1200.0);
  env.SetBuildingShapeCoe(0.3);
  const std::string body =
      "ITEM RefBuilding \"参照建筑\" { DECLARE \"体型系数\" AS S PREC 2; ATTRIB S { LIMIT = 0.40; } }\n";
  CRTradeOffItem& item = Load(body);
  item.m_bUseStoredResults = false;
  const Outcome known = Run(item);
  EXPECT_TRUE(known.evaluated) << known.out;
  EXPECT_EQ(known.status, Vesk::kCheckSatisfied);

  // The building data computed again without an external surface, as the command stores it.
  env.SetBuildingExtSurfArea(0.0);
  env.SetBuildingShapeCoe(0.0);
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored results" : "run");
    m_engine.runs.clear();
    item.m_bUseStoredResults = stored;
    const Outcome o = Run(item);
    EXPECT_FALSE(o.evaluated);
    EXPECT_NE(o.out.find("无法生成参照建筑(体形系数限值0.4)：外表面积无法得出，体形系数未知，请先用[数据提取]命令"),
              std::string::npos)
        << o.out;
    for (const auto& run : m_engine.runs)
      EXPECT_EQ(run.bldgKind, SEnergySimulator::kDesign) << "no reference building is run";
    EXPECT_EQ(o.status, Vesk::kCheckUnknown);
    ASSERT_GE(o.rows.size(), 1u);
    EXPECT_EQ(o.rows[0].value, "Ed=40.00; Er=未计算");
    for (const Row& row : o.rows)
      EXPECT_NE(row.result, "满足") << row.title;
    EXPECT_NE(o.rows.back().status, Vesk::kCheckSatisfied);
  }
}

// OTHERFLAG bit 2: the item gives no row and status 0 whatever its figures.
TEST_F(TradeOffItem, otherflag_2_gives_no_row) {
  LoadStd(1, 7);
  m_project.SetProject(2, 2);
  Figures(SSimRes::EnC, 60, 50);
  CRTradeOffItem& item = Load(std::string("OTHERFLAG = 2;\n") + kWithRef);
  item.m_bUseStoredResults = false;
  const Outcome o = Run(item);
  EXPECT_EQ(o.status, Vesk::kCheckNotNeeded);
  EXPECT_TRUE(o.rows.empty());
}

// Method 0, kind 13, no reference building: the limits come from the item's attributes; "强制-" 0.005
// makes the first limit advisory ("宜≤", a failing figure still passes), -1 keeps it mandatory. A run
// after an advisory run reports a failing design as failing (the flags start afresh).
TEST_F(TradeOffItem, method_0_limits_and_advisory_flags_of_kind_13) {
  LoadStd(0, 13);
  m_project.SetProject(1, 2);
  m_engine.byKind[SEnergySimulator::kDesign] = {{SSimRes::qH, 16.0}, {SSimRes::qR, 20.0}};
  const std::string limits =
      "DECLARE \"限值-采暖耗热量指标\" LH PREC 2; LH = 15.5; DECLARE \"限值-空调耗冷量指标\" LC PREC 2; LC = 21;\n";
  struct Case {
    const char* force;
    Vesk::CheckStatus status;
    const char* value;
  };
  const Case cases[] = {
      {"0.005", Vesk::kCheckSatisfied, "Ed1=16.00(宜≤15.5);Ed2=20.00(≤21)"},
      {"-1", Vesk::kCheckFailed, "Ed1=16.00(15.5);Ed2=20.00(21)"},
      {nullptr, Vesk::kCheckFailed, "Ed1=16.00(15.5);Ed2=20.00(21)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.force ? c.force : "not declared");
    std::string body = limits;
    if (c.force)
      body += std::string("DECLARE \"强制-采暖耗热量指标\" FH PREC 3; FH = ") + c.force + ";\n";
    CRTradeOffItem& item = Load(body);
    item.m_bUseStoredResults = false;
    const Outcome o = Run(item);
    EXPECT_TRUE(o.evaluated) << o.out;
    EXPECT_DOUBLE_EQ(item.GetEr1(), 15.5);
    EXPECT_DOUBLE_EQ(item.GetEr2(), 21.0);
    EXPECT_EQ(o.status, c.status);
    // The item's row, then the overview of the stored design results: the cooling index (the second
    // figure) against its limit, advisory.
    ASSERT_EQ(o.rows.size(), 2u);
    EXPECT_EQ(o.rows[0].value, c.value);
    EXPECT_EQ(o.rows[1].value, "20.00");
    EXPECT_EQ(o.rows[1].require, "宜≤21.00");
  }
  // A project that is not residential gets no limits: no verdict.
  m_project.SetProject(2, 2);
  CRTradeOffItem& item = Load(limits);
  item.m_bUseStoredResults = false;
  const Outcome o = Run(item);
  EXPECT_FALSE(o.evaluated);
  EXPECT_EQ(o.status, Vesk::kCheckUnknown);
}

// Kind 10 with method 0: the heat index limit given in the rule file is the reference figure ("El");
// the coal index limit is completed as qc = 24·Z·qH / (8140·η1·η2), never recomputed once given, and
// a standard with η1·η2 = 0 gives no coal limit (not an infinite one).
TEST_F(TradeOffItem, kind_10_heat_index_limit_and_coal_limit) {
  LoadStd(0, 10);
  m_project.SetProject(1, 2);
  m_engine.byKind[SEnergySimulator::kDesign] = {{SSimRes::Qh, 14.0}};
  const std::string body = "DECLARE \"限值-耗热量指标\" QH PREC 2; QH = 14.65;\n"
                           "DECLARE \"采暖期天数\" Z PREC 0; Z = 120;\n";
  CRTradeOffItem& item = Load(body);
  item.m_bUseStoredResults = false;
  const Outcome o = Run(item);
  EXPECT_TRUE(o.evaluated) << o.out;
  EXPECT_EQ(o.status, Vesk::kCheckSatisfied);
  EXPECT_EQ(o.rows[0].value, "Ed=14.00; El=14.65");
  const double coal = 24.0 * 120 * 14.65 / (8140.0 * 0.9 * 0.68); // the standard's default η1, η2
  EXPECT_NEAR(item.CalcCoalClim(), coal, 1e-9);
  EXPECT_NEAR(*item.Lookup("限值-耗煤量指标"), coal, 1e-9);

  CRTradeOffItem& given = Load(body + "DECLARE \"限值-耗煤量指标\" QC PREC 2; QC = 9.5;\n");
  Run(given);
  EXPECT_DOUBLE_EQ(given.CalcCoalClim(), 9.5);

  LoadStd(0, 10, "室外管网输送效率=0\n");
  CRTradeOffItem& noEff = Load(body);
  Run(noEff);
  EXPECT_EQ(noEff.CalcCoalClim(), 0.0);
}

// The saving rate against the base building takes s = 1 - r, or 0.5 when the standard's rate is 1.
TEST_F(TradeOffItem, saving_rate_against_the_base_uses_half_when_the_rate_is_1) {
  m_project.SetProject(2, 2);
  Figures(SSimRes::EnC, 40, 50);
  struct Case {
    const char* rate;
    double s;
  };
  for (const Case& c : {Case{"0.65", 0.35}, Case{"1", 0.5}}) {
    SCOPED_TRACE(c.rate);
    LoadStd(1, 7, std::string("节能率=") + c.rate + "\n");
    CRTradeOffItem& item = Load(kWithRef);
    item.m_bUseStoredResults = false;
    Run(item);
    double rate = 0;
    ASSERT_TRUE(item.GetEnSavingRate_Base(rate));
    EXPECT_NEAR(rate, 1 - 40 / (50 / c.s), 1e-12);
  }
}

// The reference item takes the trade-off item's air change (the item reads its own before its
// children are initialised), and the engine is handed it for the design building.
TEST_F(TradeOffItem, air_change_reaches_the_reference_item_and_the_engine) {
  LoadStd(1, 7);
  m_project.SetProject(1, 2);
  Figures(SSimRes::EnC, 40, 50);
  CRTradeOffItem& item = Load(std::string("AirChange = 0.7;\n") + kWithRef);
  ASSERT_TRUE(item.GetRefBudPtr());
  EXPECT_DOUBLE_EQ(item.GetAirChange(), 0.7);
  EXPECT_DOUBLE_EQ(item.GetRefBudItem()->GetAirChange(), 0.7);
  item.m_bUseStoredResults = false;
  Run(item);
  ASSERT_FALSE(m_engine.runs.empty());
  EXPECT_DOUBLE_EQ(m_engine.runs[0].airChange, 0.7); // residential design building: the item's
}

// Kind 33 (heating energy of dwellings), method 0 without a reference building: the reference dwelling
// worked out by hand from the heat index limit q, the heating days Z, the building area A and the
// working set's boiler efficiency limit and pump coefficient: heating = q·Z·0.024 / (ηb·0.92·2.9304),
// pump = Z·p·q·0.024, total = heating + pump; the dwelling record's reference copy takes them.
TEST_F(TradeOffItem, kind_33_reference_dwelling_by_hand) {
  LoadStd(0, 33);
  m_project.SetProject(1, 2);
  ScopedValue<double (*)(const SEBuilding&)> area{TestSettings().buildingArea,
                                                  [](const SEBuilding&) { return 1200.0; }};
  CRTradeOffItem& item =
      Load("DECLARE \"限值-耗热量指标\" QH PREC 2; QH = 14.65;\nDECLARE \"采暖期天数\" Z PREC 0; Z = 120.6;\n");
  ASSERT_TRUE(item.InitAttribs());
  ASSERT_NEAR(*item.Lookup("采暖期天数"), 120.6, 1e-12);
  double total = 0, heating = 0;
  ASSERT_TRUE(item.GetLimitValue(m_project.Building(), total, heating));
  const double q = 14.65, z = 120; // the days cut to a whole number
  const double etaB = m_project.WorkSet().m_dornOptions.HeatPara.HeatProvider.GetLimitOfBoilerEff(1200 * q * 1e-6);
  const double p = m_project.WorkSet().GetRefBudEHR();
  ASSERT_GT(etaB, 0.0);
  const double expHeating = q * z * 0.024 / (etaB * 0.92 * 2.9304);
  const double expPump = z * p * q * 0.024;
  EXPECT_NEAR(heating, expHeating, 1e-9);
  EXPECT_NEAR(total, expHeating + expPump, 1e-9);
  const CEnergyERes_Dwelling* ref = g_EnergyRes_Dwelling.RefBudERes();
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->m_iZ, 120);
  EXPECT_NEAR(ref->m_dHeDwelling, expHeating + expPump, 1e-9);
  EXPECT_DOUBLE_EQ(g_EnergyRes_Dwelling.m_dArea, 1200.0);

  // Without a heat index there is no reference dwelling (no figure made up).
  CRTradeOffItem& none = Load("DECLARE \"采暖期天数\" Z PREC 0; Z = 120;\n");
  ASSERT_TRUE(none.InitAttribs());
  total = heating = -7;
  EXPECT_FALSE(none.GetLimitValue(m_project.Building(), total, heating));
  EXPECT_EQ(total, -7);
}

// Kind 16: the stored results carry the cooling electricity index and its limit (types 23 and 123); the
// overview row judges them at 2 decimals, and its status joins the item's row. The item's own two
// figures are the heat and cooling indices (types 25 and 26, judged by the heat and cooling limits),
// never the cooling electricity index.
TEST_F(TradeOffItem, kind_16_cooling_electricity_index_row_joins_the_verdict) {
  LoadStd(0, 16);
  m_project.SetProject(1, 2);
  const std::string limits =
      "DECLARE \"限值-采暖耗热量指标\" LH PREC 2; LH = 100; DECLARE \"限值-空调耗冷量指标\" LC PREC 2; LC = 100;\n";
  struct Case {
    double qer, limit;
    Vesk::CheckStatus row, item;
    const char* value;
  };
  const Case cases[] = {
      {30, 35, Vesk::kCheckSatisfied, Vesk::kCheckSatisfied, "30.00"},
      {35.0, 35, Vesk::kCheckSatisfied, Vesk::kCheckSatisfied, "35.00"},
      // above the limit by full value, though equal at 2 decimals: the figure shows the decimal
      {35.004, 35, Vesk::kCheckFailed, Vesk::kCheckFailed, "35.004"},
      {40, 35, Vesk::kCheckFailed, Vesk::kCheckFailed, "40.00"},
      {40, 0, Vesk::kCheckUnknown, Vesk::kCheckUnknown, "未计算"}, // no limit in the results
      // An index the engine could not compute for missing data is stored as 0: not a pass.
      {0, 12.8, Vesk::kCheckUnknown, Vesk::kCheckUnknown, "未计算"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.qer << " against " << c.limit);
    m_engine.byKind[SEnergySimulator::kDesign] = {
        {SSimRes::qH, 16.0}, {SSimRes::qR, 20.0}, {SSimRes::qER, c.qer}, {SSimRes::qERL, c.limit}};
    CRTradeOffItem& item = Load(limits);
    item.m_bUseStoredResults = false;
    const Outcome o = Run(item);
    EXPECT_EQ(o.status, c.item) << o.out;
    ASSERT_EQ(o.rows.size(), 2u);
    EXPECT_EQ(o.rows[0].status, c.item);
    const std::string head = o.rows[0].value + "|" + o.rows[0].require;
    EXPECT_NE(head.find("16.00"), std::string::npos) << head;
    EXPECT_NE(head.find("20.00"), std::string::npos) << head;
    EXPECT_EQ(head.find("30.00"), std::string::npos) << head;
    EXPECT_EQ(o.rows[1].title, "权衡判断\\空调耗电量指标(kWh/㎡)");
    EXPECT_EQ(o.rows[1].value, c.value);
    EXPECT_EQ(o.rows[1].status, c.row);
  }
}

// The heating and cooling electricity kind (17) asks no cooling electricity limit of the engine, so
// its detail rows are advisory: an index stored as 0 (the engine could not compute it) reads "未计算"
// with no conclusion instead of "0.00" satisfied; the item's verdict then has no figure either.
TEST_F(TradeOffItem, advisory_rows_of_indices_stored_as_0_read_not_computed) {
  LoadStd(0, 17);
  m_project.SetProject(1, 2);
  const std::string limits =
      "DECLARE \"限值-采暖耗热量指标\" LH PREC 2; LH = 100; DECLARE \"限值-空调耗冷量指标\" LC PREC 2; LC = 100;\n"
      "DECLARE \"限值-采暖耗电量指标\" EH PREC 2; EH = 10; DECLARE \"限值-空调耗电量指标\" EC PREC 2; EC = 10;\n";
  struct Case {
    double qh, qhr, qer, qhqr, sum;
    Vesk::CheckStatus item;
    std::map<std::string, std::string> shown; // row name start -> value
  };
  const Case cases[] = {
      {16, 4, 3, 36, 7, Vesk::kCheckSatisfied,
       {{"空调耗电量指标", "3.00"}, {"采暖耗电量指标", "4.00"}, {"采暖空调耗冷量指标", "36.00"}, {"采暖耗热量指标", "16.00"}}},
      // No cooling days: the cooling electricity index unknown.
      {16, 4, 0, 36, 0, Vesk::kCheckUnknown, {{"空调耗电量指标", "未计算"}, {"采暖耗电量指标", "4.00"}}},
      // No heating temperature: every index built on the heating one unknown, and no verdict.
      {0, 0, 3, 0, 0, Vesk::kCheckUnknown,
       {{"采暖耗电量指标", "未计算"}, {"采暖空调耗冷量指标", "未计算"}, {"采暖耗热量指标", "未计算"}, {"空调耗电量指标", "3.00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "qH " << c.qh << " qER " << c.qer);
    m_engine.byKind[SEnergySimulator::kDesign] = {{SSimRes::qH, c.qh},  {SSimRes::qR, 20.0},  {SSimRes::qER, c.qer},
                                                  {SSimRes::qHR, c.qhr}, {SSimRes::qHqR, c.qhqr}, {SSimRes::qHRqER, c.sum}};
    CRTradeOffItem& item = Load(limits);
    item.m_bUseStoredResults = false;
    const Outcome o = Run(item);
    EXPECT_EQ(o.status, c.item) << o.out;
    for (const auto& [name, value] : c.shown) {
      const std::string title = "权衡判断\\" + name + "(";
      bool found = false;
      for (const auto& row : o.rows)
        if (row.title.rfind(title, 0) == 0) {
          found = true;
          EXPECT_EQ(row.value, value) << row.title;
          EXPECT_EQ(row.status, value == "未计算" ? Vesk::kCheckUnknown : Vesk::kCheckSatisfied) << row.title;
          EXPECT_EQ(row.result == "未计算", value == "未计算") << row.title << " " << row.result;
        }
      EXPECT_TRUE(found) << title;
    }
  }
}

// An energy kind that asks the engines for nothing (18) finds no engine: the command line says so and
// the row draws no verdict.
TEST_F(TradeOffItem, a_kind_without_result_types_says_no_engine) {
  LoadStd(1, 18);
  m_project.SetProject(2, 2);
  CRTradeOffItem& item = Load(kWithRef);
  item.m_bUseStoredResults = false;
  const Outcome o = Run(item);
  EXPECT_FALSE(o.evaluated);
  EXPECT_NE(o.out.find("没有加载合适的能耗分析引擎"), std::string::npos) << o.out;
  EXPECT_EQ(o.status, Vesk::kCheckUnknown);
}

// Deriving only (no energy): the callback is shown the reference building, a copy with a working set
// of its own that is current while the callback runs; afterwards the current working set is the one
// before and no engine has run.
TEST_F(TradeOffItem, deriving_without_computing_shows_the_reference_to_the_callback) {
  LoadStd(1, 7);
  m_project.SetProject(2, 2);
  CRTradeOffItem& item = Load(kWithRef);
  TWorkSet* before = GetCurWorkSetPtr();
  SEBuilding* seen = nullptr;
  TWorkSet* current = nullptr;
  ASSERT_TRUE(item.EvaluateRefAttrib(m_project.Building(), false, false, [&](SEBuilding& ref) {
    seen = &ref;
    current = GetCurWorkSetPtr();
  }));
  EXPECT_NE(seen, nullptr);
  EXPECT_NE(seen, &m_project.Building());
  EXPECT_NE(current, before);
  EXPECT_EQ(GetCurWorkSetPtr(), before);
  EXPECT_TRUE(m_engine.runs.empty());
}

// The design building's evaluation alone (the energy commands call it between runs) gives the
// figures this run computed: a second figure the kind or the run does not give is not computed (0,
// read "未计算" / "－"), never the figure an earlier evaluation left in the item.
TEST_F(TradeOffItem, design_evaluation_leaves_no_earlier_second_figure) {
  struct Case {
    int kind;
    std::map<SSimRes::Type, double> figures; // what the design run gives
    double ed1, ed2;
  };
  const Case cases[] = {
      {7, {{SSimRes::EnC, 40}}, 40, 0},                       // one figure only
      {13, {{SSimRes::qH, 30}}, 30, 0},                       // the cooling index not computed
      {13, {{SSimRes::qH, 30}, {SSimRes::qR, 20}}, 30, 20},   // both computed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.figures.size() << " figures");
    LoadStd(1, c.kind);
    m_project.SetProject(2, 2);
    m_engine.byKind.clear();
    m_engine.byKind[SEnergySimulator::kDesign] = c.figures;
    CRTradeOffItem& item = Load(kWithRef);
    item.m_bUseStoredResults = false;
    item.SetFigures(11, 12, 77, 22); // an earlier evaluation's
    AdsOutCapture out;
    ASSERT_TRUE(item.EvaluateDesignAttrib(m_project.Building())) << out.Text();
    EXPECT_DOUBLE_EQ(item.GetEd1(), c.ed1);
    EXPECT_DOUBLE_EQ(item.GetEd2(), c.ed2);
  }
}
