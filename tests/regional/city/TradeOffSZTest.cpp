// TradeOffSZTest.cpp - the trade-off section of the Shenzhen book: the saving rate by method, keys
// with other dashes, the comparison of a building never computed, and the check boxes of the
// calculation method read back from the saved book.
#include "city/CBudProp.h"
#include "city/CEnergyReportSZ.h"
#include "city/CTradReportSZ.h"

#include "../../platform/office/OfficeTestSupport.h"
#include "core/rules/ItemTestUtil.h"

#include "app/CurWorkSet.h"
#include "model/SEBuilding.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRRefBuildingItem.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "writer/CWordTable.h"

#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

class TradeOffSZCFigures : public SEBuilding {
public:
  explicit TradeOffSZCFigures(std::map<std::string, double> figures) : m_figures(std::move(figures)) {}
  int CalAttrib(const std::string& key, double& value) override {
    const auto it = m_figures.find(key);
    if (it == m_figures.end())
      return -1;
    value = it->second;
    return 1;
  }

private:
  std::map<std::string, double> m_figures;
};

} // namespace

TEST(TradeOffSZ, saving_rate_by_method_and_standard_rate) {
  const struct {
    double a, b;
    int method;
    double rate;
    bool ok;
    double r;
  } cases[] = {
      {40, 50, 2, 0.5, true, 0.2},  // 1 − 40 / 50
      {40, 50, 0, 0.5, true, 0.6},  // 1 − 40 / (50 / 0.5)
      {40, 50, 1, 0.5, true, 0.6},  {40, 50, 0, 1.0, true, 0.6}, // e below 0.001: 0.5
      {40, 50, 0, 0.65, true, 0.72}, {40, 50, 3, 0.5, true, 0.0}, // unknown method: 0
      {0.0005, 50, 2, 0.5, false, 0.0}, {40, 0.0, 2, 0.5, false, 0.0},
  };
  for (const auto& c : cases) {
    double r = -1.0;
    EXPECT_EQ(CalcSavingRateSZ(c.a, c.b, c.method, c.rate, r), c.ok) << c.a << " " << c.b << " " << c.method;
    EXPECT_NEAR(r, c.r, 1e-12) << c.a << " " << c.b << " " << c.method << " " << c.rate;
  }
}

TEST(TradeOffSZ, keys_with_other_dashes_read_as_the_plain_dash) {
  TradeOffSZCFigures building({{"外墙-K", 0.85}});
  CBudProp prop(&building, nullptr);
  for (const char* key : {"外墙-K", "外墙_K", "外墙—K", "外墙－K"}) {
    std::string out;
    EXPECT_TRUE(prop.GetValue(key, out)) << key;
    EXPECT_EQ(out, "0.85") << key;
  }
  std::string out;
  EXPECT_FALSE(prop.GetValue("不存在的键", out));
  EXPECT_EQ(out, "-");
  // Without a trade-off item there is no energy value and no reference building.
  EXPECT_FALSE(prop.GetEnergyText("空调耗电量", out, false));
  EXPECT_FALSE(prop.EnsureRefBuilding(nullptr));
}

TEST(TradeOffSZ, a_building_never_computed_or_missing_values_is_unknown_and_its_rate_not_computed) {
  const struct {
    const char *design, *reference;
    SZVerdict verdict;
    const char* rate;
  } cases[] = {
      {"未计算", "50.00", SZVerdict::kUnknown, "未计算"},
      {"40.00", "未计算", SZVerdict::kUnknown, "未计算"},
      {"-", "50.00", SZVerdict::kUnknown, "未计算"},
      // No standard loaded: method 0 with the saving rate 0.5, 1 − 40 / (50 / 0.5) = 0.6, printed
      // as a percentage.
      {"40.00", "50.00", SZVerdict::kPass, "60.00%"},
      {"50.00", "50.00", SZVerdict::kPass, nullptr},
      {"50.0004", "50.00", SZVerdict::kFail, nullptr}, // above by full value, though equal at 3 decimals
      {"50.002", "50.00", SZVerdict::kFail, nullptr},
  };
  ASSERT_EQ(CVesStdSetting::g_stdSet.GetEvalMethod(), 0);
  ASSERT_DOUBLE_EQ(CVesStdSetting::g_stdSet.GetEnergySavingRate(), 0.5);
  for (const auto& c : cases) {
    EXPECT_EQ(CTradReportSZ::Compare(c.design, c.reference), c.verdict) << c.design << " " << c.reference;
    if (c.rate) {
      EXPECT_EQ(CTradReportSZ::RateText(c.design, c.reference), c.rate) << c.design;
    }
  }
}

