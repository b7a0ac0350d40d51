// EnvelopeSectionsSZTest.cpp - what the envelope sections of the Shenzhen book conclude and store,
// with their items given by the test: a missing table costs the table only, a construction missing
// from the library leaves its check unknown, skylights without roof area.
#include "city/CEnergyReportSZ.h"
#include "city/CHDoorReportSZ.h"
#include "city/CLouverReportSZ.h"
#include "city/CWallReportSZ.h"

#include "../../platform/office/OfficeTestSupport.h"

#include "library/TMatStruct.h"
#include "model/SCalItem.h"
#include "model/SEBuilding.h"
#include "settings/CCurEnvSetting.h"
#include "app/CurWorkSet.h"

#include "office/RunningPrograms.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordSelection.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct SItem {
  TMatStruct* construction; // null: not in the library
  int id;
  double area, k, d;
};

// The section with its items given instead of collected from a building.
template <class Section> class CGiven : public Section {
public:
  CGiven(CEnergyReportSZ* report, std::vector<SItem> items) : Section(report), m_given(std::move(items)) {}
  bool Collect() override {
    this->m_items.Reset();
    this->m_structs.clear();
    for (const SItem& i : m_given) {
      auto* item = new SCalItem();
      item->m_iStructId = i.id;
      item->m_dWeight = i.area;
      item->m_dK = i.k;
      item->m_dValue2 = i.d;
      this->m_items.Append(item);
      this->m_structs.push_back(i.construction);
    }
    return !m_given.empty();
  }

private:
  std::vector<SItem> m_given;
};

class EnvelopeSectionsSZ : public ::testing::Test {
protected:
  void SetUp() override { m_type = GetCurEnvSetting().GetProjectType(); }
  void TearDown() override {
    m_report.reset();
    office::QuitAllPrograms();
    GetCurEnvSetting().SetProjectType(m_type);
  }
  // A document holding the bookmarks as "[name]" lines, no tables.
  void Open(bool publicBuilding, std::initializer_list<const char*> marks) {
    GetCurEnvSetting().SetProjectType(publicBuilding ? CCurEnvSetting::PT_PUBLIC : CCurEnvSetting::PT_RESIDENTIAL);
    m_report = std::make_unique<CEnergyReportSZ>(&m_building, nullptr);
    ASSERT_TRUE(m_report->m_writer.Open(""));
    office::Document& doc = *m_report->m_writer.GetDocument();
    office::Selection& sel = doc.GetSelection();
    for (const char* m : marks) {
      const size_t at = sel.Start();
      sel.TypeText(std::string("[") + m + "]");
      doc.AddBookmark(m, doc.MakeRange(at, sel.Start()));
      sel.TypeText("\n");
    }
  }
  std::string Mark(const char* name) { return m_report->m_writer.GetDocument()->BookmarkRange(name).Text(); }

  SEBuilding m_building;
  std::unique_ptr<CEnergyReportSZ> m_report;
  int m_type = 0;
};

} // namespace

TEST_F(EnvelopeSectionsSZ, a_missing_wall_table_keeps_means_verdicts_and_conclusions) {
  Open(false, {"外墙平均传热系数", "外墙平均热惰性指标", "外墙平均传热系数结论", "外墙平均热惰性指标结论",
               "外墙性能指标结论"});
  // Residential: K 0.9 passes 1.5; D 2.4 fails the D rule; the performance rule fails too.
  CGiven<CWallReportSZ> walls(m_report.get(), {{nullptr, 5, 30.0, 0.9, 2.4}, {nullptr, 6, 10.0, 0.9, 2.4}});
  AdsOutCapture out;
  walls.Run();
  EXPECT_NE(out.Text().find(" 找不到外墙热工参数计算表"), std::string::npos) << out.Text();
  EXPECT_EQ(Mark("外墙平均传热系数"), "0.900");
  EXPECT_EQ(Mark("外墙平均热惰性指标"), "2.400");
  EXPECT_EQ(Mark("外墙平均传热系数结论"), "满足");
  EXPECT_EQ(Mark("外墙平均热惰性指标结论"), "不满足");
  EXPECT_EQ(Mark("外墙性能指标结论"), "不满足");
  EXPECT_DOUBLE_EQ(m_report->m_result.m_wallMeanK, 0.9);
  EXPECT_DOUBLE_EQ(m_report->m_result.m_wallMeanD, 2.4);
  EXPECT_EQ(m_report->m_result.m_prescriptive, SZVerdict::kFail);
  EXPECT_EQ(m_report->m_result.m_performance, SZVerdict::kFail);
}

