// CheckToolsHostRunTest.cpp - the commands through cadhost on a copy of the sample house, as a
// user runs them: "HDZS" in the shipped city (no index for a cold-zone house), and with the copy's
// project moved to a hot-summer warm-winter city, where it prints the three indices and leaves the
// spreadsheet of their figures, from which the test works the indices out again by the comparative
// formula, and whose pages (LibreOffice's) hold every label whole, the figures at two decimals and
// the indices as printed with their limit and verdict; "CNJN" balances the sample's envelope by a
// fixture settings file.
#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"

#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "settings/SettingsContext.h"
#include "settings/CQxcsItemEx.h"
#include "settings/TWorkSet.h"

#include "CQxcs.h"
#include "CSunRadDataMap.h"
#include "core/library/LibraryTestUtil.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/SheetRange.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include "support/DataFolderCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iostream>
#include <regex>

namespace fs = std::filesystem;
using officetest::TempFolder;

namespace {

std::string CopySample(const TempFolder& dir) {
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  return dir.File("residential-2storey.dwx");
}

std::string RunHost(const TempFolder& dir, const std::string& data, const std::string& drawing,
                    const std::string& commands, int& status) {
  const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + data +
                          "' --load EnergyModel,CheckTools '" + drawing + "' -c '" + commands + "' </dev/null 2>&1";
  std::string out;
  out.clear();
  status = officetest::RunCommand(cmd, &out);
  return out;
}

void RemoveWorkbooks(const TempFolder& dir) {
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().extension() == ".xlsx")
      fs::remove(e.path());
}

// The value printed after `label` (a result's name and unit, then ':'); NaN when absent.
double Printed(const std::string& out, const std::string& label) {
  const size_t at = out.find(label);
  if (at == std::string::npos)
    return std::nan("");
  const size_t colon = out.find(':', at + label.size());
  if (colon == std::string::npos)
    return std::nan("");
  return std::atof(out.c_str() + colon + 1);
}

