// TradeOffItemBranchesTest.cpp - the trade-off item's limits of the electricity and energy kinds taken
// from the city's degree days, the extra check of the annual electricity limit, the engine lookup on
// its own (GetCurEnergySimulator) and the branches of the energy-consumption label mode.
//
// Oracle: the test city has degree days on the points of the guideline tables, whose figures are
// written here (HDD18 1800 gives the heat index 18.3 W/m² and the annual heating electricity 33.4
// kWh/m²; CDD26 150 gives the cooling index 25.8 W/m² and the annual cooling electricity 23.0 kWh/m²);
// the limits and verdicts are worked out from them in the test.
#include "TradeOffItemFixture.h"

#include "rules/items/CRTradeOffItem.h"

#include "base/StrFormat.h"
#include "settings/CEGlobalSetting.h"

#include <filesystem>
#include <string>

namespace {

using TradeOffBranches = TradeOffItemFixture;

constexpr double kQh = 18.3, kEh = 33.4, kQc = 25.8, kEc = 23.0;

// The project's city gets the degree days of the oracle.
void GiveCityDegreeDays(CEngineTestProject& project) {
  CQxcsItemEx& city = project.Env().GetQXCS();
  city.m_sHDD18 = "1800";
  city.m_sCDD26 = "150";
}

std::string Declare(const char* key, const char* brief, const char* value) {
  return StrFormat("DECLARE \"%s\" %s PREC 2; %s = %s;\n", key, brief, brief, value);
}

} // namespace

// Method 0 without a reference building, residential project: the kinds 4, 5, 7, 8 and 9 take their
// limits from the city's six values; the annual cooling (heating) electricity limit given by the rule
// file replaces the city's when it is above -1. Other kinds (6) leave both limits; both limits stay
// mandatory.
TEST_F(TradeOffBranches, limits_of_the_electricity_and_energy_kinds_come_from_the_city) {
  m_project.SetProject(1, 3);
  GiveCityDegreeDays(m_project);
  struct Case {
    int kind;
    const char* cool; // "限值-空调年耗电量", null: not declared
    const char* heat; // "限值-采暖年耗电量"
    double lim1, lim2;
  };
  const double kUntouched = -7;
  const Case cases[] = {
      {4, nullptr, nullptr, kEc + kEh, kUntouched},
      {4, "30", nullptr, 30 + kEh, kUntouched},
      {4, nullptr, "40", kEc + 40, kUntouched},
      {4, "30", "40", 70, kUntouched},
      {4, "-1", "-1", kEc + kEh, kUntouched}, // not above -1: the city's
      {5, nullptr, nullptr, kEc, kUntouched},
      {5, "30", "40", 30, kUntouched},
      {7, "30", "40", kQh, kQc}, // the index limits, never the annual ones
      {8, nullptr, nullptr, kQc, kUntouched},
      {9, nullptr, nullptr, kQh, kUntouched},
      {6, "30", "40", kUntouched, kUntouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " cool " << (c.cool ? c.cool : "-") << " heat "
                                    << (c.heat ? c.heat : "-"));
    LoadStd(0, c.kind);
    std::string body;
    if (c.cool)
      body += Declare("限值-空调年耗电量", "LC", c.cool);
    if (c.heat)
      body += Declare("限值-采暖年耗电量", "LH", c.heat);
    CRTradeOffItem& item = Load(body);
    ASSERT_TRUE(item.InitAttribs());
    double lim1 = kUntouched, lim2 = kUntouched;
    ASSERT_TRUE(item.GetLimitValue(m_project.Building(), lim1, lim2));
    EXPECT_NEAR(lim1, c.lim1, 1e-9);
    EXPECT_NEAR(lim2, c.lim2, 1e-9);
    EXPECT_TRUE(item.IsLimit1Mandatory());
    EXPECT_TRUE(item.IsLimit2Mandatory());
  }
}

