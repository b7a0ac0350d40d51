// ExWinSZTest.cpp - the external windows of the Shenzhen book: label suffixes, merging equal windows
// of several storeys, the weighted mean SC worked by hand, and the tables, checks and conclusions
// written into the shipped templates with the window items given by the test.
#include "city/CEnergyReportSZ.h"
#include "city/CExWinReportSZ.h"

#include "../../platform/office/OfficeTestSupport.h"
#include "core/rules/ItemTestUtil.h"

#include "app/CurWorkSet.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "writer/CWordTable.h"

#include "office/RunningPrograms.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordTable.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

struct SGiven {
  int orient;
  const char* label;
  double area, k, sc;
  int structId = 999999; // not in any library
};

// The section with its window items given by the test.
class CExWinGiven : public CExWinReportSZ {
public:
  CExWinGiven(CEnergyReportSZ* report, std::vector<SGiven> given) : CExWinReportSZ(report), m_given(std::move(given)) {}

protected:
  void WindowItems(int orient, SCalMeanValue& items) const override {
    for (const SGiven& g : m_given)
      if (orient == -1 || g.orient == orient) {
        auto* item = new SCalWinSC();
        item->m_sLabel = g.label;
        item->m_dWeight = g.area;
        item->m_dK = g.k;
        item->m_dValue2 = g.sc;
        item->m_iStructId = g.structId;
        items.Append(item);
      }
  }

private:
  std::vector<SGiven> m_given;
};