TEST(CheckToolsHostRun, HdzsRunsTheIndexOnTheDesignBuilding) {
  TempFolder dir;
  const std::string dwx = CopySample(dir);
  // The sample's project in Beijing (cold zone): the residential project there asks for no index.
  int status = 0;
  std::string out = RunHost(dir, (std::string(VESK_SOURCE_DIR) + "/data"), dwx, "HDZS", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("耗电指数ECF"), std::string::npos) << out;
  EXPECT_EQ(out.find("计算失败"), std::string::npos) << out;
  // It says why, and prints, writes and stores no figure (no area of 0, no zero indices).
  EXPECT_NE(out.find("耗电指数只用于夏热冬暖地区的居住建筑"), std::string::npos) << out;
  EXPECT_EQ(out.find("建筑面积(㎡)"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir.File("新建项目.esr"))) << out;
  EXPECT_FALSE(fs::exists(dir.File("耗电指数.xlsx"))) << out;
  RemoveWorkbooks(dir);

  // Moved to Guangzhou (hot-summer warm-winter zone, northern sub-region): the indices of cooling and
  // heating and their sum.
  {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    AdsOutCapture quiet;
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
    // The city's climate record as the shipped table gives it, with its zone and sub-region (fixture
    // values: the shipped table has no zone column).
    ws.m_curEnvSetting.SetCity("广东-广州");
    CQxcsItemEx& city = ws.m_curEnvSetting.GetMemberQXCS();
    city.m_sText[CQxcsItem::T_REGION] = "夏热冬暖";
    city.m_sText[CQxcsItem::T_SUB_REGION] = "北区";
    ASSERT_TRUE(ws.SaveWsFile(dir.File("qel_workset.ws"), 0));
  }
  // The sample states no external surface area: no shape factor, no index.
  out = RunHost(dir, (std::string(VESK_SOURCE_DIR) + "/data"), dwx, "HDZS", status);
  EXPECT_NE(status, 0) << out;
  EXPECT_NE(out.find("建筑外表面积为零"), std::string::npos) << out;
  // The reason is the one line: no general "failed" after it.
  EXPECT_EQ(out.find("计算失败！"), std::string::npos) << out;
  EXPECT_EQ(out.find("耗电指数ECF"), std::string::npos) << out;

  // With the external surface area stated (a fixture figure) the indices are printed and stored.
  {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    AdsOutCapture quiet;
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
    ws.m_curEnvSetting.SetBuildingExtSurfArea(300.0);
    ASSERT_TRUE(ws.SaveWsFile(dir.File("qel_workset.ws"), 0));
  }
  out = RunHost(dir, (std::string(VESK_SOURCE_DIR) + "/data"), dwx, "HDZS", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("是否将计算结果输出到Excel？"), std::string::npos) << out;
  // The area of two storeys of 2 × 3.6 m by 2 × 4.8 m.
  EXPECT_NEAR(Printed(out, "建筑面积(㎡)"), 2 * 7.2 * 9.6, 0.005) << out;
  const double ecf = Printed(out, "空调采暖年耗电指数ECF"), ecfC = Printed(out, "空调年耗电指数ECFC"),
               ecfH = Printed(out, "采暖年耗电指数ECFH");
  ASSERT_TRUE(std::isfinite(ecf) && std::isfinite(ecfC) && std::isfinite(ecfH)) << out;
  EXPECT_GT(ecfC, 0.0) << out;
  EXPECT_NEAR(ecf, ecfC + ecfH, 0.011) << out;
  // The result file holds them too.
  std::ifstream esr(dir.File("新建项目.esr"));
  std::stringstream text;
  text << esr.rdbuf();
  EXPECT_NE(text.str().find("<ElCF_C>"), std::string::npos) << text.str();

  // The spreadsheet from the shipped template, left to the user in the project's folder: its cells
  // hold every figure of the index (whole, whatever they show), and the comparative formula worked
  // out from them here gives the printed indices.
  ASSERT_TRUE(fs::exists(dir.File("耗电指数.xlsx"))) << out;
  office::Workbook book;
  book.Load(dir.File("耗电指数.xlsx"));
  ASSERT_GE(book.SheetCount(), 2);
  auto num = [&](int sheet, int r, int c) { return book.Sheet(sheet).Cells(r, c).Value().number; };
  EXPECT_EQ(book.Sheet(1).Cells(1, 1).Text(), "设计建筑");
  EXPECT_NEAR(num(1, 24, 4), 2 * 7.2 * 9.6, 1e-4);
  EXPECT_NEAR(num(1, 28, 4), 300.0, 1e-6);
  const double c1[] = {18.6, 16.6, 20.4, 12}, c2[] = {29.2, 33.2, 40.8, 24}, c3[] = {137, 173, 215, 131, 363};
  const double h1[] = {-3.6, -9, -10.8, -3.6}, h2[] = {-7.2, -18, -21.6, -7.2};
  const double h3[] = {-32.5, -103.2, -141.1, -32.7, -97.3}, h4[] = {14.4, 15.1, 23.4, 14.6};
  const double h5[] = {28.8, 30.2, 46.8, 29.2}, h6[] = {8.3, 8.5, 14.5, 8.5, 13.3};
  const double rw = num(1, 25, 4), rr = num(1, 25, 7), A = num(1, 24, 4), h = num(1, 24, 7);
  const double S = num(1, 28, 4) / A;
  double sc = num(1, 15, 6) * num(1, 15, 5) * num(1, 15, 4) * rr;
  double sh = num(2, 15, 6) * num(2, 15, 5) * num(2, 15, 4) + num(2, 15, 9) * num(2, 15, 5) * num(2, 15, 4) * num(2, 15, 8);
  for (int o = 0; o < 4; ++o) {
    const int heavy = 3 + 2 * o, light = 4 + 2 * o, door = 11 + o;
    sc += rw * c1[o] * num(1, heavy, 4) * num(1, heavy, 5) + rw * c2[o] * num(1, light, 4) * num(1, light, 5) +
          rw * c2[o] * num(1, door, 4) * num(1, door, 5);
    sh += (h1[o] * num(2, heavy, 8) + h4[o]) * num(2, heavy, 4) * num(2, heavy, 5) +
          (h2[o] * num(2, light, 8) + h5[o]) * num(2, light, 4) * num(2, light, 5) +
          (h2[o] * num(2, door, 8) + h5[o]) * num(2, door, 4) * num(2, door, 5);
  }
  for (int o = 0; o < 5; ++o) {
    sc += c3[o] * num(1, 17 + o, 4) * num(1, 17 + o, 5);
    sh += h3[o] * num(2, 17 + o, 4) * num(2, 17 + o, 8) + h6[o] * num(2, 17 + o, 4) * num(2, 17 + o, 5);
  }
  EXPECT_GT(sc, 0.0);
  // Both air changes of a residential project are 1.0 (the sheets show the cooling one).
  const double n = num(1, 26, 4);
  EXPECT_NEAR(n, 1.0, 1e-9);
  const double expectC = num(1, 29, 4) * std::pow(S, -0.147) * (h * 4.16 * n + sc / A - 4.47);
  const double expectH = num(2, 28, 4) * std::pow(S, 0.37) * (sh / A + h * 4.61 * n + 2.6);
  EXPECT_NEAR(ecfC, expectC, 0.006) << out;
  EXPECT_NEAR(ecfH, expectH, 0.006) << out;

  // Every row shows the coefficients its products are taken with (the standard's, as this test
  // holds them), the walls', doors' and windows' as the roof's: cooling in column 6, heating
  // without the absorptance in column 6 and with it in column 9.
  for (int o = 0; o < 4; ++o) {
    const int heavy = 3 + 2 * o, light = 4 + 2 * o, door = 11 + o;
    EXPECT_NEAR(num(1, heavy, 6), c1[o], 1e-9) << "row " << heavy;
    EXPECT_NEAR(num(1, light, 6), c2[o], 1e-9) << "row " << light;
    EXPECT_NEAR(num(1, door, 6), c2[o], 1e-9) << "row " << door;
    EXPECT_NEAR(num(2, heavy, 6), h4[o], 1e-9) << "row " << heavy;
    EXPECT_NEAR(num(2, light, 6), h5[o], 1e-9) << "row " << light;
    EXPECT_NEAR(num(2, door, 6), h5[o], 1e-9) << "row " << door;
    EXPECT_NEAR(num(2, heavy, 9), h1[o], 1e-9) << "row " << heavy;
    EXPECT_NEAR(num(2, light, 9), h2[o], 1e-9) << "row " << light;
    EXPECT_NEAR(num(2, door, 9), h2[o], 1e-9) << "row " << door;
  }
  for (int o = 0; o < 5; ++o) {
    EXPECT_NEAR(num(1, 17 + o, 6), c3[o], 1e-9) << "row " << 17 + o;
    EXPECT_NEAR(num(2, 17 + o, 6), h6[o], 1e-9) << "row " << 17 + o;
    EXPECT_NEAR(num(2, 17 + o, 9), h3[o], 1e-9) << "row " << 17 + o;
  }

  // Printed (LibreOffice lays the workbook out on pages), each sheet is one page wide: the heating
  // sheet's last column is on the page of its first, and the three sheets take three pages.
  if (!officetest::HaveProgram("soffice") || !officetest::HaveProgram("pdftotext")) {
    if (officeoracle::SofficeRequired())
      ADD_FAILURE() << "soffice and pdftotext are needed to print the workbook (VESK_REQUIRE_OFFICE=1)";
    return;
  }
  TempFolder pdfDir;
  const std::string pdf = officeoracle::SofficeConvert(dir.File("耗电指数.xlsx"), "pdf", pdfDir.Path(), "pdf");
  ASSERT_FALSE(pdf.empty());
  std::string pagesText;
  ASSERT_EQ(officetest::RunCommand("pdftotext -layout -enc UTF-8 '" + pdf + "' -", &pagesText), 0);
  std::vector<std::string> pages = Split(pagesText, "\f");
  if (!pages.empty() && Trim(pages.back()).empty())
    pages.pop_back();
  EXPECT_EQ(pages.size(), 3u) << pagesText;
  bool heatingWhole = false;
  for (const std::string& page : pages)
    heatingWhole = heatingWhole || (page.find("采暖年耗电指数ECFH") != std::string::npos &&
                                    page.find("吸收系数项系数") != std::string::npos);
  EXPECT_TRUE(heatingWhole) << pagesText;

  // The pages as a reader has them: every label of the template's source whole (none cut by the
  // figure beside it), the building's figures at two decimals (the coefficients as the standard
  // gives them, none with more), and the indices as the command line printed them, beside their
  // limit, which the run did not compute, and so an unknown verdict.
  ASSERT_GE(pages.size(), 2u);
  std::string source;
  ASSERT_TRUE(ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/data/sys/src/ReportTemplates.txt", source));
  const size_t file = source.find("FILE sys/STD/耗电指数.xltx");
  ASSERT_NE(file, std::string::npos);
  int labels = 0;
  for (const std::string& line : Split(source.substr(file, source.find("\nFILE ", file + 1) - file), "\n")) {
    const std::vector<std::string> f = Split(line, " ");
    if (f.size() < 4 || f[0] != "CELL")
      continue;
    const std::string label = line.substr(line.find(' ', line.find(' ', 5) + 1) + 1);
    ++labels;
    EXPECT_NE(pagesText.find(label), std::string::npos) << "a label cut: " << label;
  }
  EXPECT_GT(labels, 40);
  EXPECT_FALSE(std::regex_search(pagesText, std::regex("[0-9]\\.[0-9]{3,}"))) << pagesText;
  const auto line = [](const std::string& page, const std::string& label) {
    const size_t at = page.find(label);
    return at == std::string::npos ? std::string() : page.substr(at, page.find('\n', at) - at);
  };
  const std::pair<const std::string*, std::pair<const char*, double>> indices[] = {
      {&pages[0], {"空调年耗电指数ECFC", ecfC}},
      {&pages[1], {"采暖年耗电指数ECFH", ecfH}},
      {&pages[1], {"空调采暖年耗电指数ECF", ecf}}};
  for (const auto& [page, index] : indices) {
    // The index row at the sheet's foot: the last line that names it.
    const size_t at = page->rfind(index.first);
    ASSERT_NE(at, std::string::npos) << index.first << "\n" << *page;
    const std::string row = page->substr(at, page->find('\n', at) - at);
    EXPECT_NE(row.find(StrFormat("%.2f", index.second)), std::string::npos) << row;
  }
  for (const std::string* page : {&pages[0], &pages[1]}) {
    EXPECT_NE(line(*page, "限值").find("－"), std::string::npos) << *page;
    EXPECT_NE(line(*page, "限值").find("参照建筑"), std::string::npos) << line(*page, "限值");
    EXPECT_NE(line(*page, "结论").find("未知结论"), std::string::npos) << *page;
  }
}

// The zone of a station as the weather library's source rows give it, read here on their own: its
// row of GB50176-2016-StationZones.csv (the stations Table A.0.1's transcription left unpaired).
std::string StationZoneOf(const std::string& province, const std::string& station) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/data/sys/src/GB50176-2016-StationZones.csv", bytes));
  for (const std::string& line : Split(bytes, "\n"))
    if (line.rfind(station + "," + province + ",", 0) == 0)
      return Split(line, ",")[2];
  return {};
}

