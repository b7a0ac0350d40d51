// WeatherViewsTest.cpp - the header of WEATHER.FMT as the annual weather dialog shows it (caption,
// unknown year, ground temperatures from degrees Rankine), and the panes working together: a node
// shown in table and chart, and the unit switch that reads the file again and reselects the node by
// its text, with its failures leaving the views as they were.
#include "WeatherFixtures.h"

#include "weather/CGraphObject.h"
#include "weather/CShowQNFHRstGrid.h"
#include "weather/WeatherFmt.h"
#include "weather/WeatherHeader.h"
#include "weather/WeatherTree.h"
#include "weather/WeatherViews.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "ui/CComboBox.h"

#include <gtest/gtest.h>

#include <filesystem>

// The tests of this file and the names they take from their suite's namespace.
namespace WeatherViewsCases {

using namespace weather_test;

TEST(WeatherHeader, fields_unknown_year_and_ground_temperatures) {
  // Title 20 columns, year 5, latitude 8, longitude 8, time zone 5.
  const std::vector<std::string> lines = {
      "SYNTHETIC YEAR       -999   30.00  110.00    8  0",
      "  0.90  0.85  0.90  0.90  0.90  0.90  0.90  0.90  0.90  0.90  0.90  1.10",
      "491.67527.67510.00510.00510.00510.00510.00510.00510.00510.00510.00  0.00"};
  const SWeatherHeaderFields si = ParseWeatherHeader(lines, 0);
  EXPECT_EQ(si.title, "SYNTHETIC YEAR");
  EXPECT_EQ(si.year, "未知");
  EXPECT_EQ(si.latitude, "30.00");
  EXPECT_EQ(si.longitude, "110.00");
  EXPECT_EQ(si.timeZone, "8");
  EXPECT_EQ(si.clearness[1], "0.85");
  EXPECT_EQ(si.clearness[11], "1.10");
  // 491.67 °R is the freezing point: 0 °C, 32 °F; 527.67 °R is 20 °C, 68 °F; 510 °R is 10.18 °C.
  EXPECT_EQ(si.groundTemperature[0], "0");
  EXPECT_EQ(si.groundTemperature[1], "20");
  EXPECT_EQ(si.groundTemperature[2], "10.2");
  const SWeatherHeaderFields ip = ParseWeatherHeader(lines, 1);
  EXPECT_EQ(ip.groundTemperature[0], "32");
  EXPECT_EQ(ip.groundTemperature[1], "68");
  EXPECT_EQ(ParseWeatherHeader({"TITLE               1997 "}, 0).year, "1997");
  EXPECT_EQ(ParseWeatherHeader({}, 0).title, "") << "missing lines read empty";
}

// Ground temperatures the third line does not give (a short line, blanks, letters) show as missing
// in both units, never as absolute zero; the fields that are there keep their values.
TEST(WeatherHeader, missing_ground_temperatures_show_as_missing) {
  const std::vector<std::string> lines = {"SYNTHETIC YEAR       -999   30.00  110.00    8  0", "",
                                          "491.67      ABCDEF527.67 inf  nan"};
  for (int unit : {0, 1}) {
    const SWeatherHeaderFields f = ParseWeatherHeader(lines, unit);
    EXPECT_EQ(f.groundTemperature[0], unit == 0 ? "0" : "32");
    EXPECT_EQ(f.groundTemperature[3], unit == 0 ? "20" : "68");
    for (size_t m : {1u, 2u, 4u, 5u, 6u, 11u})
      EXPECT_EQ(f.groundTemperature[m], "－") << "unit " << unit << " month " << m + 1;
  }
  for (const std::string& g : ParseWeatherHeader({}, 0).groundTemperature)
    EXPECT_EQ(g, "－") << "no third line";
}

TEST(WeatherHeader, caption_from_the_words_of_the_first_line) {
  std::string caption = "kept";
  EXPECT_TRUE(WeatherCaption("SYNTHETIC YEAR       -999   30.00   110.00    8  0", "TEST.bin", caption));
  EXPECT_EQ(caption, "地区:TEST  东经:110.00  北纬:30.00");
  EXPECT_TRUE(WeatherCaption("A B -33.5 -70.7 4 0", "SANTIAGO.BIN", caption));
  EXPECT_EQ(caption, "地区:SANTIAGO  东经:70.7  北纬:33.5") << "dashes removed";
  caption = "kept";
  EXPECT_FALSE(WeatherCaption("ONLY FOUR WORDS HERE", "X.bin", caption));
  EXPECT_EQ(caption, "kept");
}

TEST(WeatherHeader, the_header_file_is_read_and_removed) {
  TempRoot root;
  const std::string path = root.Write("doe2.1e/EXE/noTimeWeaDataFile.txt", "L1 x\n\nx\n" + std::string(300, 'a') + "\nL3\nL4\n");
  std::vector<std::string> lines = {"old"};
  ASSERT_TRUE(ReadWeatherHeaderFile(path, lines));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "L1 x");
  EXPECT_EQ(lines[1].size(), 255u);
  EXPECT_EQ(lines[2], "L3");
  EXPECT_FALSE(std::filesystem::exists(path));
  lines = {"old"};
  EXPECT_FALSE(ReadWeatherHeaderFile(path, lines));
  EXPECT_EQ(lines, std::vector<std::string>{"old"});
}

