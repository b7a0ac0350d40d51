// SheetChartTest.cpp - the charts of a worksheet read from its workbook file (frames of the sheet's
// drawing naming DrawingML chart parts, written here by hand, and the same charts as an office
// suite writes them back), and their figures read from the workbook's cells as they stand.
#include "ChartFixture.h"
#include "OfficeOracle.h"
#include "OfficeTestSupport.h"

#include "office/ExcelApp.h"
#include "office/SheetChart.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include <gtest/gtest.h>

namespace SheetChartCases {

using namespace office;
using officetest::FixtureChart;
using officetest::TempFolder;

// "数据": categories A2:A4, the design building's figures B2:B4, the reference building's C2:C4, a
// formula in D2 and a text in E2.
std::string MakeChartBook(const TempFolder& dir, const std::vector<FixtureChart>& charts) {
  const std::string path = dir.File("能耗.xlsx");
  {
    ExcelApp app;
    auto book = app.AddWorkbook();
    Worksheet& s = book->Sheet(1);
    s.SetName("数据");
    const char* rows[4][3] = {{"项目", "设计建筑", "参照建筑"}, {"供暖", "30", "40"}, {"空调", "50", "55"}, {"照明", "20", "25"}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c)
        s.Cells(r + 1, c + 1).SetValue(rows[r][c]);
    s.Cells(2, 4).SetValue("=B2+C2");
    s.Cells(2, 5).SetValue("无");
    book->SaveAs(path);
  }
  std::string error;
  EXPECT_TRUE(officetest::AddFixtureCharts(path, charts, error)) << error;
  return path;
}

const std::vector<FixtureChart> kCharts = {
    {"图表 1", "barChart", "col", "单位面积能耗",
     {{"设计", "数据!$B$1", "数据!$A$2:$A$4", "数据!$B$2:$B$4"}, {"参照", "数据!$C$1", "数据!$A$2:$A$4", "'数据'!$C$2:$C$4"}}},
    {"图表 2", "pieChart", "", "", {{"组成", "", "数据!$A$2:$A$4", "数据!$B$2:$B$4"}}},
    {"图表 3", "lineChart", "", "逐项", {{"设计", "", "", "数据!$B$2:$B$4"}}},
    {"横条", "bar3DChart", "bar", "", {{"设计", "", "", "数据!$B$2:$B$4"}}},
    {"散点", "scatterChart", "", "", {{"设计", "", "", "数据!$B$2:$B$4"}}},
};

TEST(SheetChart, ChartObjectsOfTheSheetWithTheirKindTitleAndReferences) {
  TempFolder dir;
  const std::string path = MakeChartBook(dir, kCharts);
  ExcelApp app;
  auto book = app.OpenWorkbook(path);
  const std::vector<SheetChart>& charts = book->Sheet(1).Charts();
  // The text box of the drawing is no chart; the charts in the drawing's order.
  ASSERT_EQ(charts.size(), 5u);
  const struct {
    const char* name;
    ChartKind kind;
    const char* title;
    size_t series;
  } want[] = {{"图表 1", ChartKind::Column, "单位面积能耗", 2}, {"图表 2", ChartKind::Pie, "", 1},
              {"图表 3", ChartKind::Line, "逐项", 1},          {"横条", ChartKind::Bar, "", 1},
              {"散点", ChartKind::Other, "", 1}};
  for (size_t i = 0; i < charts.size(); ++i) {
    EXPECT_EQ(charts[i].name, want[i].name);
    EXPECT_EQ(charts[i].kind, want[i].kind) << want[i].name;
    EXPECT_EQ(charts[i].title, want[i].title) << want[i].name;
    EXPECT_EQ(charts[i].series.size(), want[i].series) << want[i].name;
  }
  const ChartSeries& s = charts[0].series[1];
  EXPECT_EQ(s.name, "参照");
  EXPECT_EQ(s.nameRef, "数据!$C$1");
  EXPECT_EQ(s.categoriesRef, "数据!$A$2:$A$4");
  EXPECT_EQ(s.valuesRef, "'数据'!$C$2:$C$4");
  EXPECT_EQ(charts[1].series[0].nameRef, "") << "a literal name";
  EXPECT_EQ(charts[1].series[0].name, "组成");
  EXPECT_EQ(book->Sheet(1).FindChart("图表 3"), &charts[2]);
  EXPECT_EQ(book->Sheet(1).FindChart("图表 9"), nullptr);
}

TEST(SheetChart, FiguresAreTheCellsAsTheyStandNotTheFilesCache) {
  TempFolder dir;
  ExcelApp app;
  auto book = app.OpenWorkbook(MakeChartBook(dir, kCharts));
  Worksheet& s = book->Sheet(1);
  s.Cells(3, 2).SetValue("48.5"); // written after opening; the file's cache holds 999
  ChartTable t;
  std::string error;
  ASSERT_TRUE(ReadChartTable(*book, s.Charts()[0], t, error)) << error;
  EXPECT_EQ(t.categories, (std::vector<std::string>{"供暖", "空调", "照明"}));
  ASSERT_EQ(t.series.size(), 2u);
  EXPECT_EQ(t.series[0].name, "设计建筑") << "the name cell, not the cached name";
  EXPECT_EQ(t.series[0].values, (std::vector<double>{30, 48.5, 20}));
  EXPECT_EQ(t.series[1].name, "参照建筑");
  EXPECT_EQ(t.series[1].values, (std::vector<double>{40, 55, 25}));
  // Without categories: numbered from 1.
  ASSERT_TRUE(ReadChartTable(*book, s.Charts()[2], t, error)) << error;
  EXPECT_EQ(t.categories, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(t.series[0].name, "设计");
}

TEST(SheetChart, ChartsWithoutFiguresAreRefusedNamingTheCell) {
  TempFolder dir;
  const struct {
    const char* valRef;
    const char* says;
  } cases[] = {
      {"数据!$D$2", "数据!$D$2 holds a formula"},      // not computed here: no stale figure
      {"数据!$E$2", "数据!$E$2 holds no number"},      // a text
      {"数据!$F$2", "数据!$F$2 holds no number"},      // an empty cell
      {"其他!$B$2", "name no cells of the workbook"},  // no such sheet
      {"数据!$A$1:$Z$1000", "name no cells"},           // more cells than a chart has points
      {"", "have no reference"},
  };
  std::vector<FixtureChart> charts;
  for (const auto& c : cases)
    charts.push_back({std::string("图") + std::to_string(charts.size()), "barChart", "col", "", {{"s", "", "", c.valRef}}});
  // Series of different lengths: a table of one figure per category cannot be made of them.
  charts.push_back({"长短", "barChart", "col", "",
                    {{"设计", "", "数据!$A$2:$A$4", "数据!$B$2:$B$4"}, {"参照", "", "数据!$A$2:$A$4", "数据!$C$3:$C$4"}}});
  charts.push_back({"空", "barChart", "col", "", {}});
  ExcelApp app;
  auto book = app.OpenWorkbook(MakeChartBook(dir, charts));
  const std::vector<SheetChart>& read = book->Sheet(1).Charts();
  ASSERT_EQ(read.size(), charts.size());
  for (size_t i = 0; i < std::size(cases); ++i) {
    ChartTable t;
    std::string error;
    EXPECT_FALSE(ReadChartTable(*book, read[i], t, error)) << cases[i].valRef;
    EXPECT_NE(error.find(cases[i].says), std::string::npos) << error;
    EXPECT_NE(error.find("chart \"" + read[i].name + "\""), std::string::npos) << error;
  }
  ChartTable t;
  std::string error;
  EXPECT_FALSE(ReadChartTable(*book, read[read.size() - 2], t, error));
  EXPECT_NE(error.find("chart \"长短\": the series \"参照\" has 2 values where the chart has 3 categories"),
            std::string::npos)
      << error;
  EXPECT_FALSE(ReadChartTable(*book, read.back(), t, error));
  EXPECT_NE(error.find("no series"), std::string::npos) << error;
}

// An office suite reads our charts and writes them back in its own way: the charts are still found
// with their kinds and references.
TEST(SheetChart, ChartsAsAnOfficeSuiteWritesThemAreRead) {
  VESK_NEED_SOFFICE("libreoffice-calc");
  TempFolder dir, out;
  const std::string path = MakeChartBook(dir, {kCharts[0], kCharts[1]});
  const std::string converted = officeoracle::SofficeConvert(path, "xlsx:Calc MS Excel 2007 XML", out.Path(), "xlsx");
  ASSERT_FALSE(converted.empty());
  ExcelApp app;
  auto book = app.OpenWorkbook(converted);
  const std::vector<SheetChart>& charts = book->Sheet(1).Charts();
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(charts[0].kind, ChartKind::Column);
  EXPECT_EQ(charts[1].kind, ChartKind::Pie);
  ChartTable t;
  std::string error;
  ASSERT_TRUE(ReadChartTable(*book, charts[0], t, error)) << error;
  EXPECT_EQ(t.categories, (std::vector<std::string>{"供暖", "空调", "照明"}));
  ASSERT_EQ(t.series.size(), 2u);
  EXPECT_EQ(t.series[1].values, (std::vector<double>{40, 55, 25}));
}

} // namespace SheetChartCases