// "HDZS" needs the project's climate zone. A city to which the weather library gives none (塘沽, in
// none of its sources) is said to have an unknown zone, not to lie outside the hot-summer warm-winter
// zone, and the command fails. 深圳 and 广州 (4B by their GB 50176-2016 Table A.0.1 lines, read column by
// column) conclude: the cooling index, and the note that JGJ 75's northern or southern sub-zone is not
// known (4B is GB 50176-2016's sub-zone, not JGJ 75's). A project in 深圳 under a Shenzhen standard,
// whose file states the city's zone (夏热冬暖, no sub-zone of JGJ 75), likewise.
TEST(CheckToolsHostRun, HdzsNeedsTheProjectsClimateZone) {
  TempFolder dir;
  const std::string dwx = CopySample(dir);
  auto project = [&](const char* city, const char* standard) {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    ScopedAppRoot installed(std::string(VESK_SOURCE_DIR) + "/data");
    AdsOutCapture quiet;
    g_qel_weather.Unload(); // the city's record from the shipped table
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
    ws.m_curEnvSetting.SetCity(city);
    ASSERT_EQ(ws.m_curEnvSetting.GetQXCS().GetFullCityName(), city);
    g_qel_weather.Unload();
    ws.SetStdName(standard);
    ws.m_curEnvSetting.SetBuildingExtSurfArea(300.0); // a fixture figure
    ASSERT_TRUE(ws.SaveWsFile(dir.File("qel_workset.ws"), 0));
  };
  const std::string data = std::string(VESK_SOURCE_DIR) + "/data";
  int status = 0;
  {
    project("天津-塘沽", "严寒和寒冷区居建2010.std");
    const std::string out = RunHost(dir, data, dwx, "HDZS", status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("项目城市“天津-塘沽”的气候区未知"), std::string::npos) << out;
    EXPECT_EQ(out.find("耗电指数只用于夏热冬暖地区"), std::string::npos) << out;
    EXPECT_EQ(out.find("耗电指数ECF"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir.File("新建项目.esr"))) << out;
  }
  for (const auto& [city, standard] : {std::pair{"广东-深圳", "严寒和寒冷区居建2010.std"},
                                       std::pair{"广东-广州", "严寒和寒冷区居建2010.std"},
                                       std::pair{"广东-深圳", "深圳居建2005.std"}}) {
    SCOPED_TRACE(std::string(city) + " " + standard);
    const std::vector<std::string> parts = Split(city, "-");
    ASSERT_EQ(StationZoneOf(parts[0], parts[1]), "4B");
    fs::remove(dir.File("新建项目.esr"));
    project(city, standard);
    const std::string out = RunHost(dir, data, dwx, "HDZS", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("气候区未知"), std::string::npos) << out;
    EXPECT_NE(out.find("夏热冬暖地区的北区、南区未知"), std::string::npos) << out;
    const double ecfC = Printed(out, "空调年耗电指数ECFC");
    ASSERT_TRUE(std::isfinite(ecfC)) << out;
    EXPECT_GT(ecfC, 0.0) << out;
    // Outside JGJ 75's northern sub-zone only the cooling index is asked for.
    EXPECT_EQ(out.find("采暖年耗电指数ECFH"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(dir.File("新建项目.esr"))) << out;
  }
}

// The number printed right after `label`; NaN when the label is absent.
double PrintedAfter(const std::string& text, const std::string& label, size_t from = 0) {
  const size_t at = text.find(label, from);
  if (at == std::string::npos)
    return std::nan("");
  return std::atof(text.c_str() + at + label.size());
}

// A fixture settings file: the external walls, the windows (radiation 80 W/m²; the sample's
// windows carry no K of their own, the item states 2.7) and the roofs of the sample house, each an
// item of its own.
constexpr const char* kFixtureHcr = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QHeatSetings>
<ItemListList>
<ItemList>
<Item Name="外墙"><SubItem EnclsType="外墙" OrientType="全部"/></Item>
<Item Name="外窗" Ity="80" ModifyK="2.7"><SubItem EnclsType="外窗" OrientType="全部"/></Item>
<Item Name="屋顶"><SubItem EnclsType="屋顶" OrientType="全部"/></Item>
</ItemList>
</ItemListList>
</QHeatSetings>
)xml";

