// RptEnergyDataTest.cpp - the run object of the review forms over the engine double: the trade-off
// item it binds, the stored results of the design and the comparison building, the "总" names, the
// base building's division, the missing engine or results, the item conclusions and the reference
// building built once.
#include "forms/CRptEnergyData.h"

#include "core/rules/TradeOffItemFixture.h"
#include "core/CoreTestContext.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRRefBuildingItem.h"
#include "rules/items/CRTradeOffItem.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RptEnergyDataTest : public TradeOffItemFixture {
protected:
  // The standard (evaluation method, kind 7 with "节能率" when given) and stored results: the design
  // file and the comparison building's file (reference or base).
  void Store(int method, const std::string& rate, double design, double comparison, int compKind) {
    LoadStd(method, 7, rate.empty() ? "" : "节能率=" + rate + "\n");
    m_project.SetProject(2, 2);
    SSimResTypeSet req;
    ASSERT_TRUE(SEnSimulators::GetEnSimReqRes(7, req));
    CEngineBuildingScope scope(m_engine);
    m_engine.SetBuilding(&m_project.Building());
    for (auto [kind, value] : {std::pair<int, double>{SEnergySimulator::kDesign, design},
                               std::pair<int, double>{compKind, comparison}}) {
      m_engine.m_iBldgKind = kind;
      m_engine.m_Results.clear();
      m_engine.m_Results.AddResults(req);
      m_engine.SetResult(SSimRes::EnC, value);
      m_engine.SetResult(SSimRes::EnC_C, value / 4);
      std::string error;
      ASSERT_TRUE(m_engine.SaveResult(&error)) << error;
    }
    m_engine.m_Results.clear();
  }
  static bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

} // namespace

TEST_F(RptEnergyDataTest, the_later_trade_off_item_and_its_reference_item_are_bound) {
  Store(1, "", 40, 50, SEnergySimulator::kReference);
  CRTradeOffItem& first = Load(kWithRef);
  CRTradeOffItem& second = Load(kWithRef);
  ASSERT_NE(&first, &second);
  AdsOutCapture out;
  CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
  EXPECT_EQ(data.GetTradeOffItem(), &second);
  EXPECT_NE(data.GetRefItem(), nullptr);
  EXPECT_EQ(data.GetRefItem(), static_cast<CReportItem*>(second.GetRefBudItem()));
  EXPECT_EQ(data.GetWorkSet(), &m_project.WorkSet());
  EXPECT_EQ(data.GetEngine(), &m_engine);
  EXPECT_EQ(m_engine.GetBuilding(), nullptr); // the engine is left as it was
  EXPECT_TRUE(m_engine.runs.empty());         // nothing is calculated
  EXPECT_EQ(out.Text(), "");
}

TEST_F(RptEnergyDataTest, design_and_comparison_results_by_the_evaluation_method) {
  struct Case {
    int method;
    int compKind;
  };
  for (const Case c : {Case{1, SEnergySimulator::kReference}, Case{2, SEnergySimulator::kBase}}) {
    SCOPED_TRACE(c.method);
    Store(c.method, "", 40, 50, c.compKind);
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    double v = 0;
    ASSERT_TRUE(data.FindDesignResult("耗冷耗热量", v));
    EXPECT_EQ(v, 40);
    ASSERT_TRUE(data.FindRefResult("耗冷耗热量", v));
    EXPECT_EQ(v, 50);
    ASSERT_TRUE(data.FindRefResult("耗冷量", v));
    EXPECT_EQ(v, 12.5);
    EXPECT_FALSE(data.FindRefResult("无此结果", v));
    std::string text;
    ASSERT_TRUE(data.FormatRefResult("耗冷量", text));
    EXPECT_EQ(text, "12.50");
    ASSERT_TRUE(data.FormatDesignResultByType(SSimRes::EnC_C, text));
    EXPECT_EQ(text, "10.00");
    EXPECT_FALSE(data.FormatDesignResultByType(SSimRes::ElCF, text));
    // Without a trade-off item the kind's own name is a result name too.
    ASSERT_TRUE(data.GetEnergyValue("耗冷耗热量", 0, v));
    EXPECT_EQ(v, 40);
    ASSERT_TRUE(data.GetEnergyValue("耗冷耗热量", 1, v));
    EXPECT_EQ(v, 50);
  }
}