// A city without degree days has no electricity limits: false, the limits untouched, and the
// evaluation draws no verdict ("未计算", -2) even with annual limits given by the rule file.
TEST_F(TradeOffBranches, a_city_without_degree_days_gives_no_limit) {
  m_project.SetProject(1, 3);
  for (int kind : {4, 5, 7, 8, 9}) {
    SCOPED_TRACE(kind);
    LoadStd(0, kind);
    CRTradeOffItem& item = Load(Declare("限值-空调年耗电量", "LC", "30") + Declare("限值-采暖年耗电量", "LH", "40"));
    ASSERT_TRUE(item.InitAttribs());
    double lim1 = -7, lim2 = -7;
    EXPECT_FALSE(item.GetLimitValue(m_project.Building(), lim1, lim2));
    EXPECT_EQ(lim1, -7);
    EXPECT_EQ(lim2, -7);
  }
  m_engine.byKind[SEnergySimulator::kDesign] = {{SSimRes::ElC, 50}, {SSimRes::ElC_C, 20}, {SSimRes::ElC_H, 30}};
  LoadStd(0, 4);
  CRTradeOffItem& item = Load("");
  item.m_bUseStoredResults = false;
  const Outcome o = Run(item);
  EXPECT_FALSE(o.evaluated);
  EXPECT_EQ(o.status, Vesk::kCheckUnknown);
  ASSERT_EQ(o.rows.size(), 1u) << o.out; // no overview row without a limit
  EXPECT_EQ(o.rows[0].value, "Ed=50.00; El=无");
  EXPECT_EQ(o.rows[0].result, "未计算");
}

