// SheetChartFuzzer.cpp - the charts of a worksheet (SheetChart: the sheet's drawing and its chart
// parts) and their figures read from the workbook's cells. A workbook with two charts is made once;
// each input replaces one of its parts, chosen by the first byte (even: the first chart part, odd:
// the drawing), and the rest of the input is that part. The charts are read (a part that does not
// read is passed over) and every chart's figures are read from the cells or refused with a reason;
// figures read are finite, one per category.
#include "FuzzSupport.h"

#include "../platform/office/ChartFixture.h"

#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "office/OoxmlPackage.h"
#include "office/SheetChart.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include <cmath>
#include <memory>

namespace {

const std::string kSheet = "xl/worksheets/sheet1.xml";

struct Base {
  std::unique_ptr<office::ExcelApp> app;
  std::shared_ptr<office::Workbook> book;
  office::OoxmlPackage package;
};

Base* g_base = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  g_base = new Base;
  g_base->app = std::make_unique<office::ExcelApp>();
  const std::string path = fuzz::Folder() + "charts.xlsx";
  {
    auto book = g_base->app->AddWorkbook();
    office::Worksheet& s = book->Sheet(1);
    s.SetName("数据");
    const char* rows[4][3] = {{"项目", "设计建筑", "参照建筑"}, {"供暖", "30", "40"}, {"空调", "50", "55"}, {"照明", "20", "25"}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c)
        s.Cells(r + 1, c + 1).SetValue(rows[r][c]);
    s.Cells(2, 4).SetValue("=B2+C2");
    book->SaveAs(path);
  }
  std::string error;
  const bool made = officetest::AddFixtureCharts(
      path,
      {{"图表 1", "barChart", "col", "单位面积能耗",
        {{"设计", "数据!$B$1", "数据!$A$2:$A$4", "数据!$B$2:$B$4"}, {"参照", "数据!$C$1", "数据!$A$2:$A$4", "'数据'!$C$2:$C$4"}}},
       {"图表 2", "pieChart", "", "", {{"组成", "", "数据!$A$2:$A$4", "数据!$B$2:$B$4"}}}},
      error);
  fuzz::Require(made && g_base->package.Load(path, error), "the chart workbook is made", error);
  g_base->book = g_base->app->OpenWorkbook(path);
  fuzz::Require(g_base->book->Sheet(1).Charts().size() == 2, "the chart workbook holds its two charts");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  office::OoxmlPackage pkg = g_base->package;
  pkg.SetPart(data[0] % 2 == 0 ? "xl/charts/chart1.xml" : "xl/drawings/drawing1.xml", fuzz::Text(data + 1, size - 1));
  const std::vector<office::SheetChart> charts = office::ReadSheetCharts(pkg, kSheet);
  for (const office::SheetChart& chart : charts) {
    office::ChartTable table;
    std::string error;
    if (office::ReadChartTable(*g_base->book, chart, table, error)) {
      for (const auto& series : table.series) {
        fuzz::Require(series.values.size() == table.categories.size(), "one figure per category", chart.name);
        for (const double v : series.values)
          fuzz::Require(std::isfinite(v), "a figure read is finite", chart.name);
      }
    } else {
      fuzz::Require(!error.empty(), "a chart without figures says why", chart.name);
    }
  }
  return 0;
}