TEST_F(RptEnergyDataTest, total_names_multiply_by_the_building_area_and_find_nothing_at_area_0) {
  Store(1, "", 40, 50, SEnergySimulator::kReference);
  // The area the model works out for the building.
  TestSettings().buildingArea = [](const SEBuilding&) { return 200.0; };
  {
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    double v = 0;
    ASSERT_TRUE(data.FindDesignResult("总耗冷量", v));
    EXPECT_EQ(v, 2000);
    ASSERT_TRUE(data.FindRefResult("总耗冷耗热量", v));
    EXPECT_EQ(v, 10000);
  }
  TestSettings().buildingArea = [](const SEBuilding&) { return 0.0; };
  CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
  double v = -1;
  EXPECT_FALSE(data.FindDesignResult("总耗冷量", v));
  EXPECT_FALSE(data.FindRefResult("总耗冷耗热量", v));
  EXPECT_EQ(v, -1);
}

TEST_F(RptEnergyDataTest, base_values_divide_by_the_saving_rate_and_a_zero_rate_gives_none) {
  Store(2, "0.65", 40, 52, SEnergySimulator::kBase);
  CRTradeOffItem& item = Load(kWithRef);
  item.SetFigures(40, 52, 0, 0);
  {
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    double v = 0;
    ASSERT_TRUE(data.FindBaseResult("耗冷耗热量", v));
    EXPECT_DOUBLE_EQ(v, 52 / 0.65);
    std::string text;
    ASSERT_TRUE(data.FormatBaseResult("耗冷量", text));
    EXPECT_EQ(text, "20.00"); // 13 / 0.65
    // The kind's own name takes the trade-off item's figures.
    ASSERT_TRUE(data.GetEnergyValue("耗冷耗热量", 2, v));
    EXPECT_DOUBLE_EQ(v, 52 / 0.65);
    ASSERT_TRUE(data.GetEnergyValue("耗冷耗热量", 0, v));
    EXPECT_EQ(v, 40);
    ASSERT_TRUE(data.GetEnergyValue("耗冷量", 2, v));
    EXPECT_DOUBLE_EQ(v, 13 / 0.65);
  }
  for (const char* rate : {"0", "0.000001"}) {
    SCOPED_TRACE(rate);
    LoadStd(2, 7, std::string("节能率=") + rate + "\n");
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    double v = -1;
    std::string text = "x";
    EXPECT_FALSE(data.FindBaseResult("耗冷耗热量", v));
    EXPECT_FALSE(data.FormatBaseResult("耗冷量", text));
    EXPECT_FALSE(data.GetEnergyValue("耗冷耗热量", 2, v));
    EXPECT_FALSE(data.GetEnergyValue("耗冷量", 2, v));
    EXPECT_EQ(v, -1);
    EXPECT_EQ(text, "x");
    // Design and comparison values do not divide.
    EXPECT_TRUE(data.GetEnergyValue("耗冷耗热量", 1, v));
    EXPECT_EQ(v, 52);
  }
}

TEST_F(RptEnergyDataTest, kind_13_names_its_two_figures_from_the_trade_off_item) {
  LoadStd(1, 13);
  CRTradeOffItem& item = Load(kWithRef);
  item.SetFigures(11, 12, 21, 22);
  AdsOutCapture out;
  CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
  double v = 0;
  const struct {
    const char* name;
    int which;
    double want;
  } cases[] = {{"采暖耗热量指标", 0, 11}, {"采暖耗热量指标", 1, 12}, {"采暖耗热量指标", 2, 12},
               {"空调耗冷量指标", 0, 21}, {"空调耗冷量指标", 1, 22}, {"耗热量耗冷量指标", 0, 11},
               {"耗热量耗冷量指标", 1, 12}, {"耗热量耗冷量指标", 2, 24}}; // 12 / 0.5
  for (const auto& c : cases) {
    ASSERT_TRUE(data.GetEnergyValue(c.name, c.which, v)) << c.name << c.which;
    EXPECT_DOUBLE_EQ(v, c.want) << c.name << c.which;
  }
}