// Kind 4 evaluated against the city: Ed1 (annual heating and cooling electricity) against Ec + Eh at
// the item's precision; the overview lists the annual cooling and heating electricity against the
// city's (or the rule file's) annual limits, advisory.
TEST_F(TradeOffBranches, kind_4_is_judged_against_the_city_limits) {
  m_project.SetProject(1, 3);
  GiveCityDegreeDays(m_project);
  LoadStd(0, 4);
  struct Case {
    double design;
    const char* cool;
    Vesk::CheckStatus status;
    const char* value;
    const char* coolRequire;
  };
  const Case cases[] = {
      {50, nullptr, Vesk::kCheckSatisfied, "Ed=50.00; El=56.4", "宜≤23.00"},
      // above the limit by full value, though equal at 2 decimals
      {56.404, nullptr, Vesk::kCheckFailed, "Ed=56.404; El=56.4", "宜≤23.00"},
      {56.42, nullptr, Vesk::kCheckFailed, "Ed=56.42; El=56.4", "宜≤23.00"},
      {60, "30", Vesk::kCheckSatisfied, "Ed=60.00; El=63.4", "宜≤30.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design);
    m_engine.byKind[SEnergySimulator::kDesign] = {{SSimRes::ElC, c.design}, {SSimRes::ElC_C, 20}, {SSimRes::ElC_H, 30}};
    CRTradeOffItem& item = Load(c.cool ? Declare("限值-空调年耗电量", "LC", c.cool) : "");
    item.m_bUseStoredResults = false;
    const Outcome o = Run(item);
    EXPECT_TRUE(o.evaluated) << o.out;
    EXPECT_EQ(o.status, c.status);
    ASSERT_EQ(o.rows.size(), 3u);
    EXPECT_EQ(o.rows[0].value, c.value);
    EXPECT_EQ(o.rows[1].title, "权衡判断\\空调耗电量(kWh/㎡)");
    EXPECT_EQ(o.rows[1].value, "20.00");
    EXPECT_EQ(o.rows[1].require, c.coolRequire);
    EXPECT_EQ(o.rows[2].title, "权衡判断\\采暖耗电量(kWh/㎡)");
    EXPECT_EQ(o.rows[2].require, StrFormat("宜≤%.2f", kEh));
  }
}

// "附加检查限值" (rounded half away from zero, not 0) adds a row: Ed1 against the sum of the annual
// cooling and heating electricity limits at 2 decimals, whose status joins the item's. Here the item
// judges against a reference building (method 1), so the extra row alone can fail the design.
TEST_F(TradeOffBranches, extra_check_limit_row_judges_ed1_against_the_annual_limits) {
  m_project.SetProject(1, 3);
  GiveCityDegreeDays(m_project);
  LoadStd(1, 4);
  struct Case {
    const char* flag;
    const char* cool;
    double design;
    Vesk::CheckStatus extra; // kCheckNotNeeded: no extra row
    Vesk::CheckStatus item;
    const char* require;
  };
  const Case cases[] = {
      {"1", nullptr, 50, Vesk::kCheckSatisfied, Vesk::kCheckSatisfied, "≤56.40"},
      {"1", nullptr, 56.4, Vesk::kCheckSatisfied, Vesk::kCheckSatisfied, "≤56.40"},
      {"1", nullptr, 56.404, Vesk::kCheckFailed, Vesk::kCheckFailed, "≤56.40"}, // full value: above
      {"1", nullptr, 58, Vesk::kCheckFailed, Vesk::kCheckFailed, "≤56.40"}, // the reference (70) alone passes it
      {"1", "30", 58, Vesk::kCheckSatisfied, Vesk::kCheckSatisfied, "≤63.40"},
      {"0.5", nullptr, 58, Vesk::kCheckFailed, Vesk::kCheckFailed, "≤56.40"},
      {"-0.6", nullptr, 58, Vesk::kCheckFailed, Vesk::kCheckFailed, "≤56.40"},
      {"0.4", nullptr, 58, Vesk::kCheckNotNeeded, Vesk::kCheckSatisfied, ""},
      {"0", nullptr, 58, Vesk::kCheckNotNeeded, Vesk::kCheckSatisfied, ""},
      {nullptr, nullptr, 58, Vesk::kCheckNotNeeded, Vesk::kCheckSatisfied, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.flag ? c.flag : "-") << " " << c.design);
    for (SSimRes::Type t : {SSimRes::ElC, SSimRes::ElC_C, SSimRes::ElC_H})
      m_engine.byKind[SEnergySimulator::kDesign][t] = t == SSimRes::ElC ? c.design : 20;
    m_engine.byKind[SEnergySimulator::kReference] = {{SSimRes::ElC, 70}, {SSimRes::ElC_C, 30}, {SSimRes::ElC_H, 40}};
    std::string body = kWithRef;
    if (c.flag)
      body += StrFormat("DECLARE \"附加检查限值\" X PREC 1; X = %s;\n", c.flag);
    if (c.cool)
      body += Declare("限值-空调年耗电量", "LC", c.cool);
    CRTradeOffItem& item = Load(body);
    item.m_bUseStoredResults = false;
    const Outcome o = Run(item);
    EXPECT_TRUE(o.evaluated) << o.out;
    EXPECT_EQ(o.status, c.item);
    ASSERT_GE(o.rows.size(), 1u);
    EXPECT_EQ(o.rows[0].status, c.item); // the item's row carries the joined status
    const Row& last = o.rows.back();
    if (c.extra == Vesk::kCheckNotNeeded) {
      EXPECT_EQ(last.title.find("(限值)"), std::string::npos);
      continue;
    }
    EXPECT_EQ(last.title, "权衡判断\\采暖空调耗电量(限值)");
    // A failing figure shows the decimals that tell it from the limit.
    EXPECT_EQ(last.value, c.extra == Vesk::kCheckFailed && c.design == 56.404 ? std::string("56.404") : StrFormat("%.2f", c.design));
    EXPECT_EQ(last.require, c.require);
    EXPECT_EQ(last.status, c.extra);
    EXPECT_EQ(last.result, c.extra == Vesk::kCheckSatisfied ? "满足" : "不满足");
  }
}

