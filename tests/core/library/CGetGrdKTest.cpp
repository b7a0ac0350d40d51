// CGetGrdKTest.cpp - ground-floor K tables: loading, nearest and interpolated look-ups, the project's
// heating-period temperature and sub-zone.
#include "core/CoreTestContext.h"
#include "library/CGetGrdK.h"

#include "settings/COutWeaData.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include "../settings/SettingsTestUtil.h"
#include "../SourceCsvTestUtil.h"

#include "CQxcsItem.h"
#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Writes a UTF-8 text as a code-page-936 file in the temporary folder and removes it at the end.
struct TempTable {
  std::string path;
  explicit TempTable(const std::string& utf8) : path(MakeTempFile("grdk", ".txt")) {
    std::string bytes;
    Cp936FromUtf8(utf8, bytes);
    WriteFileAtomic(path, bytes);
  }
  ~TempTable() { std::remove(path.c_str()); }
};

// Columns given ascending (-5, 0, 5) to be turned round on loading.
const char kTempTable[] = "[全局设置]\n"
                          "模式=0\n"
                          "列名=R，-5，0，5\n"
                          "[地面构造1-周边地面] // perimeter\n"
                          "3.00,0.10,0.20,0.30\n"
                          "2.75,0.20,0.30,0.40\n"
                          "2.50,0.40,0.50,0.60\n"
                          "[地面构造2-非周边地面]\n"
                          "1.0,1,2,3\n"
                          "[其它]\n"
                          "1.0,7,8,9\n";

// The project's climate record seen through the working-set hook.
CQxcsItem* g_city = nullptr;
bool CityHook(SCurWorkSetInfo& info) {
  info.pCity = g_city;
  return true;
}
struct ProjectCity {
  CQxcsItem city;
  ProjectCity() {
    g_city = &city;
    TestSettings().workSetInfo = &CityHook;
  }
  ~ProjectCity() {
    TestSettings().workSetInfo = nullptr;
    g_city = nullptr;
    COutWeaData::gs_OutWea.Init(nullptr);
  }
};

} // namespace

TEST(CGetGrdK, AscendingTemperatureColumnsAreTurnedRound) {
  TempTable file(kTempTable);
  CGetGrdK grd;
  ASSERT_TRUE(grd.LoadFile(file.path));
  ASSERT_EQ(grd.GetColNames(), (std::vector<std::string>{"5", "0", "-5"}));
  const CGrdTab* tab = grd.FindItem(0, 0);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->Rows().front().Cells().front().GetT(), 5.0);
  EXPECT_EQ(tab->Rows().front().Cells().front().GetK(), 0.30);
  EXPECT_NE(grd.FindItem(1, 1), nullptr);
  // A header that names none of the four tables opens a table of modes (0, 0) after the first.
  EXPECT_EQ(grd.GetTables().size(), 3u);
  EXPECT_EQ(grd.GetTables()[2].GetGrdMode(), 0);
  EXPECT_EQ(grd.GetTables()[2].GetStructMode(), 0);
  EXPECT_EQ(grd.FindItem(1, 0), nullptr);
}

