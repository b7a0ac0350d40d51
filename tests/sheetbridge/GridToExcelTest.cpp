// GridToExcelTest.cpp - the worksheet sink and the list export, read back from the workbook model.
#include "SheetTestGrid.h"

#include "CExcelApp.h"
#include "CGridToExcel.h"
#include "ListCtrl2Excel.h"

#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

// The tests of this file and the names they take from their suite's namespace.
namespace GridToExcelCases {

using namespace sheettest;

namespace {

class SheetSink : public ::testing::Test {
protected:
  void SetUp() override {
    office::SetProgramInstalled(office::OfficeProgram::Excel, true);
    CExcelApp::QuitAllRunning();
  }
  void TearDown() override {
    office::SetProgramInstalled(office::OfficeProgram::Excel, true);
    CExcelApp::QuitAllRunning();
  }
  // The most recently started program, its first workbook's first sheet.
  static CExcelSheet RunningSheet() {
    CExcelApp app;
    app.SetDisplay(false);
    if (!app.AttachToActive() || app.App()->WorkbookCount() == 0)
      return {};
    return app.GetBook(1).GetSheet(1);
  }
  static const office::CellStyle& StyleOf(const office::Worksheet& sheet, int row, int col) {
    static const office::CellStyle none;
    const office::SheetCell* cell = sheet.Find(row, col);
    return cell ? sheet.Book()->StyleAt(cell->style) : none;
  }
};

} // namespace

TEST_F(SheetSink, GridGoesIntoTheSheetWithWidthsFillsLinesAndAlignment) {
  TestGrid grid({{"名称", 100, false}, {"面积", 60, true}});
  grid.AddRoot({"客厅", "25.5"})->Add({"阳台", "4"});
  grid.AddRoot({"卧室", "14"});
  CExcelApp app;
  ASSERT_EQ(app.Initialize(), 1);
  app.SetDisplay(false);
  CExcelSheet sheet = app.AddBook(nullptr).GetSheet(1);
  {
    CGridToExcel sink(sheet);
    ASSERT_TRUE(sink.GetFrom(&grid, nullptr));
  }
  const office::Worksheet& ws = *sheet.Sheet();
  EXPECT_EQ(sheet.GetCellValue(4, 2), "名称");
  EXPECT_EQ(sheet.GetCellValue(5, 2), "○客厅");
  EXPECT_EQ(sheet.GetCellValue(6, 2), "└ 阳台");
  EXPECT_EQ(sheet.GetCellValue(7, 2), " 卧室");
  EXPECT_EQ(sheet.GetCellValue(7, 3), "14");
  // Grid pixels to spreadsheet characters: 100 px is 16.9 characters (single precision).
  EXPECT_NEAR(ws.ColumnWidth(2), 16.9, 1e-5);
  EXPECT_NEAR(ws.ColumnWidth(3), 10.14, 1e-5);
  EXPECT_EQ(StyleOf(ws, 4, 2).fill, 0xDEDEDEu);
  EXPECT_EQ(StyleOf(ws, 5, 2).fill, 0xFFFFFFu);
  EXPECT_EQ(StyleOf(ws, 5, 2).hAlign, -4131);
  EXPECT_EQ(StyleOf(ws, 5, 3).hAlign, -4108);
  // Grid lines around every cell from the header to the last row, none beyond.
  EXPECT_EQ(StyleOf(ws, 4, 2).top.lineStyle, 1);
  EXPECT_EQ(StyleOf(ws, 7, 3).bottom.lineStyle, 1);
  EXPECT_EQ(StyleOf(ws, 7, 3).right.lineStyle, 1);
  EXPECT_EQ(ws.Find(8, 2), nullptr);
  EXPECT_EQ(ws.Find(4, 4), nullptr);
  // The end of the export shows the program.
  EXPECT_TRUE(app.App()->Visible());
}

TEST_F(SheetSink, MergedCellsSpanTheGivenCorners) {
  CExcelApp app;
  ASSERT_EQ(app.Initialize(), 1);
  CExcelSheet sheet = app.AddBook(nullptr).GetSheet(1);
  CGridToExcel sink(sheet);
  sink.AddMergeCell(2, 2, 2, 4);
  sink.AddMergeCell(3, 1, 5, 1);
  EXPECT_EQ(sheet.Sheet()->Merges(),
            (std::vector<office::CellArea>{{2, 2, 2, 4}, {3, 1, 5, 1}}));
}

TEST_F(SheetSink, ListControlGoesIntoANewWorkbook) {
  TestList list;
  list.headings = {"名称", "传热系数", "ABCDE", ""};
  list.items = {{"外墙", "0.6", "x", ""}, {"屋面", "0.45", "y", "z"}};
  ListCtrl2Excel(list, "围护结构", "汇总");
  CExcelSheet sheet = RunningSheet();
  const office::Worksheet* ws = sheet.Sheet();
  ASSERT_NE(ws, nullptr);
  EXPECT_EQ(sheet.GetName(), "围护结构");
  EXPECT_EQ(sheet.GetCellValue(1, 1), "汇总");
  EXPECT_EQ(sheet.GetCellValue(2, 2), "传热系数");
  EXPECT_EQ(sheet.GetCellValue(3, 1), "外墙");
  EXPECT_EQ(sheet.GetCellValue(4, 2), "0.45");
  EXPECT_EQ(sheet.GetCellValue(4, 4), "z");
  // Fewer than 5 characters: 10 wide; 5 or more: 15 (characters, not bytes).
  EXPECT_DOUBLE_EQ(ws->ColumnWidth(2), 10.0);
  EXPECT_DOUBLE_EQ(ws->ColumnWidth(3), 15.0);
  EXPECT_DOUBLE_EQ(ws->ColumnWidth(4), 10.0);
  EXPECT_DOUBLE_EQ(ws->RowHeight(2), 20.0);
  const office::CellStyle& head = StyleOf(*ws, 2, 1);
  EXPECT_EQ(head.fontColor, 0xFF0000u);
  EXPECT_TRUE(head.bold);
  EXPECT_TRUE(CExcelApp::FindRunning(ws->Book()->App())->Visible());
}

TEST_F(SheetSink, ListExportWithoutTheProgramWritesNothing) {
  office::SetProgramInstalled(office::OfficeProgram::Excel, false);
  MessageBoxRecorder boxes;
  TestList list;
  list.headings = {"a"};
  list.items = {{"b"}};
  ListCtrl2Excel(list, nullptr, nullptr);
  EXPECT_EQ(boxes.Calls().size(), 1u);
  office::SetProgramInstalled(office::OfficeProgram::Excel, true);
  EXPECT_EQ(RunningSheet().Sheet(), nullptr);
}

} // namespace GridToExcelCases