// "CNJN": with the shipped data the heating-consumption engine names the settings file it lacks and
// the command fails; with a test data folder adding a fixture settings file and the city's
// heating-period mean temperature and days (fixture values), the printed items and parts balance
// as the test works them out: q_HT = (Σ K·F·(t_i − t_e) − I·c0·0.87·SC·F_win) / A0,
// q_INF = (t_i − t_e)·0.28·ρ·0.5·0.60·V0 / A0 with ρ = 353.0163 / (t_e + 273.15), A0 the two
// storeys of 7.2 m by 9.6 m.
TEST(CheckToolsHostRun, CnjnRunsTheHeatingConsumptionOnTheDesignBuilding) {
  TempFolder dir;
  const std::string dwx = CopySample(dir);
  const double te = -0.7, days = 114.0, v0 = 420.0; // fixture values
  {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    AdsOutCapture quiet;
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
    CQxcsItemEx& city = ws.m_curEnvSetting.GetMemberQXCS();
    city.m_sText[CQxcsItem::T_HS_AVG_T] = "-0.7";
    city.m_dValue[CQxcsItem::V33_1] = days;
    ws.m_curEnvSetting.SetBuildingVolumn(v0);
    // The area as the data extraction states it: the two storeys of 7.2 m by 9.6 m.
    ws.m_curEnvSetting.SetAutoCalBldgArea(0);
    ws.m_curEnvSetting.SetBuildingArea(2 * 7.2 * 9.6);
    ws.m_curEnvSetting.SetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED, 0);
    ASSERT_TRUE(ws.SaveWsFile(dir.File("qel_workset.ws"), 0));
  }
  int status = 0;
  std::string out = RunHost(dir, (std::string(VESK_SOURCE_DIR) + "/data"), dwx, "CNJN", status);
  EXPECT_NE(status, 0) << out;
  EXPECT_NE(out.find("\n设计建筑："), std::string::npos) << out;
  EXPECT_NE(out.find("加载文件“"), std::string::npos) << out;
  EXPECT_NE(out.find(".hcr”失败！"), std::string::npos) << out;
  EXPECT_EQ(out.find("单位建筑面积通过围护结构的耗热量="), std::string::npos) << out;

  // The test data folder: the shipped one and the fixture settings file in the standard's place.
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data);
  std::ofstream(data + "/sys/STD/居建采暖（默认）.hcr") << kFixtureHcr;
  out = RunHost(dir, data, dwx, "CNJN", status);
  EXPECT_EQ(out.find("失败！"), std::string::npos) << out;
  const size_t wallAt = out.find("外墙:"), winAt = out.find("外窗:"), roofAt = out.find("屋顶:");
  ASSERT_NE(wallAt, std::string::npos) << out;
  ASSERT_NE(winAt, std::string::npos) << out;
  ASSERT_NE(roofAt, std::string::npos) << out;
  double sumKF = 0.0;
  for (size_t at : {wallAt, winAt, roofAt}) {
    const double k = PrintedAfter(out, " 传热系数=", at), f = PrintedAfter(out, " 传热面积=", at);
    EXPECT_GT(k, 0.0) << out;
    EXPECT_GT(f, 0.0) << out;
    EXPECT_NEAR(PrintedAfter(out, " EKF=", at), k * f, 1e-3 * k * f) << out;
    sumKF += k * f;
  }
  EXPECT_NEAR(PrintedAfter(out, " 传热系数=", winAt), 2.7, 1e-9) << out;
  const double qr = PrintedAfter(out, " 辐射热量=", winAt);
  EXPECT_GT(qr, 0.0) << out;
  EXPECT_NEAR(qr, 80.0 * PrintedAfter(out, " 辐射修正系数=", winAt) * PrintedAfter(out, " 传热面积=", winAt), 1e-3 * qr)
      << out;
  // The roof: the flat half and the sloped half of 3.6 m by 9.6 m (the latter along its slope).
  EXPECT_NEAR(PrintedAfter(out, " 传热面积=", roofAt), 3.6 * 9.6 + 3.6 * 9.6 / std::cos(3.14159265358979 / 6), 3.0) << out;
  // The whole envelope's mean K over its area gives back Σ K·F.
  EXPECT_NEAR(PrintedAfter(out, "整楼围护结构平均传热系数K=") * PrintedAfter(out, "整楼围护结构传热面积之和F="), sumKF,
              1e-3 * sumKF) << out;
  const double ti = 16.0; // the engine's indoor temperature: the trade-off item states none
  const double a0 = 2 * 7.2 * 9.6;
  const double qht = (sumKF * (ti - te) - qr) / a0;
  const double qinf = (ti - te) * 0.28 * (353.0163 / (te + 273.15)) * 0.5 * 0.60 * v0 / a0;
  EXPECT_NEAR(PrintedAfter(out, "单位建筑面积通过围护结构的耗热量="), qht, 1e-3 * qht) << out;
  EXPECT_NEAR(PrintedAfter(out, "单位面积空气渗透耗热量="), qinf, 1e-3 * qinf) << out;
  EXPECT_NEAR(PrintedAfter(out, "耗热量指标Qh(W/㎡):"), qht + qinf - 3.8, 0.006) << out;
}

} // namespace