TEST(CGetGrdK, NearestRowAndCellLookups) {
  TempTable file(kTempTable);
  CGetGrdK grd;
  ASSERT_TRUE(grd.LoadFile(file.path));
  const CGrdTab& tab = *grd.FindItem(0, 0);
  struct Case {
    double r, t, k;
  } cases[] = {
      {2.625, 5, 0.40}, // midpoint of 2.75 and 2.50: the larger R
      {2.62, 5, 0.60},  {2.80, 5, 0.40}, {9.0, 5, 0.30}, // above the table: first row
      {0.0, 5, 0.60},                                    // below: last row
      {3.0, 2.5, 0.30},                                  // midpoint of 5 and 0: the higher T
      {3.0, 2.4, 0.20}, {3.0, 2.6, 0.30}, {3.0, -20, 0.10}, {3.0, 20, 0.30},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(tab.GetK_ChkTab(c.r, c.t), c.k) << c.r << " " << c.t;
}

TEST(CGetGrdK, BilinearInterpolationBetweenBracketingRowsAndColumns) {
  TempTable file(kTempTable);
  CGetGrdK grd;
  ASSERT_TRUE(grd.LoadFile(file.path));
  const CGrdTab& tab = *grd.FindItem(0, 0);
  double r1, r2, t1, t2;
  tab.GetR1R2(2.6, r1, r2);
  tab.GetT1T2(2.0, t1, t2);
  EXPECT_EQ(r1, 2.75);
  EXPECT_EQ(r2, 2.50);
  EXPECT_EQ(t1, 5.0);
  EXPECT_EQ(t2, 0.0);
  // Row 2.75 at T 2: 0.30 + (2 − 0)/5·0.10 = 0.34; row 2.50: 0.50 + 0.04 = 0.54; R 2.6: 0.54 − 0.4·0.20.
  EXPECT_NEAR(tab.GetK_InsertVal(2.6, 2.0), 0.46, 1e-12);
  // R is rounded to two decimals first; outside the table the end row and column hold.
  EXPECT_NEAR(tab.GetK_InsertVal(2.6049, 2.0), 0.46, 1e-12);
  EXPECT_NEAR(tab.GetK_InsertVal(5.0, 10.0), 0.30, 1e-12);
  EXPECT_NEAR(tab.GetK_InsertVal(2.75, -5.0), 0.20, 1e-12);
}

TEST(CGetGrdK, ZoneTablesTakeDefaultZoneNamesAndFindTheirColumn) {
  TempTable file("模式=1\n列名=R,严寒A,严寒B,严寒C\n[地面构造1-周边地面]\n2.0,0.1,0.2,0.3\n1.0,0.3,0.4,0.5\n");
  CGetGrdK grd;
  ASSERT_TRUE(grd.LoadFile(file.path));
  ASSERT_EQ(grd.GetZoneNames().size(), 5u);
  EXPECT_EQ(grd.GetGrdZoneName(1), "严寒A");
  EXPECT_EQ(grd.GetGrdZoneName(5), "寒冷B");
  EXPECT_EQ(grd.GetGrdZoneName(0), "未知分区");
  EXPECT_EQ(grd.GetGrdZoneName(6), "未知分区");
  EXPECT_EQ(grd.ZoneColumn(2), 1);
  EXPECT_EQ(grd.ZoneColumn(4), 0); // 寒冷A is no column: the first column
  const CGrdTab& tab = *grd.FindItem(0, 0);
  EXPECT_DOUBLE_EQ(tab.GetK_ChkTabCol(1.9, grd.ZoneColumn(3)), 0.3);
  EXPECT_NEAR(tab.GetK_InsertValCol(1.5, grd.ZoneColumn(3)), 0.4, 1e-12);
}

TEST(CGetGrdK, RowsOfTheWrongWidthAreReportedWithTheirLineAndSkipped) {
  TempTable file("列名=R,0,-5\n[地面构造1-周边地面]\n/* a comment line */\n2.0,0.1\n1.0,0.3,0.4\n");
  CGetGrdK grd;
  std::string out;
  auto previous = adsout.SetSink([&](std::string_view s) { out += s; });
  ASSERT_TRUE(grd.LoadFile(file.path));
  adsout.SetSink(previous);
  const std::string name = file.path.substr(file.path.find_last_of('/') + 1);
  EXPECT_EQ(out, "文件\"" + name + "\"第4行数据有错误！\n");
  EXPECT_EQ(grd.FindItem(0, 0)->Rows().size(), 1u);
}

// A figure that is no number is never read as 0: its row is reported with its line and left out; a
// mode or a temperature column that is none refuses the file.
TEST(CGetGrdK, FiguresThatAreNoNumbersRefuseTheirRowOrTheFile) {
  const struct {
    const char* what;
    const char* text;
    bool loads;
    size_t rows;  // of the perimeter table of construction 1, when it loads
    int badLine;  // the line reported
  } cases[] = {
      {"R garbage", "列名=R,0,-5\n[地面构造1-周边地面]\nabc,0.1,0.2\n1.0,0.3,0.4\n", true, 1, 3},
      {"K nan", "列名=R,0,-5\n[地面构造1-周边地面]\n2.0,nan,0.2\n1.0,0.3,0.4\n", true, 1, 3},
      {"K beyond a double", "列名=R,0,-5\n[地面构造1-周边地面]\n2.0,0.1,1e999\n1.0,0.3,0.4\n", true, 1, 3},
      {"K with letters", "列名=R,0,-5\n[地面构造1-周边地面]\n2.0,0.1,0.2\n1.0,0.3,0.4x\n", true, 1, 4},
      {"mode garbage", "模式=abc\n列名=R,0,-5\n[地面构造1-周边地面]\n2.0,0.1,0.2\n", false, 0, 1},
      {"mode 2", "模式=2\n列名=R,0,-5\n[地面构造1-周边地面]\n2.0,0.1,0.2\n", false, 0, 1},
      {"temperature column garbage", "模式=0\n列名=R,0,冷\n[地面构造1-周边地面]\n2.0,0.1,0.2\n", false, 0, 2},
      // Found by the fuzz target: zone names, then the mode turned to temperatures.
      {"zone names read as temperatures", "模式=1\n列名=R,A区,B区\n模式=0\n[地面构造1-周边地面]\n2.0,0.1,0.2\n", false, 0, 2},
  };
  for (const auto& c : cases) {
    TempTable file(c.text);
    CGetGrdK grd;
    std::string out;
    auto previous = adsout.SetSink([&](std::string_view s) { out += s; });
    EXPECT_EQ(grd.LoadFile(file.path), c.loads) << c.what;
    adsout.SetSink(previous);
    const std::string name = file.path.substr(file.path.find_last_of('/') + 1);
    EXPECT_EQ(out, "文件\"" + name + "\"第" + std::to_string(c.badLine) + "行数据有错误！\n") << c.what;
    if (c.loads) {
      ASSERT_NE(grd.FindItem(0, 0), nullptr) << c.what;
      EXPECT_EQ(grd.FindItem(0, 0)->Rows().size(), c.rows) << c.what;
    } else {
      EXPECT_TRUE(grd.GetTables().empty()) << c.what;
    }
  }
}

TEST(CGetGrdK, MissingFileOrTableAnswersZero) {
  CGetGrdK grd;
  EXPECT_FALSE(grd.LoadFile("/nonexistent/grdk.txt"));
  EXPECT_EQ(grd.GrdK(1.0, 0.0, 0, 0), 0.0);
}

// The project's look-up without a table or without the city's temperature answers the
// constructions' "no K" (0) and says why on the command line, each reason once however often the
// constructions ask.
TEST(CGetGrdK, ProjectLookupWithoutTableOrTemperatureSaysWhyOnce) {
  TempInstall install;
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  const std::string name = CVesStdSetting::g_stdSet.GetGrdKDataFile();
  ProjectCity project;
  project.city.m_sCity = "甲";
  const struct {
    const char* what;
    const char* file; // nullptr: no table file
    const char* temperature;
    int grdMode, structMode;
    std::string said; // "" when a K is found
  } cases[] = {
      {"no file", nullptr, "2", 0, 0, "\n地面K值表“" + name + "”没有“地面构造1-周边地面”的数据，地面K值无法查得。"},
      {"no such table", kTempTable, "2", 1, 0, "\n地面K值表“" + name + "”没有“地面构造1-非周边地面”的数据，地面K值无法查得。"},
      {"no temperature", kTempTable, "", 0, 0, "\n项目没有采暖期室外平均温度，地面K值无法按“" + name + "”查得。"},
      {"found", kTempTable, "2", 0, 0, std::string()},
  };
  for (const auto& c : cases) {
    install.Remove("sys/STD/" + name);
    if (c.file) {
      ASSERT_TRUE(install.Write("sys/STD/" + name, c.file));
    }
    project.city.m_sText[CQxcsItem::T_HS_AVG_T] = c.temperature;
    CGetGrdK grd;
    std::string out;
    auto previous = adsout.SetSink([&](std::string_view s) { out += s; });
    const double first = grd.GrdK(2.6, c.grdMode, c.structMode);
    const double second = grd.GrdK(2.6, c.grdMode, c.structMode);
    adsout.SetSink(previous);
    EXPECT_EQ(first, second) << c.what;
    if (!c.said.empty()) {
      EXPECT_EQ(first, 0.0) << c.what;
      EXPECT_EQ(out, c.said) << c.what;
    } else {
      EXPECT_NEAR(first, 0.46, 1e-12) << c.what; // between rows 2.75 and 2.50 at 2 °C
      EXPECT_EQ(out, "") << c.what;
    }
  }
}

TEST(CGetGrdK, HeatingPeriodTemperatureIsTheCurrentCitysOrNone) {
  {
    ProjectCity project;
    project.city.m_sCity = "甲";
    project.city.m_sText[CQxcsItem::T_HS_AVG_T] = "-3.5";
    ASSERT_TRUE(GetHeatingPeriodAvgTempl().has_value());
    EXPECT_DOUBLE_EQ(*GetHeatingPeriodAvgTempl(), -3.5);
    // A city without a value answers none, not the previous city's value.
    project.city.m_sText[CQxcsItem::T_HS_AVG_T] = "";
    EXPECT_FALSE(GetHeatingPeriodAvgTempl().has_value());

    // With ground-K method 1 the outdoor climate table's valid value wins.
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
    CVesStdSetting::g_stdSet.SetGrdKCalcMethod(1);
    COutWeaData::gs_OutWea.ReadText("甲,1,5000,0,-7.25\n");
    ASSERT_TRUE(GetHeatingPeriodAvgTempl().has_value());
    EXPECT_DOUBLE_EQ(*GetHeatingPeriodAvgTempl(), -7.25);
  }
  EXPECT_FALSE(GetHeatingPeriodAvgTempl().has_value()); // no project
}

TEST(CGetGrdK, SevereColdSubZoneFromTheDegreeDays) {
  ProjectCity project;
  project.city.m_sCity = "乙";
  struct Case {
    const char* hdd18;
    int zone;
  } cases[] = {{"6000", 1}, {"5999.9", 2}, {"5000", 2}, {"4999", 3}, {"", 3}};
  for (const Case& c : cases) {
    project.city.m_sHDD18 = c.hdd18;
    EXPECT_EQ(GetSevereColdSubZone(), c.zone) << c.hdd18;
  }
  // The outdoor climate table comes before the record.
  COutWeaData::gs_OutWea.ReadText("乙,1,6100,0\n");
  EXPECT_EQ(GetSevereColdSubZone(), 1);
  project.city.m_iNo = 18005;
  EXPECT_EQ(GetSevereColdSubZone(), 3);
}

TEST(CGetGrdK, ProjectLookupReadsTheStandardsFileAtEveryCall) {
  TempInstall install;
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  const std::string name = CVesStdSetting::g_stdSet.GetGrdKDataFile();
  ASSERT_TRUE(install.Write("sys/STD/" + name, kTempTable));
  ProjectCity project;
  project.city.m_sCity = "甲";
  project.city.m_sText[CQxcsItem::T_HS_AVG_T] = "2";
  CGetGrdK grd;
  const int method = CVesStdSetting::g_stdSet.GetGrdKGetValMethod();
  ASSERT_EQ(method, 0); // interpolation
  EXPECT_NEAR(grd.GrdK(2.6, 0, 0), 0.46, 1e-12);
  // The file changed: the next call sees it.
  ASSERT_TRUE(install.Write("sys/STD/" + name, "列名=R,0\n[地面构造1-周边地面]\n1,0.9\n"));
  EXPECT_NEAR(grd.GrdK(2.6, 0, 0), 0.9, 1e-12);
  // Without a heating-period temperature there is no value.
  project.city.m_sText[CQxcsItem::T_HS_AVG_T] = "";
  EXPECT_EQ(grd.GrdK(2.6, 0, 0), 0.0);
  // A name that tries to leave the standard folder finds nothing.
  ASSERT_TRUE(install.Write("sys/grdk.txt", "列名=R,0\n[地面构造1-周边地面]\n1,0.9\n"));
  CVesStdSetting::g_stdSet.SetGrdKDataFile("../grdk.txt");
  project.city.m_sText[CQxcsItem::T_HS_AVG_T] = "2";
  EXPECT_EQ(grd.GrdK(2.6, 0, 0), 0.0);
}

// ---- the shipped table of JGJ 26-2018 ----

namespace {

const std::string kShippedStd = std::string(VESK_SOURCE_DIR) + "/data/sys/STD/";

// The (grdMode, structMode) of a source table: C.0.3-1 construction 1, C.0.3-2 construction 2, both
// perimeter ground.
std::pair<int, int> TableModes(const SourceCsvRow& r) {
  EXPECT_EQ(r.at("ground_zone"), "周边地面");
  EXPECT_TRUE(r.at("table") == "C.0.3-1" || r.at("table") == "C.0.3-2") << r.at("table");
  return {0, r.at("table") == "C.0.3-2" ? 1 : 0};
}

} // namespace

// The table file holds every cell of its source and nothing else: its columns are the source's
// temperatures (highest first), its tables the two perimeter tables, each cell's K the source row's
// for its R and temperature by both look-up methods, and there are as many cells as source rows.
TEST(CGetGrdK, shipped_2018_table_holds_every_source_cell_and_nothing_else) {
  const auto rows = ReadSourceRows("JGJ26-2018-GroundK.csv");
  ASSERT_EQ(rows.size(), 130u);
  CGetGrdK grd;
  ASSERT_TRUE(grd.LoadFile(kShippedStd + "地面K_严寒寒冷2018.txt"));
  EXPECT_EQ(grd.GetMode(), 0);
  std::set<double> temperatures;
  for (const SourceCsvRow& r : rows) {
    EXPECT_EQ(r.at("confidence"), "medium");
    EXPECT_NE(r.at("source").find("JGJ_26-2018.jsonl#"), std::string::npos);
    EXPECT_NE(r.at("evidence").find("表 C.0.3-" + r.at("table").substr(6)), std::string::npos) << r.at("evidence");
    temperatures.insert(SourceNum(r.at("heating_period_mean_outdoor_temp_C")));
  }
  std::vector<double> columns;
  for (const std::string& name : grd.GetColNames())
    columns.push_back(SourceNum(name));
  EXPECT_EQ(columns, std::vector<double>(temperatures.rbegin(), temperatures.rend()));
  ASSERT_EQ(grd.GetTables().size(), 2u);
  EXPECT_NE(grd.FindItem(0, 0), nullptr);
  EXPECT_NE(grd.FindItem(0, 1), nullptr);
  size_t cells = 0;
  for (const CGrdTab& tab : grd.GetTables())
    for (const CGrdRToK& row : tab.Rows())
      cells += row.Cells().size();
  EXPECT_EQ(cells, rows.size());
  for (const SourceCsvRow& r : rows) {
    const auto [grdMode, structMode] = TableModes(r);
    const double rIns = SourceNum(r.at("insulation_R_m2K_W"));
    const double t = SourceNum(r.at("heating_period_mean_outdoor_temp_C"));
    const double k = SourceNum(r.at("Kd_W_m2K"));
    const CGrdTab* tab = grd.FindItem(grdMode, structMode);
    ASSERT_NE(tab, nullptr);
    SCOPED_TRACE(r.at("table") + " R " + r.at("insulation_R_m2K_W") + " " + r.at("city"));
    EXPECT_DOUBLE_EQ(tab->GetK_ChkTab(rIns, t), k);
    EXPECT_NEAR(tab->GetK_InsertVal(rIns, t), k, 1e-12);
  }
}

// The 2018 standard file names that table and the table method; the 2010 one keeps its defaults.
TEST(CGetGrdK, the_2018_standard_names_its_table_and_the_table_method) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(kShippedStd + "严寒和寒冷区居建2018.std"));
  EXPECT_EQ(CVesStdSetting::g_stdSet.GetGrdKDataFile(), "地面K_严寒寒冷2018.txt");
  EXPECT_EQ(CVesStdSetting::g_stdSet.GetGrdKCalcMethod(), 1);
  EXPECT_EQ(CVesStdSetting::g_stdSet.GetGrdKGetValMethod(), 0);
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(kShippedStd + "严寒和寒冷区居建2010.std"));
  EXPECT_EQ(CVesStdSetting::g_stdSet.GetGrdKDataFile(), "地面K_严寒寒冷2010.txt");
  EXPECT_EQ(CVesStdSetting::g_stdSet.GetGrdKCalcMethod(), 0);
}