// The values of the trade-off item's attributes and of its reference item's: an attribute declared
// to be assigned (state 3) whose check is "≤" (comparison 6) stands for its limit, any other for its
// value; a given value (state 4) is written with 2 decimals, the others with their own. A reference
// window-wall ratio above the design ratio is printed as the design ratio.
TEST(TradeOffSZ, attribute_numbers_by_state_and_comparison_and_ratios_capped_by_the_design) {
  CReportRuleScope scope; // a fresh current rule set, deleted at the end
  ASSERT_EQ(LoadItems("ITEM TradeOff \"权衡判断\" {\n"
                      "  DECLARE \"屋顶K\" RK;\n"
                      "  ITEM RefBuilding \"参照建筑\" {\n"
                      "    DECLARE \"外墙K\" WK;\n"
                      "    DECLARE \"窗墙比-东向\" RE; ATTRIB RE { LIMIT = 0.30; }\n"
                      "  }\n"
                      "}\n"),
            "");
  TradeOffSZCFigures building({{"外墙K", 1.1}, {"屋顶K", 0.7}, {"窗墙比-东向", 0.25}});
  CBudProp prop(&building, CReportRule::g_pCurRule);
  ASSERT_NE(prop.TradeOffItem(), nullptr);
  CRItemAttrib* roof = prop.TradeOffItem()->FindAttribByKey("屋顶K");
  ASSERT_NE(roof, nullptr);
  ASSERT_NE(prop.TradeOffItem()->GetRefBudItem(), nullptr);
  CRItemAttrib* wall = prop.TradeOffItem()->GetRefBudItem()->FindAttribByKey("外墙K");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->m_state, CRItemAttrib::kToAssign) << "declared without AS";

  const struct {
    int state, compare, prec;
    const char* text;
  } cases[] = {
      {CRItemAttrib::kToAssign, 6, 3, "0.650"}, // the limit
      {CRItemAttrib::kToAssign, 0, 3, "0.500"}, // no check: the value
      {CRItemAttrib::kToAssign, 5, 3, "0.500"}, // "<" is no "≤"
      {CRItemAttrib::kComputed, 6, 3, "0.500"},
      {CRItemAttrib::kGiven, 6, 3, "0.50"},     // given: 2 decimals
      {CRItemAttrib::kGiven, 0, 0, "0.50"},
  };
  for (const auto& c : cases) {
    for (CRItemAttrib* a : {roof, wall}) {
      a->m_state = c.state;
      a->m_compare = c.compare;
      a->m_nPrec = c.prec;
      a->m_dValue = 0.5;
      a->m_dLimit = 0.65;
    }
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.compare));
    std::string out;
    EXPECT_TRUE(prop.GetValue("屋顶K", out));
    EXPECT_EQ(out, c.text);
    EXPECT_TRUE(prop.GetValue("参照建筑外墙K", out));
    EXPECT_EQ(out, c.text);
  }

  // The reference ratio's limit 0.30: above the design's 0.25 the design's is printed.
  std::string out;
  EXPECT_TRUE(prop.GetValue("参照建筑窗墙比-东向", out));
  EXPECT_EQ(out, "0.25");
  TradeOffSZCFigures wider({{"窗墙比-东向", 0.35}});
  CBudProp prop2(&wider, CReportRule::g_pCurRule);
  EXPECT_TRUE(prop2.GetValue("参照建筑窗墙比_东向", out));
  EXPECT_EQ(out, "0.30");
}