namespace {

// A copy of the shipped installation folder with a summer maximum temperature for every city of its
// weather table and a radiation file listing the sample project's city (fixture values: 35.6 °C; a
// half-sine day peaking at 300, 600, 120 and 900 W/m² on the south, west, north and horizontal rows).
std::string FixtureData(const TempFolder& dir, const std::string& city) {
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data);
  std::vector<TableRow> rows = ReadTable(data + "/sys/WeaData.dbf");
  EXPECT_FALSE(rows.empty());
  std::vector<std::string> columns;
  for (const auto& [name, text] : rows.front())
    if (name != "*")
      columns.push_back(name);
  if (std::find(columns.begin(), columns.end(), "MaxTemp") == columns.end())
    columns.push_back("MaxTemp");
  for (TableRow& row : rows) {
    row.erase("*");
    row["MaxTemp"] = "35.6";
  }
  const std::string table = MakeTable(columns, rows);
  EXPECT_FALSE(table.empty());
  fs::copy_file(table, data + "/sys/WeaData.dbf", fs::copy_options::overwrite_existing);
  fs::remove(table);

  const std::string was = g_sAppRoot;
  SetAppRoot(data);
  CSunRadDataMap map;
  CSunRadData& d = map.Entry(city);
  const double peaks[5] = {0, 300, 600, 120, 900};
  for (int code = 1; code <= 4; ++code)
    for (int h = 6; h <= 18; ++h)
      d.SetValue(code, h, std::round(peaks[code] * std::sin(3.14159265358979 * (h - 6) / 12.0)));
  AdsOutCapture quiet;
  const bool ok = map.OutputToIni("CitySunRad.ini");
  SetAppRoot(was);
  EXPECT_TRUE(ok);
  return data;
}

} // namespace