TEST_F(EnvelopeSectionsSZ, a_public_wall_without_the_2009_flag_has_no_performance_conclusion) {
  Open(true, {"外墙平均传热系数结论", "外墙性能指标结论"});
  ASSERT_FALSE(g_bSZStd2009);
  CGiven<CWallReportSZ> walls(m_report.get(), {{nullptr, 5, 30.0, 1.2, 2.6}});
  AdsOutCapture out;
  walls.Run();
  EXPECT_EQ(Mark("外墙平均传热系数结论"), "满足");
  EXPECT_EQ(Mark("外墙性能指标结论"), "[外墙性能指标结论]");
  // The building model holds no east or west wall: no anti-heat rows, nothing else judged; the
  // performance verdict judged nothing, which is no pass.
  EXPECT_EQ(m_report->m_result.m_prescriptive, SZVerdict::kPass);
  EXPECT_EQ(m_report->m_result.m_performance, SZVerdict::kNone);
}

TEST_F(EnvelopeSectionsSZ, a_door_missing_from_the_library_concludes_unknown_unless_another_fails) {
  TMatStruct door("木门");
  door.SetUValue(2.5);
  Open(false, {"户门K结论"});
  {
    CGiven<CHDoorReportSZ> doors(m_report.get(), {{&door, 1, 2.0, 2.5, 0}, {nullptr, 9, 2.0, 2.0, 0}});
    AdsOutCapture out;
    doors.Run();
  }
  EXPECT_EQ(Mark("户门K结论"), "未知结论");
  EXPECT_EQ(m_report->m_result.m_prescriptive, SZVerdict::kUnknown);
  door.SetUValue(3.2);
  {
    CGiven<CHDoorReportSZ> doors(m_report.get(), {{&door, 1, 2.0, 3.2, 0}, {nullptr, 9, 2.0, 2.0, 0}});
    AdsOutCapture out;
    doors.Run();
  }
  EXPECT_EQ(Mark("户门K结论"), "不满足");
  EXPECT_EQ(m_report->m_result.m_prescriptive, SZVerdict::kFail);
}

TEST_F(EnvelopeSectionsSZ, skylights_without_roof_area_give_a_zero_ratio) {
  TMatStruct glass("中空玻璃天窗");
  glass.SetUValue(3.0);
  glass.SetSC(0.4);
  Open(true, {"天窗总面积", "天窗平均传热系数", "天窗平均遮阳系数", "屋顶面积", "天窗面积占屋顶面积比例",
              "天窗面积占屋顶面积比结论", "天窗平均传热系数结论", "天窗平均遮阳系数结论"});
  CGiven<CLouverReportSZ> sky(m_report.get(), {{&glass, 1, 6.0, 3.0, 0}, {&glass, 1, 2.0, 3.0, 0}});
  AdsOutCapture out;
  sky.Run();
  EXPECT_EQ(Mark("天窗总面积"), "8.0");
  EXPECT_EQ(Mark("天窗平均传热系数"), "3.000");
  EXPECT_EQ(Mark("天窗平均遮阳系数"), "0.400");
  EXPECT_EQ(Mark("屋顶面积"), "0.000");
  EXPECT_EQ(Mark("天窗面积占屋顶面积比例"), "0.0");
  EXPECT_EQ(Mark("天窗面积占屋顶面积比结论"), "满足");
  EXPECT_EQ(Mark("天窗平均传热系数结论"), "满足");
  EXPECT_EQ(Mark("天窗平均遮阳系数结论"), "不满足"); // 0.4 above the public limit 0.31
  EXPECT_DOUBLE_EQ(m_report->m_result.m_skyMeanSC, 0.4);
  EXPECT_EQ(m_report->m_result.m_prescriptive, SZVerdict::kFail);
  EXPECT_EQ(m_report->m_result.m_performance, SZVerdict::kNone) << "public book without the 2009 flag: nothing judged";
}

TEST_F(EnvelopeSectionsSZ, a_skylight_construction_without_K_is_not_a_pass) {
  TMatStruct glass("单框双玻窗"); // a window construction with no K stored
  glass.SetSC(0.3);
  Open(false, {"天窗平均传热系数", "天窗平均传热系数结论"});
  CGiven<CLouverReportSZ> sky(m_report.get(), {{&glass, 1, 1.3, 0.0, 0}});
  AdsOutCapture out;
  sky.Run();
  EXPECT_EQ(Mark("天窗平均传热系数"), "－");
  EXPECT_EQ(Mark("天窗平均传热系数结论"), "未知结论");
}
