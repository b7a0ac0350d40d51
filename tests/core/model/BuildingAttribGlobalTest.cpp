// BuildingAttribGlobalTest.cpp - the building's global attribute keys: project figures, use-type
// areas by index or name, the climate figures of the project city (outdoor-climate row first, the
// climate record behind it) and the air-conditioning energy-efficiency figures with their decimals.
#include "QuantityFixture.h"

#include "core/CoreTestContext.h"
#include "core/SourceCsvTestUtil.h"
#include "model/MatchOriAttribKey.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CCurEnvSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CQxcsItemEx.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/SaidOnce.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

constexpr const char* kUseTypes = "办公建筑, 宾馆建筑, 公建通用";

TEST(MatchUseTypeAttribKey, GrammarByIndexAndByName) {
  ScopedValue<CVesStdSetting> standard(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetBldUseTypeNames(kUseTypes);
  const struct {
    const char* key;
    bool match;
    int index;
  } cases[] = {
      {"建筑功能分类面积-2", true, 2},
      {"建筑功能分类面积_12栋", true, 12},       // leading digits only
      {"建筑功能分类面积-宾馆建筑", true, 1},     // the standard's second name
      {"建筑功能分类面积_公建通用", true, 2},
      {"建筑功能分类面积-商场建筑", true, 0},     // not listed: use type 0
      {"建筑功能分类面积", false, 0},             // no use type
      {"建筑功能分类面积-", false, 0},            // separator without a use type
      {"建筑功能分类面积+2", false, 0},           // wrong separator
      {"建筑功能分类", false, 0},                 // shorter than the name
      {"建筑功能分类面积比-2", false, 0},         // another name
  };
  for (const auto& c : cases) {
    int index = -7;
    EXPECT_EQ(MatchUseTypeAttribKey(c.key, "建筑功能分类面积", index), c.match) << c.key;
    EXPECT_EQ(index, c.index) << c.key;
  }
  int index = -7;
  EXPECT_TRUE(MatchUseTypeAttribKey("useArea_3", "UseArea", index)) << "ASCII letters of the name in any case";
  EXPECT_EQ(index, 3);
}

// The project figures of the building's working set, and the use-type keys over a small model.
TEST(BuildingGlobalAttr, ProjectFiguresFromTheBuildingsWorkingSet) {
  ScopedValue<CVesStdSetting> standard(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetBldUseTypeNames(kUseTypes);
  TWorkSet ws;
  TestSettings().workSet = &ws; // the room types of the use-type areas
  CCurEnvSetting& env = ws.m_curEnvSetting;
  env.SetBuildingType(2);
  env.SetBldgOrient(1);
  env.SetBuildingShapeCoe(0.31);
  env.SetBuildingExtSurfArea(2450.5);
  env.SetBuildingVolumn(7903.25);
  env.SetBuildingArea(2266.0);
  env.SetAutoCalBldgArea(0);
  ws.SetActiveBldFlg(1);
  ws.SetEnclSeriesFlg(3);
  ws.SetJSCalcStoreyFlag(4);
  ws.SetXZSunEgMode(2);
  ws.SetTopLivingSpcFlg(1);

  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  ASSERT_NE(list, nullptr);
  for (auto [name, bldg] : {std::pair{"办公室甲", "办公建筑"}, {"客房甲", "宾馆建筑"}}) {
    auto* rt = new CPrRoomType;
    rt->IsCustom = 1;
    rt->Name = name;
    rt->BldgType = bldg;
    ASSERT_TRUE(list->Append(rt));
  }
  QuantityBuilding qb;
  SEBuilding& b = qb.Building();
  b.SetWorkSet(&ws);
  SEStorey* s1 = qb.AddStorey(1, 2);
  qb.AddSpace(s1, "办公室甲", true, 40.0); // 2 × 40
  qb.AddSpace(s1, "客房甲", true, 120.0);  // 2 × 120: the largest
  qb.AddSpace(s1, "无此类型", true, 15.0); // no room type: the last use type, 2 × 15

  const struct {
    const char* key;
    double value;
  } cases[] = {
      {"建筑形状", 2},
      {"建筑朝向", 1},
      {"被动主动建筑", 1},
      {"围护结构系列", 3},
      {"体型系数超标时计算楼层", 4},
      {"体形系数超标时计算楼层", 4},
      {"太阳能集热方式", 2},
      {"顶层阁楼居住", 1},
      {"体型系数", 0.31},
      {"体形系数", 0.31},
      {"外表面积", 2450.5},
      {"建筑体积", 7903.25},
      {"建筑面积", 2266.0}, // the project's figure, not the model's floor areas
      {"建筑功能类型", 1},
      {"建筑功能分类面积-0", 80.0},
      {"建筑功能分类面积-1", 240.0},
      {"建筑功能分类面积_宾馆建筑", 240.0},
      {"建筑功能分类面积-2", 30.0},
      {"建筑功能分类面积-公建通用", 30.0},
      {"建筑功能分类面积-商场建筑", 80.0}, // a name the standard does not list: use type 0
      {"建筑功能分类面积-9", 0.0},         // no such use type
  };
  for (const auto& c : cases) {
    double value = -99.0;
    int status = 1;
    ASSERT_TRUE(b.CalcGlobalAttr(c.key, value, status)) << c.key;
    EXPECT_EQ(status, 1) << c.key;
    EXPECT_NEAR(value, c.value, 1e-9) << c.key;
  }
  for (const char* notOurs : {"建筑功能分类面积", "窗墙比", "建筑面积-平均", "体型系数 "}) {
    double value = -99.0;
    int status = 5;
    EXPECT_FALSE(b.CalcGlobalAttr(notOurs, value, status)) << notOurs;
    EXPECT_EQ(value, -99.0) << notOurs;
    EXPECT_EQ(status, 5) << notOurs;
  }

  // A project that takes its building area from the model: the model's figure through the settings.
  env.SetAutoCalBldgArea(1);
  TestSettings().buildingArea = [](const SEBuilding&) { return 1875.5; };
  double area = 0.0;
  int areaStatus = 1;
  ASSERT_TRUE(b.CalcGlobalAttr("建筑面积", area, areaStatus));
  EXPECT_EQ(areaStatus, 1);
  EXPECT_EQ(area, 1875.5);

  // Without a working set the switches of the working set are not available.
  b.SetWorkSet(nullptr);
  TestSettings().workSet = nullptr;
  double value = -99.0;
  int status = 1;
  ASSERT_TRUE(b.CalcGlobalAttr("围护结构系列", value, status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 0.0);
  status = 1;
  ASSERT_TRUE(b.CalcGlobalAttr("体型系数", value, status)) << "no project settings either";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 0.0);
}

// Rows of the standard's outdoor-climate table for the test; the table is emptied afterwards.
class ScopedOutWeaRows {
public:
  explicit ScopedOutWeaRows(std::initializer_list<COutWeaItm> rows = {}) {
    EXPECT_EQ(COutWeaData::gs_OutWea.Length(), 0) << "the outdoor-climate table is empty between tests";
    for (const COutWeaItm& r : rows)
      COutWeaData::gs_OutWea.Append(new COutWeaItm(r));
  }
  ~ScopedOutWeaRows() { COutWeaData::gs_OutWea.Init(nullptr); }
  ScopedOutWeaRows(const ScopedOutWeaRows&) = delete;
  ScopedOutWeaRows& operator=(const ScopedOutWeaRows&) = delete;
};

// A project in "测试省-寒城" whose climate record holds every climate figure (or none of the
// optional ones).
struct ClimateProject {
  explicit ClimateProject(bool recordHasData) {
    env.SetCityText("测试省-寒城");
    CQxcsItemEx& q = env.GetMemberQXCS();
    q.m_iNo = 54511;
    q.m_iHsDay = 118;
    q.SetFieldText("Cold_Avg_T", "-7.5");
    if (recordHasData) {
      q.SetFieldText("hs_Avg_T", "-1.6");
      q.SetFieldText("HDD18", "2699");
      q.SetFieldText("CDD26", "94");
    }
    TestSettings().env = &env;
  }
  ~ClimateProject() { TestSettings().env = nullptr; }
  CCurEnvSetting env;
};

COutWeaItm ValidRow() {
  COutWeaItm row("寒城", "54511", 2900.0, 120.0);
  row.m_dAvrgOutT = -3.4;
  row.m_iHeatDayNum = 130;
  return row;
}

COutWeaItm InvalidRow() { return COutWeaItm("寒城", "54511", -1.0, -1.0); } // every figure missing

TEST(BuildingGlobalAttr, ClimateFiguresFromTheOutdoorRowThenTheRecord) {
  struct Expect {
    int status;
    double value;
  };
  const struct {
    const char* key;
    Expect validRow, invalidRow, noData;
  } cases[] = {
      {"最冷月平均外温", {1, -7.5}, {1, -7.5}, {1, -7.5}},
      {"采暖期平均外温", {1, -3.4}, {1, -1.6}, {-1, 0.0}},
      {"城市编号", {1, 54511}, {1, 54511}, {1, 54511}},
      {"采暖期天数", {1, 130}, {1, 118}, {1, 118}},
      {"采暖度日数", {1, 2900}, {1, 2699}, {0, 0.0}},
      {"空调度日数", {1, 120}, {1, 94}, {0, 0.0}},
  };
  SEBuilding b;
  auto check = [&b](const char* key, const Expect& e, const char* what) {
    double value = -99.0;
    int status = 1;
    ASSERT_TRUE(b.CalcGlobalAttr(key, value, status)) << key << ", " << what;
    EXPECT_EQ(status, e.status) << key << ", " << what;
    EXPECT_NEAR(value, e.value, 1e-9) << key << ", " << what;
  };
  {
    ClimateProject project(true);
    ScopedOutWeaRows rows{COutWeaItm("别城", "1", 100.0, 5.0), ValidRow()};
    for (const auto& c : cases)
      check(c.key, c.validRow, "valid row");
  }
  {
    ClimateProject project(true);
    ScopedOutWeaRows rows{InvalidRow()};
    for (const auto& c : cases)
      check(c.key, c.invalidRow, "invalid row, the record's figures");
  }
  {
    ClimateProject project(false);
    ScopedOutWeaRows rows;
    for (const auto& c : cases)
      check(c.key, c.noData, "no row, no record figures");
  }
  // No project settings at all: nothing is known; the heating-period temperature fails the query.
  for (const auto& c : cases) {
    double value = -99.0;
    int status = 1;
    ASSERT_TRUE(b.CalcGlobalAttr(c.key, value, status)) << c.key;
    EXPECT_EQ(status, std::string(c.key) == "采暖期平均外温" ? -1 : 0) << c.key;
    EXPECT_EQ(value, 0.0) << c.key;
  }
}

// A degree-day text of the project's record that is no degree-day figure gives the rule files no
// figure at all (status 0), so no zone and no verdict follows from it; the record's zone, if it names
// one, is the rule files' other way to the sub-zone.
TEST(BuildingGlobalAttr, HostileDegreeDayTextsGiveNoFigure) {
  SEBuilding b;
  for (const char* text : {"abc", "nan", "1e308", "1e999", "-5", "2699abc"}) {
    for (const char* key : {"采暖度日数", "空调度日数"}) {
      SCOPED_TRACE(std::string(key) + " = " + text);
      ClimateProject project(true);
      ScopedOutWeaRows rows;
      CQxcsItemEx& q = project.env.GetMemberQXCS();
      ASSERT_TRUE(q.SetFieldText(std::string(key) == "采暖度日数" ? "HDD18" : "CDD26", text));
      double value = -99.0;
      int status = 1;
      ASSERT_TRUE(b.CalcGlobalAttr(key, value, status));
      EXPECT_EQ(status, 0);
      EXPECT_EQ(value, 0.0);
    }
  }
}

// The GB 50176-2016 zone of the project's climate record as the rule files compare it: region and
// sub-region texts or the zone code itself; a record that names no zone has none (status 0). The
// record holds no degree days here: the zone texts alone are read (degree days that contradict the
// zone are the next test's).
TEST(BuildingGlobalAttr, ClimateZoneCodeFromTheRecordsRegionTexts) {
  const struct {
    const char* region;
    const char* subRegion;
    int status;
    double code;
  } cases[] = {
      {"寒冷", "B区", 1, 22},     {"寒冷", "A区", 1, 21},     {"严寒", "C区", 1, 13},
      {"严寒地区", "A区", 1, 11}, {"夏热冬冷", "B", 1, 32},   {"夏热冬暖", "A区", 1, 41},
      {"温和", "B区", 1, 52},     {"2B", "", 1, 22},          {"", "5A", 1, 51},
      {"寒冷", "", 1, 20},        {"寒冷", "D区", 1, 20},     {"", "", 0, 0},
      {"6A", "", 0, 0},           {"寒", "A区", 0, 0},        {"北区", "", 0, 0},
  };
  SEBuilding b;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.region) + "|" + c.subRegion);
    ClimateProject project(false);
    CQxcsItemEx& q = project.env.GetMemberQXCS();
    ASSERT_TRUE(q.SetFieldText("region", c.region));
    ASSERT_TRUE(q.SetFieldText("sub_region", c.subRegion));
    double value = -99.0;
    int status = 1;
    ASSERT_TRUE(b.CalcGlobalAttr("气候区划代码", value, status));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(value, c.code);
  }
  // Without project settings the zone is not known.
  double value = -99.0;
  int status = 1;
  ASSERT_TRUE(b.CalcGlobalAttr("气候区划代码", value, status));
  EXPECT_EQ(status, 0);
}