TEST(CheckToolsHostRun, Grjs2TicksRowsAndWritesTheCalculationBook) {
  TempFolder dir;
  const std::string dwx = CopySample(dir);
  std::string city;
  {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    AdsOutCapture quiet;
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
    city = ws.m_curEnvSetting.GetOnlyCity();
  }
  ASSERT_FALSE(city.empty());

  // The shipped installation has no radiation data for the city: the table says so and gives no
  // temperature or conclusion.
  int status = 0;
  std::string out = RunHost(dir, (std::string(VESK_SOURCE_DIR) + "/data"), dwx, "GRJS2;show;OK", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("缺少夏季室外计算温度最高值、太阳辐射数据"), std::string::npos) << out;
  EXPECT_NE(out.find("edit 208 \"－\""), std::string::npos) << out;
  EXPECT_NE(out.find("未知结论"), std::string::npos) << out;

  // With the city's radiation: rows calculated, one more ticked, the book written with every key echoed.
  const std::string data = FixtureData(dir, city);
  const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + data +
                          "' --load EnergyModel,ComplianceBook,CheckTools '" + dwx +
                          "' -c 'GRJS2;edit 16016 3 2 1;show;press 16029;OK' </dev/null 2>&1";
  out.clear();
  status = officetest::RunCommand(cmd, &out);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("缺少"), std::string::npos) << out;
  EXPECT_NE(out.find("满足"), std::string::npos) << out;
  EXPECT_NE(out.find("正在输出:θi_max = θi_avg + θi_max-avg\t="), std::string::npos) << out;
  EXPECT_NE(out.find("    thi_max\n"), std::string::npos) << out;
  EXPECT_NE(out.find("正在输出工程材料"), std::string::npos) << out;
  EXPECT_EQ(out.find("没有加载函数"), std::string::npos) << out;
  // The book left to the user in the project's folder.
  std::string book;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().extension() == ".docx")
      book = e.path().string();
  ASSERT_FALSE(book.empty()) << out;
  office::WordApp app;
  auto doc = app.OpenDocument(book);
  const std::string text = doc->Text();
  EXPECT_NE(text.find("构造一"), std::string::npos) << text;
  EXPECT_NE(text.find("工程材料"), std::string::npos) << text;
  EXPECT_NE(text.find("内表面最高温度 θi,max"), std::string::npos) << text;
}