namespace {

struct Panes {
  CWnd parent;
  CTreeCtrl tree;
  CShowQNFHRstGrid grid;
  CGraphObject chart;
  CComboBox list;
  SWeatherViews views{tree, grid, chart, list};
  Panes() {
    parent.CreateChild(nullptr, 1, CRect(0, 0, 800, 600));
    chart.Create(CRect(0, 0, 500, 400), &parent, 40002);
    chart.SetGraphSet(CGraphObject::kLine | CGraphObject::kBar);
    chart.CreateGraph(CGraphObject::kLine);
    list.AddString("折线图");
    list.AddString("柱状图");
    list.SetCurSel(1);
  }
};

} // namespace

TEST(WeatherViews, unit_switch_reselects_the_day_by_its_text_in_fahrenheit_and_back) {
  TempRoot root;
  const std::string fmt = root.Write("doe2.1e/EXE/WEATHER.FMT", MakeFmt(8760, false, [](int, FmtHour& h) {
    h.dry = 50 + h.hour; // 51 °F at 1:00 ... 74 °F at 24:00
  }));
  ASSERT_TRUE(FillYearWeather(fmt, true));
  Panes p;
  p.views.quantity = 1;
  FillWeatherTree(p.tree, g_yearPubLoad);
  HTREEITEM day = FindWeatherTreeItem(p.tree, "3月5日");
  ASSERT_NE(day, nullptr);
  p.tree.SelectItem(day);
  ShowWeatherNode(p.views, day);
  EXPECT_EQ(p.grid.GetRow(1)->GetText(1), CShowQNFHRstGrid::FormatNumber((51 - 32) / 1.8, 3));
  EXPECT_EQ(p.grid.GetCol(1)->GetName(), "干球温度\n   ℃");
  EXPECT_FALSE(p.list.IsWindowEnabled()) << "a day is drawn as a line";
  EXPECT_EQ(p.chart.GetGraphType(), CGraphObject::kLine);

  ASSERT_TRUE(SwitchWeatherUnit(p.views, fmt, 1));
  EXPECT_EQ(p.tree.GetItemText(p.tree.GetSelectedItem()), "3月5日");
  EXPECT_EQ(p.grid.GetUnit(), 1);
  EXPECT_EQ(p.grid.GetRow(1)->GetText(1), "51");
  EXPECT_EQ(p.grid.GetRow(24)->GetText(1), "74");
  EXPECT_EQ(p.grid.GetCol(1)->GetName(), "干球温度\n   ℉");
  EXPECT_EQ(p.chart.GetYAxisTitle(), "干球温度(℉)");
  EXPECT_DOUBLE_EQ(p.chart.LineGraph()->Series()[0].values[0], 51);

  ASSERT_TRUE(SwitchWeatherUnit(p.views, fmt, 0));
  EXPECT_EQ(p.tree.GetItemText(p.tree.GetSelectedItem()), "3月5日");
  EXPECT_EQ(p.grid.GetRow(24)->GetText(1), CShowQNFHRstGrid::FormatNumber((74 - 32) / 1.8, 3));
  EXPECT_EQ(p.chart.GetYAxisTitle(), "干球温度(℃)");
  g_yearPubLoad.Clear();
}

TEST(WeatherViews, failed_unit_switches_leave_the_views_unchanged) {
  TempRoot root;
  const std::string fmt = root.Write("doe2.1e/EXE/WEATHER.FMT", MakeFmt(8760, false));
  ASSERT_TRUE(FillYearWeather(fmt, true));
  Panes p;
  FillWeatherTree(p.tree, g_yearPubLoad);
  HTREEITEM root0 = p.tree.GetRootItem();
  p.tree.SelectItem(root0);
  ShowWeatherNode(p.views, root0);
  const int rows = p.grid.GetRowCount();
  AdsOutCapture out;
  EXPECT_FALSE(SwitchWeatherUnit(p.views, fmt, 2));
  EXPECT_NE(out.Text().find("\n单位转换失败!\n"), std::string::npos);
  std::filesystem::remove(fmt);
  out.Clear();
  EXPECT_FALSE(SwitchWeatherUnit(p.views, fmt, 1));
  EXPECT_EQ(out.Text(), "\n单位转换失败,未找到气象数据文本文件WEATHER.FMT!\n");
  EXPECT_EQ(p.tree.GetSelectedItem(), root0) << "the tree is not rebuilt";
  EXPECT_EQ(p.grid.GetUnit(), 0);
  EXPECT_EQ(p.grid.GetRowCount(), rows);
  // Radiation on the year forces the bars and disables the list.
  p.views.quantity = 4;
  ShowWeatherNode(p.views, root0);
  EXPECT_EQ(p.list.GetCurSel(), 1);
  EXPECT_FALSE(p.list.IsWindowEnabled());
  EXPECT_EQ(p.chart.GetGraphType(), CGraphObject::kBar);
  g_yearPubLoad.Clear();
}

} // namespace WeatherViewsCases