namespace {

// The section with the energy values given by the test.
class CTradGiven : public CTradReportSZ {
public:
  CTradGiven(CEnergyReportSZ* report, std::map<std::string, std::string> values)
      : CTradReportSZ(report), m_values(std::move(values)) {}

protected:
  std::string Value(CBudProp&, const std::string& key) override {
    const auto it = m_values.find(key);
    return it == m_values.end() ? "-" : it->second;
  }

private:
  std::map<std::string, std::string> m_values;
};

class TradeOffSZDoc : public ::testing::Test {
protected:
  void SetUp() override { m_type = GetCurEnvSetting().GetProjectType(); }
  void TearDown() override {
    m_report.reset();
    office::QuitAllPrograms();
    GetCurEnvSetting().SetProjectType(m_type);
  }
  void Open(bool publicBuilding) {
    GetCurEnvSetting().SetProjectType(publicBuilding ? CCurEnvSetting::PT_PUBLIC : CCurEnvSetting::PT_RESIDENTIAL);
    m_report = std::make_unique<CEnergyReportSZ>(nullptr, nullptr);
    const std::string file = publicBuilding ? "深圳市-公共建筑节能计算书.dotx" : "深圳市-居住建筑节能计算书.dotx";
    ASSERT_TRUE(m_report->m_writer.Open((std::string(VESK_SOURCE_DIR) + "/data/sys/STD/") + file));
  }
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  std::string Mark(const char* name) { return Doc().BookmarkRange(name).Text(); }

  officetest::TempFolder m_folder;
  int m_type = 0;
  std::unique_ptr<CEnergyReportSZ> m_report;
};

} // namespace

TEST_F(TradeOffSZDoc, residential_design_not_computed_is_unknown_and_the_boxes_survive_the_saved_file) {
  Open(false);
  m_report->m_result.SetDesignWinRatio(0, 0.25);
  m_report->m_result.SetRefWinRatio(0, 0.25);
  CTradGiven section(m_report.get(), {{"参照建筑空调耗电量", "50.00"}, {"空调耗电量", "未计算"},
                                      {"参照建筑空调耗电指数", "1.00"}, {"空调耗电指数", "未计算"}});
  section.Run();
  EXPECT_EQ(Mark("综合评定指标计算结果"), "未知结论");
  EXPECT_EQ(Mark("对比评定法节能率"), "未计算");
  EXPECT_EQ(Mark("性能性指标结论"), "未知结论");
  EXPECT_EQ(Mark("规定性指标结论"), "未知结论") << "nothing judged in this document: no pass";
  EXPECT_EQ(Mark("设计建筑窗墙比东向"), "0.250");
  EXPECT_EQ(Mark("设计建筑屋顶传热系数"), "－") << "zero prints the dash";
  // One ticked and one empty box of the symbol font, in the saved file.
  const std::string path = m_folder.File("book.docx");
  Doc().SaveAs(path);
  office::WordApp app;
  auto doc = app.OpenDocument(path);
  const std::string text = doc->Text();
  const std::string tick = "\xEF\x83\xBE";  // U+F0FE
  const std::string empty = "\xEF\x82\xA8"; // U+F0A8
  const auto t = text.find(tick), e = text.find(empty);
  ASSERT_NE(t, std::string::npos);
  ASSERT_NE(e, std::string::npos);
  EXPECT_EQ(text.find(tick, t + 1), std::string::npos);
  // Each box stands at its bookmark.
  auto at = [&doc](const char* mark) {
    const size_t p = doc->BookmarkRange(mark).Start();
    return doc->MakeRange(p, p + 1);
  };
  EXPECT_EQ(at("空调年耗电量方法").Text(), tick) << "the working set's energy kind is not the index";
  EXPECT_EQ(at("空调年耗电指数方法").Text(), empty);
  EXPECT_EQ(at("空调年耗电量方法").FontName(), "Wingdings");
  EXPECT_EQ(at("空调年耗电指数方法").FontName(), "Wingdings");
}

TEST_F(TradeOffSZDoc, public_compares_the_cooling_and_heating_pair_else_the_cooling_pair) {
  Open(true);
  CTradGiven section(m_report.get(), {{"参照建筑耗冷量", "50.00"}, {"耗冷量", "40.00"}});
  EXPECT_EQ(section.WritePublic(), SZVerdict::kPass);
  EXPECT_EQ(Mark("权衡判断计算结果"), "满足");
  EXPECT_EQ(Mark("设计建筑耗冷耗热量"), "-");
  EXPECT_FALSE(Mark("节能率").empty());
  Open(true);
  CTradGiven failing(m_report.get(), {{"参照建筑耗冷耗热量", "50.00"}, {"耗冷耗热量", "60.00"},
                                      {"参照建筑耗冷量", "50.00"}, {"耗冷量", "40.00"}});
  EXPECT_EQ(failing.WritePublic(), SZVerdict::kFail);
  EXPECT_EQ(Mark("权衡判断计算结果"), "不满足");
}