TEST(CheckToolsHostRun, GrjsShowsOneConstructionAndWritesItsBook) {
  TempFolder dir;
  const std::string dwx = CopySample(dir);
  std::string city;
  {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    AdsOutCapture quiet;
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
    city = ws.m_curEnvSetting.GetOnlyCity();
  }
  const std::string data = FixtureData(dir, city);
  // The first wall construction, west (the box's start), recorded and written; then the history shown.
  const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + data +
                          "' --load EnergyModel,CheckTools '" + dwx +
                          "' -c 'GRJS;check 16002 1;check 16025 1;select 210 0;show;press 16003;OK' </dev/null 2>&1";
  std::string out;
  const int status = officetest::RunCommand(cmd, &out);
  EXPECT_EQ(status, 0) << out;
  const std::regex three("edit 207 \"[0-9]+\\.[0-9]{3}\"");
  EXPECT_TRUE(std::regex_search(out, three)) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("edit 206 \"[0-9]+\\.[0-9]{3}\""))) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("edit 212 \"[0-9]+\\.[0-9]{2}\""))) << out;
  EXPECT_NE(out.find("edit 208 \"35.6\""), std::string::npos) << out;
  EXPECT_NE(out.find("正在输出:构造ID\t="), std::string::npos) << out;
  bool book = false;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    book |= e.path().extension() == ".docx";
  EXPECT_TRUE(book) << out;

  // Picking in the drawing: an inner wall (handle 15) is refused, an exterior one (11) calculated
  // with its construction.
  const std::string pick = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + data +
                           "' --load EnergyModel,CheckTools '" + dwx +
                           "' -c 'GRJS;press 205;handle=15;press 205;handle=11;show;OK' </dev/null 2>&1";
  out.clear();
  EXPECT_EQ(officetest::RunCommand(pick, &out), 0) << out;
  EXPECT_NE(out.find("选择外墙："), std::string::npos) << out;
  EXPECT_NE(out.find("所选不是外墙"), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(out, three)) << out;
}