// The project's look-up in the shipped 2018 table: a source cell for a city of the table's columns
// (北京, 0.1 °C); a ground the file has no table for, and a project without a heating-period
// temperature, give no K (0, which the checks read as no figure) and say why on the command line; an
// R or a temperature beyond the table's rows or columns takes the nearest and says so; a notice is
// written once however often its look-up is made.
TEST(CGetGrdK, lookups_the_2018_table_cannot_answer_say_so) {
  ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(kShippedStd + "严寒和寒冷区居建2018.std"));
  std::map<std::string, double> cell; // "table R T" -> K
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-GroundK.csv"))
    cell[r.at("table") + " " + r.at("insulation_R_m2K_W") + " " + r.at("heating_period_mean_outdoor_temp_C")] =
        SourceNum(r.at("Kd_W_m2K"));
  ProjectCity project;
  project.city.m_sCity = "北京";
  CGetGrdK grd;
  std::string out;
  auto previous = adsout.SetSink([&](std::string_view s) { out += s; });
  struct Case {
    const char* temperature; // the project's heating-period temperature ("" none)
    double r;
    int grdMode, structMode;
    const char* cellKey; // the source cell that answers ("" none: 0)
    const char* notice;  // a part of the notice ("" none)
  };
  const Case cases[] = {
      {"0.1", 2.00, 0, 0, "C.0.3-1 2.00 0.1", ""},
      {"0.1", 1.50, 0, 1, "C.0.3-2 1.50 0.1", ""},
      {"0.1", 2.00, 1, 0, "", "没有“地面构造1-非周边地面”的数据"},
      {"0.1", 2.00, 1, 0, "", ""}, // the same notice is not written twice
      {"0.1", 3.50, 0, 0, "C.0.3-1 3.00 0.1", "保温层热阻R=3.50超出地面K值表“地面K_严寒寒冷2018.txt”的范围(0.00~3.00)"},
      {"5.0", 1.00, 0, 0, "C.0.3-1 1.00 2.1", "采暖期室外平均温度5.0°C超出地面K值表“地面K_严寒寒冷2018.txt”的范围(-12.0~2.1°C)"},
      {"", 1.00, 0, 0, "", "项目没有采暖期室外平均温度"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "T " << c.temperature << ", R " << c.r << ", table " << c.grdMode << c.structMode);
    project.city.m_sText[CQxcsItem::T_HS_AVG_T] = c.temperature;
    out.clear();
    const double k = grd.GrdK(c.r, c.grdMode, c.structMode);
    if (std::string(c.cellKey).empty()) {
      EXPECT_EQ(k, 0.0);
    } else {
      ASSERT_TRUE(cell.count(c.cellKey)) << c.cellKey;
      EXPECT_NEAR(k, cell.at(c.cellKey), 1e-12);
    }
    if (std::string(c.notice).empty())
      EXPECT_EQ(out, "");
    else
      EXPECT_NE(out.find(c.notice), std::string::npos) << out;
  }
  adsout.SetSink(previous);
}