// A building whose figures are given by the test.
class CFigures : public SEBuilding {
public:
  explicit CFigures(std::map<std::string, double> figures) : m_figures(std::move(figures)) {}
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

TEST(ExWinSZ, label_suffix_is_cut_before_the_last_dash_with_four_characters_after_it) {
  const struct {
    const char* label;
    const char* stripped;
  } cases[] = {
      {"C1-1518", "C1"},        {"C1-151", "C1-151"},       {"-1518", "-1518"},     {"C-1-1518", "C-1"},
      {"透光门-1518", "透光门-1518"}, {"C1", "C1"},           {"窗-一二三四", "窗"},      {"窗-一二三", "窗-一二三"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StripLabelSuffix(c.label), c.stripped) << c.label;
}

TEST(ExWinSZ, equal_windows_on_two_storeys_make_one_row_with_both_storeys_and_the_summed_count) {
  SEStorey first, third;
  first.SetStoreyIndex(1);
  first.SetStoreyCount(1);
  third.SetStoreyIndex(3);
  third.SetStoreyCount(2);
  SEWindow w1, w3;
  w1.SetStorey(&first);
  w3.SetStorey(&third);
  auto item = [](SEWindow& w, double area) {
    SCalWinSC i;
    i.m_sLabel = "C1";
    i.m_pElement = &w;
    i.m_dWeight = area;
    i.m_dK = 3.0;
    i.m_dValue2 = 0.5;
    return i;
  };
  CEnergyReportSZ report(nullptr, nullptr);
  CExWinReportSZ section(&report);
  SWinGroup g;
  g.Add(section.MakeRow(item(w1, 2.0)), false);
  g.Add(section.MakeRow(item(w3, 2.0)), false);
  ASSERT_EQ(g.rows.size(), 1u);
  EXPECT_EQ(g.rows[0]->count, 3);
  EXPECT_EQ(g.rows[0]->storeys.GetDesc(), "1,3");
  EXPECT_DOUBLE_EQ(g.totalArea, 6.0);
  g.Add(section.MakeRow(item(w1, 2.5)), false);
  ASSERT_EQ(g.rows.size(), 2u) << "another area is another row";
  EXPECT_DOUBLE_EQ(g.totalArea, 8.5);
  EXPECT_DOUBLE_EQ(g.meanK, 3.0);
}

TEST(ExWinSZ, weighted_mean_SC_uses_the_standards_orientation_weights) {
  CVesStdSetting& s = CVesStdSetting::g_stdSet;
  const double saved[] = {s.GetScWeight(0), s.GetScWeight(1), s.GetScWeight(2), s.GetScWeight(3)};
  s.SetScWeight(CVesStdSetting::W_EAST, 1.0);
  s.SetScWeight(CVesStdSetting::W_SOUTH, 0.5);
  s.SetScWeight(CVesStdSetting::W_NORTH, 0.0);
  std::vector<std::unique_ptr<SWinGroup>> groups;
  auto add = [&](int orient, double area, double sc) {
    auto g = std::make_unique<SWinGroup>();
    g->orient = orient;
    g->totalArea = area;
    g->meanSC = sc;
    groups.push_back(std::move(g));
  };
  add(0, 10.0, 0.4); // 1.0 × 10 × 0.4 = 4
  add(1, 20.0, 0.7); // 0.5 × 20 × 0.7 = 7
  add(3, 50.0, 0.9); // weight 0
  // (4 + 7) / (10 + 10)
  EXPECT_DOUBLE_EQ(GetOrientWeightedSC(groups), 0.55);
  EXPECT_DOUBLE_EQ(GetOrientWeightedSC({}), 1.0) << "no area";
  for (int i = 0; i < 4; ++i)
    s.SetScWeight(i, saved[i]);
}

namespace {

class ExWinSZDoc : public ::testing::Test {
protected:
  void SetUp() override {
    m_type = GetCurEnvSetting().GetProjectType();
    m_2009 = g_bSZStd2009;
  }
  void TearDown() override {
    m_report.reset();
    office::QuitAllPrograms();
    GetCurEnvSetting().SetProjectType(m_type);
    g_bSZStd2009 = m_2009;
  }
  void Open(bool publicBuilding, SEBuilding* building = nullptr, CReportRule* rule = nullptr,
            const char* file2009 = nullptr) {
    GetCurEnvSetting().SetProjectType(publicBuilding ? CCurEnvSetting::PT_PUBLIC : CCurEnvSetting::PT_RESIDENTIAL);
    m_report = std::make_unique<CEnergyReportSZ>(building, rule);
    const std::string file = file2009                 ? std::string(file2009)
                             : publicBuilding         ? "深圳市-公共建筑节能计算书.dotx"
                                                      : "深圳市-居住建筑节能计算书.dotx";
    ASSERT_TRUE(m_report->m_writer.Open((std::string(VESK_SOURCE_DIR) + "/data/sys/STD/") + file));
  }
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  office::Table Table(const char* name) { return Doc().BookmarkRange(name).Tables().front(); }
  std::string Mark(const std::string& name) { return Doc().BookmarkRange(name).Text(); }
  bool MarkRed(const std::string& name) { return Doc().BookmarkRange(name).ColorIndex() == CWordTable::kRedIndex; }

  int m_type = 0;
  bool m_2009 = false;
  std::unique_ptr<CEnergyReportSZ> m_report;
};

} // namespace

TEST_F(ExWinSZDoc, public_ratio_0_75_allows_no_K_and_a_building_without_north_windows_has_no_north_rows) {
  Open(true);
  ASSERT_FALSE(g_bSZStd2009);
  SSZReportResult& r = m_report->m_result;
  r.SetDesignWinRatio(0, 0.75);
  r.SetDesignWinRatio(1, 0.25);
  CExWinGiven section(m_report.get(), {{0, "C1", 10.0, 1.0, 0.2}, {1, "C2", 4.0, 2.5, 0.3}, {1, "C3", 6.0, 5.0, 0.5}});
  section.Run();
  EXPECT_EQ(Mark("东向外窗传热系数结论"), "不满足") << "limit 0 past ratio 0.7, whatever the K";
  EXPECT_TRUE(MarkRed("东向外窗传热系数结论"));
  // South: mean K (4 × 2.5 + 6 × 5) / 10 = 4.0 ≤ 4.7; mean SC 0.42 against 0.45.
  EXPECT_EQ(Mark("南向外窗传热系数结论"), "满足");
  EXPECT_EQ(Mark("南向外窗综合遮阳系数结论"), "满足");
  EXPECT_EQ(Mark("东向外窗综合遮阳系数结论"), "满足") << "SC 0.2 against 0.31";
  EXPECT_EQ(Mark("北向外窗传热系数结论"), "无") << "no north windows: nothing to judge";
  EXPECT_DOUBLE_EQ(r.m_designWinK[1], 4.0);
  EXPECT_DOUBLE_EQ(r.m_refWinK[1], 4.7);
  EXPECT_DOUBLE_EQ(r.m_refWinK[0], 0.0);
  EXPECT_EQ(r.m_prescriptive, SZVerdict::kFail);
  office::Table k = Table("外窗传热系数计算表");
  ASSERT_EQ(k.RowCount(), 4);
  EXPECT_EQ(k.CellText(2, 1), "东");
  EXPECT_EQ(k.CellText(3, 1), "南");
  EXPECT_EQ(k.CellText(3, 10), "4.000");
  EXPECT_EQ(k.CellText(2, 8), "1.000");
  // A construction without window composition: no glass SC, transmittance 1.
  office::Table m = Table("外窗材料参数表");
  ASSERT_EQ(m.RowCount(), 5);
  EXPECT_EQ(m.CellText(3, 1), "C1");
  EXPECT_EQ(m.CellText(3, 4), "");
  EXPECT_EQ(m.CellText(3, 7), "1.000");
  EXPECT_EQ(m.CellText(3, 8), "") << "no seal level in a public book without the 2009 flag";
}

TEST_F(ExWinSZDoc, residential_SC_against_the_allowed_value_and_the_window_K_figure) {
  // Wall K 0.8 with D 2.4: no SC allowed; reference SC by wall K 0.7 at ratio 0.3: 0.8.
  CFigures building({{"外墙K", 0.8}, {"外墙D", 2.4}, {"窗墙比-平均", 0.3}, {"外窗K", 5.0}});
  Open(false, &building);
  CExWinGiven section(m_report.get(), {{0, "C1", 3.0, 5.0, 0.5}, {2, "C1", 3.0, 5.0, 0.5}});
  section.Run();
  EXPECT_EQ(Mark("外窗综合遮阳系数结论"), "不满足");
  EXPECT_EQ(Mark("外窗传热系数结论"), "不满足") << "5.0 above 4.7";
  EXPECT_EQ(Mark("外窗K"), "5.000");
  EXPECT_TRUE(MarkRed("外窗K"));
  EXPECT_EQ(Mark("外窗气密性结论"), "未知结论") << "no rule item: never judged, never a pass";
  EXPECT_DOUBLE_EQ(m_report->m_result.m_refWinSC, 0.8);
  office::Table t = Table("外窗热工参数计算表");
  ASSERT_EQ(t.RowCount(), 4);
  EXPECT_EQ(t.CellText(3, 1), "东");
  EXPECT_EQ(t.CellText(3, 3), "C1");
  EXPECT_EQ(t.CellText(4, 1), "西");
  EXPECT_EQ(t.CellText(4, 2), "2");
  EXPECT_EQ(t.CellText(3, 14), "0.500");
  EXPECT_EQ(m_report->m_result.m_prescriptive, SZVerdict::kFail);
}

TEST_F(ExWinSZDoc, residential_without_the_window_K_figure_is_unknown_not_a_pass) {
  CFigures building({{"外墙K", 0.7}, {"外墙D", 3.0}, {"窗墙比-平均", 0.2}});
  Open(false, &building);
  CExWinGiven section(m_report.get(), {{1, "C1", 3.0, 2.0, 0.5}});
  section.Run();
  EXPECT_EQ(Mark("外窗综合遮阳系数结论"), "满足") << "0.5 against 0.9";
  EXPECT_EQ(Mark("外窗传热系数结论"), "未知结论");
  EXPECT_EQ(Mark("外窗K"), "－");
  EXPECT_EQ(m_report->m_result.m_prescriptive, SZVerdict::kUnknown);
}

// A window whose construction carries no whole-window K (K 0) leaves its orientation's mean K
// unknown: "－" in the tables, "未知结论", never a pass; an orientation whose windows all have
// their K is judged as before.
TEST_F(ExWinSZDoc, public_window_without_K_is_unknown_not_a_pass) {
  Open(true);
  SSZReportResult& r = m_report->m_result;
  r.SetDesignWinRatio(1, 0.25);
  r.SetDesignWinRatio(3, 0.25);
  CExWinGiven section(m_report.get(), {{1, "C1", 4.0, 0.0, 0.3}, {1, "C2", 6.0, 2.5, 0.3}, {3, "C3", 6.0, 2.5, 0.3}});
  section.Run();
  EXPECT_EQ(Mark("南向外窗传热系数结论"), "未知结论");
  EXPECT_EQ(Mark("北向外窗传热系数结论"), "满足") << "2.5 against 4.7";
  EXPECT_DOUBLE_EQ(r.m_designWinK[1], 0.0) << "no design K stored";
  EXPECT_DOUBLE_EQ(r.m_designWinK[3], 2.5);
  EXPECT_EQ(r.m_prescriptive, SZVerdict::kUnknown);
  office::Table k = Table("外窗传热系数计算表");
  ASSERT_EQ(k.RowCount(), 4);
  EXPECT_EQ(k.CellText(2, 4), "C1");
  EXPECT_EQ(k.CellText(2, 8), "－");
  EXPECT_EQ(k.CellText(2, 10), "－") << "no mean of the orientation";
  EXPECT_EQ(k.CellText(3, 8), "2.500");
  EXPECT_EQ(k.CellText(4, 10), "2.500");
  office::Table m = Table("外窗材料参数表");
  EXPECT_EQ(m.CellText(3, 1), "C1");
  EXPECT_EQ(m.CellText(3, 3), "－");
  EXPECT_EQ(m.CellText(4, 3), "2.500");
}

// A residential building without windows: no mean SC (the 1 of no window area) and no window K to
// judge, so both conclusions read "无" and no window K is printed, whatever the building's "外窗K"
// figure (0 without windows); the rule file's items are not there ("未知结论": not judged); nothing
// of it is a pass.
TEST_F(ExWinSZDoc, residential_without_windows_judges_no_window) {
  CFigures building({{"外墙K", 0.7}, {"外墙D", 3.0}, {"窗墙比-平均", 0.0}, {"外窗K", 0.0}});
  Open(false, &building);
  CExWinGiven section(m_report.get(), {});
  section.Run();
  EXPECT_EQ(Mark("外窗综合遮阳系数结论"), "无");
  EXPECT_EQ(Mark("外窗传热系数结论"), "无");
  EXPECT_FALSE(MarkRed("外窗传热系数结论"));
  EXPECT_EQ(Mark("外窗K"), "－");
  EXPECT_EQ(Mark("外窗可见光透射比结论"), "未知结论");
  EXPECT_EQ(Mark("外窗气密性结论"), "未知结论");
  EXPECT_EQ(m_report->m_result.m_prescriptive, SZVerdict::kUnknown);
}

// The 2009 public book takes the verdicts of the rule file's items as their check rows give them: a
// window air tightness its item judges and meets reads "满足"; the curtain-wall air tightness of a
// building without curtain walls, whose item gives no row, reads "无" (never the pass its "not
// needed" status was taken for); a visible transmittance the rule file has no item for is not judged
// ("未知结论").
TEST_F(ExWinSZDoc, public_2009_verdicts_of_the_rule_items_are_their_check_rows) {
  CReportRuleScope scope;
  ASSERT_EQ(LoadItems("ITEM Plain \"外窗气密性\" { VALIDATE { REQ = 2; VALUE = 1; } }\n"
                      "ITEM WindowSeal \"幕墙气密性\" { ITEM SealItem \"幕墙气密性\" {"
                      " DECLARE \"最不利幕墙气密性等级\" AS G PREC 0; DECLARE \"幕墙气密性等级限值\" LG PREC 0;"
                      " VALIDATE { REQ = 2; VALUE = G >= LG; } } }\n"),
            "");
  CFigures building({});
  Open(true, &building, scope.Get(), "深圳市-公共建筑节能计算书(SZJG 29—2009).dotx");
  g_bSZStd2009 = true; // the report takes it from the applied standard's name
  CExWinGiven section(m_report.get(), {{1, "C1", 3.0, 2.0, 0.3}});
  section.Run();
  EXPECT_EQ(Mark("外窗气密性结论"), "满足");
  EXPECT_EQ(Mark("幕墙气密性结论"), "无");
  EXPECT_FALSE(MarkRed("幕墙气密性结论"));
  EXPECT_EQ(Mark("外窗可见光透射比结论"), "未知结论");
}