// The message of a result set that could not be read is said once for both sets, on a line of its
// own: the report's next progress line (" 正在输出...") must not run into it.
TEST_F(RptEnergyDataTest, missing_results_or_engine_give_empty_lists_and_one_message_line) {
  const auto saidOnce = [](const std::string& text, const char* message) {
    EXPECT_EQ(Count(text, message), 1) << text;
    EXPECT_EQ(text, std::string(message) + "\n");
  };
  LoadStd(1, 7);
  // Figures an earlier run left in the engine are no results of this project.
  SSimResTypeSet req;
  ASSERT_TRUE(SEnSimulators::GetEnSimReqRes(7, req));
  m_engine.m_Results.AddResults(req);
  m_engine.SetResult(SSimRes::EnC, 99);
  {
    AdsOutCapture out;
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    EXPECT_TRUE(data.DesignTypes().empty());
    EXPECT_TRUE(data.RefTypes().empty());
    double v = 0;
    EXPECT_FALSE(data.FindDesignResult("耗冷耗热量", v));
    saidOnce(out.Text(), CRptEnergyData::kNoResultMessage);
  }
  m_engine.Unregister();
  {
    AdsOutCapture out;
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    EXPECT_TRUE(data.DesignTypes().empty());
    EXPECT_TRUE(data.RefTypes().empty());
    EXPECT_EQ(data.GetEngine(), nullptr);
    saidOnce(out.Text(), CRptEnergyData::kNoEngineMessage);
  }
  // A kind that asks for no results has no engine either.
  m_engine.Register();
  LoadStd(1, 18);
  AdsOutCapture out;
  CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
  saidOnce(out.Text(), CRptEnergyData::kNoEngineMessage);
}

TEST_F(RptEnergyDataTest, item_conclusions_rule_attributes_and_the_reference_building_built_once) {
  Store(1, "", 40, 50, SEnergySimulator::kReference);
  LoadItems("ITEM A \"通过项\" { DECLARE \"面积X\" X; X = 5; VALIDATE { REQ = 2; VALUE = 1; } }\n"
            "ITEM B \"不通过项\" { VALIDATE { REQ = 2; VALUE = 0; } }\n"
            "ITEM C \"无要求项\" { }\n");
  CRTradeOffItem& item = Load(kWithRef);
  CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
  for (const char* key : {"通过项", "不通过项", "无要求项"}) {
    SCOPED_TRACE(key);
    CReportItem* ruleItem = CReportRule::g_pCurRule->GetItemByChsKey(key);
    ASSERT_NE(ruleItem, nullptr);
    const int status = ruleItem->Validate(&m_project.Building());
    bool passed = false;
    const bool known = data.GetItemConclusion(key, passed);
    EXPECT_EQ(known, status != -1 && status != -2) << status;
    if (known) {
      EXPECT_EQ(passed, status == 1) << status;
    }
  }
  bool passed = true;
  EXPECT_TRUE(data.GetItemConclusion("通过项", passed));
  EXPECT_TRUE(passed);
  EXPECT_FALSE(data.GetItemConclusion("没有的项", passed));
  // The declared attribute, by whichever key the rule files it under.
  std::string key = "X";
  const CRItemAttrib* attrib = CReportRule::g_pCurRule->Find1stAttribByKey(key.c_str());
  if (!attrib) {
    key = "面积X";
    attrib = CReportRule::g_pCurRule->Find1stAttribByKey(key.c_str());
  }
  ASSERT_NE(attrib, nullptr);
  std::string text, want;
  ASSERT_TRUE(data.GetRuleAttrValue(key, text));
  attrib->GetValueStr(want);
  EXPECT_EQ(text, want);
  EXPECT_FALSE(data.GetRuleAttrValue("没有的键", text));
  CRptEnergyData noRule(&m_project.Building(), nullptr);
  EXPECT_FALSE(noRule.GetItemConclusion("通过项", passed));
  EXPECT_FALSE(noRule.GetRuleAttrValue("X", text));
  EXPECT_EQ(noRule.GetTradeOffItem(), nullptr);

  // The reference building: made on first need, then kept.
  EXPECT_EQ(data.GetRefBuilding(), nullptr);
  EXPECT_FALSE(data.EnsureRefBuilding(nullptr));
  ASSERT_TRUE(data.EnsureRefBuilding(&item));
  SEBuilding* ref = data.GetRefBuilding();
  ASSERT_NE(ref, nullptr);
  EXPECT_NE(ref, &m_project.Building());
  EXPECT_NE(ref->GetWorkSet(), &m_project.WorkSet());
  ASSERT_TRUE(data.EnsureRefBuilding(&item));
  EXPECT_EQ(data.GetRefBuilding(), ref);
}