// A record whose degree days contradict the zone it names decides no zone: its HDD18, CDD26 and
// zone code all give no figure (so every zone-dependent row reads "未知结论"), and the city, its
// figures and its zone are named once. The bands are those of GB 50176-2016 Table 4.1.2 (1A..2B as
// JGJ 26-2010 Table 3.0.1 prints them, data/sys/src/JGJ26-2018-ClimateSubzones.csv): 1A from 6000,
// 1B from 5000, 1C from 3800, the cold zone from 2000 °C·d, 2B above CDD26 90; every other zone below
// 2000. A zone named without its sub-zone, or a cold record without CDD26, is held to the first level.
TEST(BuildingGlobalAttr, DegreeDaysThatContradictTheRecordsZoneGiveNoZone) {
  const struct {
    const char* region;
    const char* subRegion;
    const char* hdd;
    const char* cdd;
    bool contradicts;
  } cases[] = {
      {"寒冷", "B区", "1500", "94", true}, // below the cold zone's band: no zone at all by degree days
      {"2B", "", "1500", "94", true},
      {"寒冷", "B区", "2699", "94", false},
      {"寒冷", "B区", "2699", "50", true},   // 2A by CDD26
      {"寒冷", "A区", "2699", "90", false},  // 90 is still 2A
      {"寒冷", "B区", "2699", "", false},    // no CDD26: the first level agrees
      {"寒冷", "", "3000", "10", false},
      {"寒冷", "", "1999", "10", true},
      {"寒冷", "B区", "2000", "91", false},  // the cold zone owns 2000
      {"寒冷", "B区", "3800", "91", true},   // 1C owns 3800
      {"严寒", "C区", "3800", "", false},
      {"严寒", "A区", "5999", "", true},
      {"严寒", "A区", "6000", "", false},
      {"严寒", "", "4200", "", false},
      {"严寒", "", "3000", "", true},
      {"夏热冬冷", "A区", "1999", "150", false},
      {"夏热冬冷", "A区", "2000", "150", true},
      {"温和", "A区", "1500", "", false},
      {"", "", "1500", "94", false},          // no zone named: nothing to contradict
      {"寒冷", "B区", "", "94", false},        // no HDD18: nothing to contradict
  };
  SEBuilding b;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.region) + c.subRegion + " HDD18 " + c.hdd + " CDD26 " + c.cdd);
    ClimateProject project(false);
    ScopedOutWeaRows rows;
    CQxcsItemEx& q = project.env.GetMemberQXCS();
    ASSERT_TRUE(q.SetFieldText("region", c.region));
    ASSERT_TRUE(q.SetFieldText("sub_region", c.subRegion));
    ASSERT_TRUE(q.SetFieldText("HDD18", c.hdd));
    ASSERT_TRUE(q.SetFieldText("CDD26", c.cdd));
    CSaidOnceScope once;
    AdsOutCapture said;
    for (const char* key : {"气候区划代码", "采暖度日数", "空调度日数"}) {
      double value = -99.0;
      int status = 1;
      ASSERT_TRUE(b.CalcGlobalAttr(key, value, status)) << key;
      const bool given = std::string(key) == "气候区划代码" ? *c.region != '\0' : *(std::string(key) == "采暖度日数" ? c.hdd : c.cdd) != '\0';
      EXPECT_EQ(status, given && !c.contradicts ? 1 : 0) << key;
    }
    if (c.contradicts)
      EXPECT_EQ(said.Text(), StrFormatC("\n城市“测试省-寒城”的气象记录自相矛盾：采暖度日数HDD18=%s、空调度日数CDD26=%s与其气候区“%s%s”不符"
                                        "（GB 50176-2016 表4.1.2），不取其度日数与气候区；依气候区的检查为“未知结论”。",
                                        c.hdd, *c.cdd ? c.cdd : "无", c.region, c.subRegion));
    else
      EXPECT_EQ(said.Text(), "");
  }
}