TEST(CheckToolsHostRun, Grjs2StoresTheRadiationCityOnlyWhenPickedAndConfirmed) {
  TempFolder dir;
  const std::string dwx = CopySample(dir);
  std::string city;
  std::string storedCity;
  bool storedValid = false;
  auto readWorkSet = [&] {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    AdsOutCapture quiet;
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
    city = ws.m_curEnvSetting.GetOnlyCity();
    storedCity = ws.GetSunRadCity();
    storedValid = ws.IsSunRadCityValid();
  };
  readWorkSet();
  ASSERT_FALSE(city.empty());
  ASSERT_TRUE(storedCity.empty() || !storedValid) << storedCity;
  // The fixture's radiation list holds the project's city alone.
  const std::string data = FixtureData(dir, city);
  const struct {
    const char* commands;
    bool stored;
  } cases[] = {
      {"GRJS2;check 16025 1;select 16027 0;Cancel", false},
      {"GRJS2;check 16025 1;OK", false},
      {"GRJS2;check 16025 1;select 16027 0;OK", true},
  };
  for (const auto& c : cases) {
    const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + data +
                            "' --load EnergyModel,CheckTools '" + dwx + "' --save -c '" + c.commands +
                            "' </dev/null 2>&1";
    std::string out;
    EXPECT_EQ(officetest::RunCommand(cmd, &out), 0) << c.commands << "\n" << out;
    readWorkSet();
    if (c.stored) {
      EXPECT_EQ(storedCity, city) << c.commands << "\n" << out;
      EXPECT_TRUE(storedValid) << c.commands << "\n" << out;
    } else {
      EXPECT_TRUE(storedCity.empty() || !storedValid) << c.commands << ": " << storedCity << "\n" << out;
    }
  }
}

// A standard without a trade-off (the public sample's GB 55015-2021 乙类, whose performance rule holds
// no trade-off item): "CNJN" says so as every command asking for the trade-off does, and ends as
// they do, not failed: the command had nothing to do.
TEST(CheckToolsHostRun, a_standard_without_a_trade_off_ends_every_asking_command_alike) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/public"), dir.Path(), fs::copy_options::recursive);
  {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    AdsOutCapture quiet;
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
    // The area as the data extraction stores it (CNJN asks for one first): one storey of 3 x 2 rooms
    // of 7.2 m by 6 m.
    ws.m_curEnvSetting.SetAutoCalBldgArea(0);
    ws.m_curEnvSetting.SetBuildingArea(3 * 7.2 * 2 * 6.0);
    ASSERT_TRUE(ws.SaveWsFile(dir.File("qel_workset.ws"), 0));
  }
  for (const char* command : {"CNJN", "NXJG"}) {
    SCOPED_TRACE(command);
    int status = -1;
    const std::string out = RunHost(dir, (std::string(VESK_SOURCE_DIR) + "/data"), dir.File("public-small.dwx"), command, status);
    EXPECT_NE(out.find("\n标准不需要权衡判断."), std::string::npos) << out;
    EXPECT_EQ(status, 0) << out;
  }
}