// The extra row draws no verdict without its figures: a city without degree days (and no annual
// limits in the rule file), or a design figure that was not computed this time (a failed run, with
// the stored results of an earlier run still on disk).
TEST_F(TradeOffBranches, extra_check_limit_row_without_figures_draws_no_verdict) {
  m_project.SetProject(1, 3);
  LoadStd(1, 4);
  m_engine.byKind[SEnergySimulator::kDesign] = {{SSimRes::ElC, 50}, {SSimRes::ElC_C, 20}, {SSimRes::ElC_H, 30}};
  m_engine.byKind[SEnergySimulator::kReference] = {{SSimRes::ElC, 70}, {SSimRes::ElC_C, 30}, {SSimRes::ElC_H, 40}};
  const std::string body = std::string(kWithRef) + "DECLARE \"附加检查限值\" X PREC 0; X = 1;\n";
  {
    SCOPED_TRACE("no city limits");
    CRTradeOffItem& item = Load(body);
    item.m_bUseStoredResults = false;
    const Outcome o = Run(item);
    EXPECT_TRUE(o.evaluated) << o.out;
    EXPECT_EQ(o.status, Vesk::kCheckUnknown);
    const Row& last = o.rows.back();
    EXPECT_EQ(last.title, "权衡判断\\采暖空调耗电量(限值)");
    EXPECT_EQ(last.status, Vesk::kCheckUnknown);
    EXPECT_EQ(last.result, "未计算");
    EXPECT_EQ(last.require, ""); // no limit to show
  }
  {
    SCOPED_TRACE("design figure not computed");
    GiveCityDegreeDays(m_project);
    CRTradeOffItem& item = Load(body);
    item.m_bUseStoredResults = false;
    ASSERT_EQ(Run(item).status, Vesk::kCheckSatisfied); // results of both buildings stored
    m_engine.failRun = true;
    const Outcome o = Run(item);
    m_engine.failRun = false;
    EXPECT_FALSE(o.evaluated);
    EXPECT_EQ(item.GetEd1(), 0.0);
    EXPECT_EQ(o.status, Vesk::kCheckUnknown);
    ASSERT_GE(o.rows.size(), 2u);
    const Row& last = o.rows.back();
    EXPECT_EQ(last.title, "权衡判断\\采暖空调耗电量(限值)");
    EXPECT_EQ(last.value, "未计算");
    EXPECT_EQ(last.status, Vesk::kCheckUnknown);
    EXPECT_EQ(last.result, "未计算");
  }
}

// GetCurEnergySimulator: null without a building, without its working set or without an engine;
// otherwise the engine of the kind, with the building given and the stored results of the building
// kind loaded: design with the flag, else the reference kind of the method (base for method 2,
// reference for the others - never a kind left from an earlier use).
TEST_F(TradeOffBranches, current_energy_simulator_loads_the_results_of_the_kind_asked) {
  m_project.SetProject(2, 3);
  Figures(SSimRes::EnC, 40, 50);
  m_engine.byKind[SEnergySimulator::kBase][SSimRes::EnC] = 90;
  // Runs that store the design's, the reference's and the base building's results.
  for (int method : {1, 2}) {
    LoadStd(method, 7);
    CRTradeOffItem& item = Load(kWithRef);
    item.m_bUseStoredResults = false;
    ASSERT_TRUE(Run(item).evaluated);
  }
  SEBuilding& building = m_project.Building();
  EXPECT_EQ(GetCurEnergySimulator(nullptr, 1), nullptr);

  struct Case {
    int method, design, kind;
    double figure;
  };
  const Case cases[] = {
      {1, 1, SEnergySimulator::kDesign, 40},    {1, 0, SEnergySimulator::kReference, 50},
      {2, 1, SEnergySimulator::kDesign, 40},    {2, 0, SEnergySimulator::kBase, 90},
      {0, 0, SEnergySimulator::kReference, 50}, {3, 0, SEnergySimulator::kReference, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " design " << c.design);
    LoadStd(c.method, 7);
    m_engine.m_iBldgKind = SEnergySimulator::kBase; // left by an earlier use
    m_engine.m_Results.clear();
    SEnergySimulator* sim = GetCurEnergySimulator(&building, c.design);
    ASSERT_EQ(sim, &m_engine);
    EXPECT_EQ(sim->GetBuilding(), &building);
    EXPECT_EQ(sim->m_iBldgKind, c.kind);
    ASSERT_TRUE(sim->m_Results.Has(SSimRes::EnC));
    EXPECT_DOUBLE_EQ(sim->m_Results.GetResult(SSimRes::EnC), c.figure);
    sim->SetBuilding(nullptr);
  }
}