// No station of the weather library contradicts itself: the zone and the degree days every shipped
// record holds (data/sys/src/WeaData.csv) agree.
TEST(BuildingGlobalAttr, NoShippedStationsDegreeDaysContradictItsZone) {
  int zoned = 0;
  for (const SourceCsvRow& city : ReadSourceRows("WeaData.csv")) {
    const int zone = COutWeaItm::ZoneCodeOf(city.at("region"), city.at("sub_region"));
    if (zone == 0 || city.at("HDD18").empty())
      continue;
    ++zoned;
    const std::string& cdd = city.at("CDD26");
    EXPECT_FALSE(COutWeaItm::DegreeDaysContradictZone(zone, AtofC(city.at("HDD18")),
                                          cdd.empty() ? std::nullopt : std::optional<double>(AtofC(cdd))))
        << city.at("v1") << "-" << city.at("v2");
  }
  EXPECT_GE(zoned, 190);
}

TEST(BuildingDornAttr, DesignAndReferenceFiguresWithTheirDecimals) {
  TWorkSet ws;
  CDornOptions& dorn = ws.m_dornOptions;
  dorn.SimuParaDesin.EnPerUSF = 0.271;
  dorn.SimuParaDesin.EnPerEHW = 0.00521;
  dorn.SimuParaDesin.EnPerECW = 0.02214;
  dorn.SimuParaDesin.BE = 0.91;
  dorn.SimuParaDesin.CSCOP = 5.6;
  dorn.SimuParaRef.EnPerUSF = 0.32;
  dorn.SimuParaRef.EnPerEHW = 0.00611;
  dorn.SimuParaRef.EnPerECW = 0.0241;
  dorn.SimuParaRef.BE = 0.85;
  dorn.SimuParaRef.CSCOP = 4.4;
  SEBuilding b;
  b.SetWorkSet(&ws);
  const struct {
    const char* key;
    double value;
    int decimals;
  } cases[] = {
      {"单位风量耗功率", 0.271, 3},       {"热水系统输送能效比", 0.00521, 5},      {"冷水系统输送能效比", 0.02214, 5},
      {"锅炉热效率", 0.91, 3},            {"冷源性能系数", 5.6, 2},                {"单位风量耗功率-参照", 0.32, 3},
      {"热水系统输送能效比-参照", 0.00611, 5}, {"冷水系统输送能效比-参照", 0.0241, 5}, {"锅炉热效率-参照", 0.85, 3},
      {"冷源性能系数-参照", 4.4, 2},
  };
  for (const auto& c : cases) {
    double value = -99.0;
    int decimals = -1;
    ASSERT_TRUE(b.CalcDornAttr(c.key, value, decimals)) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
    EXPECT_EQ(decimals, c.decimals) << c.key;
  }
  for (const char* notOurs : {"锅炉热效率-参考", "锅炉热效率_参照", "锅炉", "冷源性能系数-参照-参照"}) {
    double value = -99.0;
    int decimals = -1;
    EXPECT_FALSE(b.CalcDornAttr(notOurs, value, decimals)) << notOurs;
    EXPECT_EQ(value, -99.0) << notOurs;
    EXPECT_EQ(decimals, -1) << notOurs;
  }
  b.SetWorkSet(nullptr);
  double value = -99.0;
  int decimals = -1;
  EXPECT_FALSE(b.CalcDornAttr("锅炉热效率", value, decimals)) << "no working set";
  EXPECT_EQ(value, -99.0);
  EXPECT_EQ(decimals, -1);
}

} // namespace
