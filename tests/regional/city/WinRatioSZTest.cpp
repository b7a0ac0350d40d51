// WinRatioSZTest.cpp - the window limits of the Shenzhen book at every step edge and beside it, the
// allowed and reference window SC of a residential building, and the window-wall ratio table
// written into the shipped templates.
#include "city/CEnergyReportSZ.h"
#include "city/CWinRatioReportSZ.h"
#include "city/SZWinLimits.h"

#include "../../platform/office/OfficeTestSupport.h"

#include "model/SEBuilding.h"
#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"
#include "writer/CWordTable.h"

#include "office/RunningPrograms.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordTable.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

std::optional<double> KAt(double ratio, int orient, SZVariant v) {
  SSZReportResult r;
  r.SetDesignWinRatio(orient, ratio);
  return GetOrientKLimitSZ(r, orient, v);
}

std::optional<double> SCAt(double ratio, int orient, SZVariant v) {
  SSZReportResult r;
  r.SetDesignWinRatio(orient, ratio);
  return GetOrientSCLimitSZ(r, orient, v);
}

// A building whose figures are given by the test; a figure not given is not known.
class WinRatioSZCFigures : public SEBuilding {
public:
  explicit WinRatioSZCFigures(std::map<std::string, double> figures) : m_figures(std::move(figures)) {}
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

TEST(WinLimitsSZ, window_K_of_a_public_building_by_ratio_at_each_step_edge) {
  const struct {
    double ratio, limit;
  } cases[] = {{0.0, 6.5},   {0.2, 6.5},   {0.2004, 4.7}, {0.201, 4.7}, {0.3, 4.7}, {0.301, 3.5},
               {0.4, 3.5},   {0.401, 3.0}, {0.7, 3.0},    {0.701, 0.0}, {0.75, 0.0}};
  for (const auto& c : cases)
    for (SZVariant v : {SZVariant::kPublic, SZVariant::kPublic2009})
      for (int o = 0; o < 4; ++o) {
        const auto limit = KAt(c.ratio, o, v);
        ASSERT_TRUE(limit) << c.ratio;
        EXPECT_DOUBLE_EQ(*limit, c.limit) << "ratio " << c.ratio << " orient " << o;
      }
  EXPECT_FALSE(KAt(0.3, 0, SZVariant::kResidential)) << "a residential book has no such limit";
  EXPECT_FALSE(KAt(0.3, 4, SZVariant::kPublic)) << "no orientation beyond north";
}

TEST(WinLimitsSZ, window_SC_of_a_public_building_by_ratio_north_and_others_with_and_without_2009) {
  const struct {
    double ratio, other, other09, north, north09;
  } cases[] = {
      {0.15, 1.0, 1.0, 1.0, 1.0},     {0.151, 0.7, 1.0, 1.0, 1.0},  {0.2, 0.7, 1.0, 1.0, 1.0},
      {0.201, 0.45, 0.45, 0.54, 0.54}, {0.3, 0.45, 0.45, 0.54, 0.54}, {0.301, 0.4, 0.4, 0.49, 0.49},
      {0.4, 0.4, 0.4, 0.49, 0.49},    {0.401, 0.36, 0.36, 0.45, 0.45}, {0.5, 0.36, 0.36, 0.45, 0.45},
      {0.501, 0.33, 0.33, 0.42, 0.42}, {0.6, 0.33, 0.33, 0.42, 0.42}, {0.601, 0.31, 0.31, 0.4, 0.4},
      {0.7, 0.31, 0.31, 0.4, 0.4},    {0.701, 0.31, 0.21, 0.4, 0.28}, {0.95, 0.31, 0.21, 0.4, 0.28},
  };
  for (const auto& c : cases) {
    for (int o = 0; o < 3; ++o) {
      EXPECT_DOUBLE_EQ(SCAt(c.ratio, o, SZVariant::kPublic).value_or(-1), c.other) << c.ratio << " orient " << o;
      EXPECT_DOUBLE_EQ(SCAt(c.ratio, o, SZVariant::kPublic2009).value_or(-1), c.other09) << c.ratio;
    }
    EXPECT_DOUBLE_EQ(SCAt(c.ratio, 3, SZVariant::kPublic).value_or(-1), c.north) << c.ratio;
    EXPECT_DOUBLE_EQ(SCAt(c.ratio, 3, SZVariant::kPublic2009).value_or(-1), c.north09) << c.ratio;
  }
}

TEST(WinLimitsSZ, allowed_SC_by_wall_band_and_mean_ratio_bounds_exclusive_below_inclusive_above) {
  const struct {
    double k, d, w, sc;
  } cases[] = {
      {0.8, 2.4, 0.3, 0.0},   // no band: K above 0.7 without D 2.5
      {0.7, 0.0, 0.25, 0.9},  {0.7, 0.0, 0.251, 0.8}, {0.7, 0.0, 0.45, 0.5}, {0.7, 0.0, 0.46, 0.0},
      {1.0, 2.5, 0.3, 0.8},   {1.0, 2.49, 0.3, 0.0},  {1.01, 3.0, 0.3, 0.7}, {1.5, 3.0, 0.35, 0.6},
      {1.5, 2.9, 0.3, 0.0},   {1.51, 3.0, 0.3, 0.5},  {2.0, 3.0, 0.40, 0.4}, {2.0, 3.0, 0.45, 0.3},
      {2.01, 3.0, 0.2, 0.0},  {1.2, 3.0, 0.2, 0.8},
      // The remaining cells of the table, one each.
      {2.0, 3.0, 0.25, 0.6},  {1.6, 3.0, 0.35, 0.4}, {1.5, 3.0, 0.40, 0.5}, {1.1, 3.0, 0.45, 0.4},
      {0.7, 0.0, 0.35, 0.7},  {0.9, 2.5, 0.40, 0.6},
      // Bands by the full K and D (GB/T 8170-2008 4.3.1), never as they read at two decimals: K 1.004
      // lies above 1.0 (the next band), 2.004 above 2.0 and 0.704 above 0.7 (no band), D 2.4999 below
      // 2.5 (no band).
      {1.004, 3.0, 0.3, 0.7}, {2.004, 3.0, 0.3, 0.0}, {0.704, 0.0, 0.3, 0.0}, {1.0, 2.4999, 0.3, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(GetAllowedWinSCSZ(c.k, c.d, c.w), c.sc) << "K " << c.k << " D " << c.d << " W " << c.w;
}

// The bands and steps are chosen by the building's full figures (GB/T 8170-2008 4.3.1), never by the
// figures rounded to the book's two decimals: a mean ratio of 0.2549 lies above the 0.25 step though
// it reads 0.25, so it is allowed the next step's smaller SC.
TEST(WinLimitsSZ, design_allowed_and_reference_SC_from_the_buildings_full_figures) {
  // K 0.804 above 0.7, D 2.404 below 2.5: no band.
  WinRatioSZCFigures light({{"外墙K", 0.804}, {"外墙D", 2.404}, {"窗墙比-平均", 0.3}});
  EXPECT_EQ(GetDesignAllowedWinSCSZ(light), 0.0);
  EXPECT_EQ(GetRefWinSCSZ(light), 0.8) << "D below 2.5: reference wall K 0.7";
  // K 0.995 and D 2.5: the band of K at most 1.0 with D from 2.5 (SC 0.9 up to 0.25, 0.8 up to
  // 0.30); W 0.2549 is past 0.25.
  WinRatioSZCFigures edge({{"外墙K", 0.995}, {"外墙D", 2.5}, {"窗墙比-平均", 0.2549}});
  EXPECT_EQ(GetDesignAllowedWinSCSZ(edge), 0.8);
  EXPECT_EQ(GetRefWinSCSZ(edge), 0.7) << "D 2.5: reference wall K 1.5, its band's step past 0.25";
  // A wall of D 2.4999 is light (below the bound 2.5) though it reads 2.50.
  WinRatioSZCFigures justLight({{"外墙K", 0.5}, {"外墙D", 2.4999}, {"窗墙比-平均", 0.3}});
  EXPECT_EQ(GetRefWinSCSZ(justLight), 0.8) << "reference wall K 0.7";
  WinRatioSZCFigures wide({{"外墙K", 0.5}, {"外墙D", 3.0}, {"窗墙比-平均", 0.46}});
  EXPECT_EQ(GetDesignAllowedWinSCSZ(wide), 0.0);
  EXPECT_EQ(GetRefWinSCSZ(wide), 0.0);
  WinRatioSZCFigures noD({{"外墙K", 0.5}, {"窗墙比-平均", 0.3}});
  EXPECT_FALSE(GetDesignAllowedWinSCSZ(noD)) << "a figure not there is no value";
  EXPECT_FALSE(GetRefWinSCSZ(noD));
}

namespace {

// The section with the areas given by the test (envelope, window) per orientation, -1 the total.
class CRatioGiven : public CWinRatioReportSZ {
public:
  CRatioGiven(CEnergyReportSZ* report, std::map<int, std::pair<double, double>> areas)
      : CWinRatioReportSZ(report), m_areas(std::move(areas)) {}

protected:
  void Areas(int orient, double& envelope, double& window) const override {
    const auto it = m_areas.find(orient);
    envelope = it == m_areas.end() ? 0.0 : it->second.first;
    window = it == m_areas.end() ? 0.0 : it->second.second;
  }

private:
  std::map<int, std::pair<double, double>> m_areas;
};

class WinRatioSZ : public ::testing::Test {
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
  office::Table Table() { return Doc().BookmarkRange("窗墙面积比计算表").Tables().front(); }
  std::string Mark(const char* name) { return Doc().BookmarkRange(name).Text(); }
  bool MarkRed(const char* name) { return Doc().BookmarkRange(name).ColorIndex() == CWordTable::kRedIndex; }

  int m_type = 0;
  std::unique_ptr<CEnergyReportSZ> m_report;
};

} // namespace

TEST_F(WinRatioSZ, residential_east_above_its_limit_is_red_fails_and_stores_the_limit_as_reference) {
  Open(false);
  // East 0.301, south 0.5, west 0.2, north 0.45; the total 1.446 / 4000.
  CRatioGiven section(m_report.get(), {{0, {1000, 301}}, {1, {1000, 500}}, {2, {1000, 200}}, {3, {1000, 450}},
                                       {-1, {4000, 1451}}});
  EXPECT_EQ(section.Run(), SZVerdict::kFail);
  office::Table t = Table();
  EXPECT_EQ(t.CellText(2, 2), "301.000");
  EXPECT_EQ(t.CellText(2, 3), "699.000");
  EXPECT_EQ(t.CellText(2, 4), "1000.000");
  EXPECT_EQ(t.CellText(2, 5), "0.301");
  EXPECT_EQ(t.CellRange(2, 5).ColorIndex(), CWordTable::kRedIndex);
  EXPECT_NE(t.CellRange(3, 5).ColorIndex(), CWordTable::kRedIndex) << "south 0.5 is at its limit";
  EXPECT_EQ(t.CellText(6, 5), "平均窗墙面积比：0.363") << "the total ratio after the template's text";
  EXPECT_EQ(Mark("东向窗墙面积比结论"), "不满足");
  EXPECT_TRUE(MarkRed("东向窗墙面积比结论"));
  for (const char* m : {"南向窗墙面积比结论", "西向窗墙面积比结论", "北向窗墙面积比结论"})
    EXPECT_EQ(Mark(m), "满足") << m;
  const SSZReportResult& r = m_report->m_result;
  EXPECT_DOUBLE_EQ(r.m_designWinRatio[0], 0.301);
  EXPECT_DOUBLE_EQ(r.m_refWinRatio[0], 0.30);
  EXPECT_DOUBLE_EQ(r.m_refWinRatio[2], 0.2) << "a ratio below its limit is its own reference";
  EXPECT_EQ(r.m_prescriptive, SZVerdict::kFail);
  EXPECT_EQ(r.m_performance, SZVerdict::kNone) << "the ratios feed the prescriptive verdict only";
}

TEST_F(WinRatioSZ, public_limits_are_0_7_and_the_total_cell_is_left_as_the_template_has_it) {
  Open(true);
  const std::string before = Table().CellText(6, 5);
  // East 0.7 passes, north 0.75 fails; south has no envelope: ratio 0.
  CRatioGiven section(m_report.get(), {{0, {100, 70}}, {2, {100, 10}}, {3, {100, 75}}, {-1, {300, 155}}});
  EXPECT_EQ(section.Run(), SZVerdict::kFail);
  office::Table t = Table();
  EXPECT_EQ(t.CellText(2, 5), "0.700");
  EXPECT_EQ(t.CellText(3, 5), "0.000");
  EXPECT_EQ(t.CellText(5, 5), "0.750");
  EXPECT_EQ(t.CellText(6, 5), before);
  EXPECT_EQ(t.CellText(6, 4), "300.000");
  EXPECT_EQ(Mark("东向窗墙面积比结论"), "满足");
  EXPECT_EQ(Mark("北向窗墙面积比结论"), "不满足");
  EXPECT_DOUBLE_EQ(m_report->m_result.m_refWinRatio[3], 0.70);
  EXPECT_DOUBLE_EQ(m_report->m_result.m_designWinRatio[3], 0.75);
}
