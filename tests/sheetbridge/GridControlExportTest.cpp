// GridControlExportTest.cpp - grid controls and list controls exported into a workbook, and the
// saved .xlsx read back independently by LibreOffice (cells, widths, merges and colours).
#include "CExcelApp.h"
#include "CGridCellColor.h"
#include "CGridToExcel.h"
#include "ListCtrl2Excel.h"
#include "platform/office/OfficeOracle.h"

#include "draftkernel/CSGrid.h"
#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "ui/CListCtrl.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <map>
#include <unistd.h>

namespace {

class GridControlExport : public ::testing::Test {
protected:
  void SetUp() override {
    office::SetProgramInstalled(office::OfficeProgram::Excel, true);
    ASSERT_EQ(app.Initialize(), 1);
    app.SetDisplay(false);
    sheet = app.AddBook(nullptr).GetSheet(1);
  }
  void TearDown() override { CExcelApp::QuitAllRunning(); }
  CExcelApp app;
  CExcelSheet sheet;
};

// A tree grid of rooms by storey: 一层 with two rooms, 二层 folded (its room is left out), and a
// top-level leaf 屋面.
struct RoomGrid {
  CSGrid grid{1};
  RoomGrid() {
    grid.AppendColumn("房间", 120);
    grid.AppendColumn("面积(m²)", 80);
    grid.AppendColumn("负荷(W)", 60);
    CSGridRow* first = grid.AppendRow();
    first->SetText(0, "一层");
    Row(grid.AppendChildRow(first), "客厅", "25.5", "1785");
    Row(grid.AppendChildRow(first), "卧室", "14", "980.4");
    CSGridRow* second = grid.AppendRow();
    second->SetText(0, "二层");
    Row(grid.AppendChildRow(second), "书房", "9", "612");
    second->AsTreeRow()->Fold();
    Row(grid.AppendRow(), "屋面", "120", "3600");
  }
  static void Row(CSGridRow* row, const char* name, const char* area, const char* load) {
    row->SetText(0, name);
    row->SetText(1, area);
    row->SetText(2, load);
  }
};

// Loads over 1500 W in red on light yellow, every other cell black on white.
class LoadColors : public CGridCellColor {
public:
  explicit LoadColors(const CSGrid& grid) : m_grid(grid) {}
  unsigned long GetTextColor(int row, int col) override { return IsHigh(row, col) ? 0x0000FF : 0; }
  unsigned long GetBackColor(int row, int col) override { return IsHigh(row, col) ? 0xCCFFFF : 0xFFFFFF; }

private:
  // `row` counts the written rows from 0, which here are the grid's shown rows but the folded one's
  // child: the same order.
  bool IsHigh(int row, int col) const {
    return col == 2 && AtofC(m_grid.GetCellText(row, 2)) > 1500.0;
  }
  static double AtofC(const std::string& s) { return std::atof(s.c_str()); }
  const CSGrid& m_grid;
};

// A length of the flat OpenDocument file ("2.258cm", "0.889in") in centimetres.
double Centimetres(const std::string& length) {
  const double v = std::atof(length.c_str());
  if (EndsWithNoCase(length, "in"))
    return v * 2.54;
  if (EndsWithNoCase(length, "mm"))
    return v / 10.0;
  return v;
}

// What LibreOffice read of the first sheet: column widths (cm) by column, the cells spanning more
// than one column by "row,col" (1-based), and every colour named by a cell style.
struct SheetAsRead {
  std::vector<double> widths;
  std::map<std::string, int> spans;
  std::string colours;
};

SheetAsRead ReadFlatOds(const std::string& path) {
  SheetAsRead out;
  TiXmlDocument doc;
  if (!doc.LoadFile(path.c_str()))
    return out;
  std::map<std::string, double> colStyles;
  TiXmlElement* root = doc.RootElement();
  if (TiXmlElement* autos = root->FirstChildElement("office:automatic-styles")) {
    for (TiXmlElement* s = autos->FirstChildElement("style:style"); s; s = s->NextSiblingElement("style:style")) {
      if (TiXmlElement* col = s->FirstChildElement("style:table-column-properties"))
        if (const char* w = col->Attribute("style:column-width"))
          colStyles[s->Attribute("style:name")] = Centimetres(w);
      if (TiXmlElement* cell = s->FirstChildElement("style:table-cell-properties"))
        if (const char* bg = cell->Attribute("fo:background-color"))
          out.colours += std::string(" back") + bg;
      if (TiXmlElement* text = s->FirstChildElement("style:text-properties"))
        if (const char* fg = text->Attribute("fo:color"))
          out.colours += std::string(" text") + fg;
    }
  }
  TiXmlElement* table = root->FirstChildElement("office:body")->FirstChildElement("office:spreadsheet")
                            ->FirstChildElement("table:table");
  for (TiXmlElement* c = table->FirstChildElement("table:table-column"); c;
       c = c->NextSiblingElement("table:table-column")) {
    int repeat = 1;
    c->QueryIntAttribute("table:number-columns-repeated", &repeat);
    const char* style = c->Attribute("table:style-name");
    for (int i = 0; i < repeat && out.widths.size() < 10; ++i)
      out.widths.push_back(style ? colStyles[style] : 0.0);
  }
  int r = 0;
  for (TiXmlElement* row = table->FirstChildElement("table:table-row"); row;
       row = row->NextSiblingElement("table:table-row")) {
    int rowRepeat = 1;
    row->QueryIntAttribute("table:number-rows-repeated", &rowRepeat);
    ++r;
    int c = 0;
    for (TiXmlElement* cell = row->FirstChildElement(); cell; cell = cell->NextSiblingElement()) {
      int repeat = 1;
      cell->QueryIntAttribute("table:number-columns-repeated", &repeat);
      int span = 1;
      if (cell->QueryIntAttribute("table:number-columns-spanned", &span) == TIXML_SUCCESS && span > 1)
        out.spans[std::to_string(r) + "," + std::to_string(c + 1)] = span;
      c += repeat;
    }
    r += rowRepeat - 1;
  }
  return out;
}

} // namespace

// The grid control's rows, folding and column widths reach the sheet.
TEST_F(GridControlExport, GridControlRowsAndTreeReachTheSheet) {
  RoomGrid rooms;
  LoadColors colors(rooms.grid);
  CGridToExcel sink(sheet);
  ASSERT_TRUE(sink.GetFrom(&rooms.grid, &colors));
  const char* expected[][3] = {
      {"房间", "面积(m²)", "负荷(W)"}, {"○一层", "", ""},       {"├ 客厅", "25.5", "1785"},
      {"└ 卧室", "14", "980.4"},       {"⊙二层", "", ""},       {" 屋面", "120", "3600"}};
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(sheet.GetCellValue(4 + r, 2 + c), expected[r][c]) << r << "," << c;
  EXPECT_EQ(sheet.GetCellValue(10, 2), ""); // the folded storey's room is left out
  EXPECT_NEAR(sheet.Sheet()->ColumnWidth(2), 120 * 0.169, 1e-5);
}

TEST_F(GridControlExport, TextListOfAGridControl) {
  RoomGrid rooms;
  CGridToExcel sink(sheet);
  std::vector<CGridToTable::TextRow> rows;
  ASSERT_TRUE(sink.GetFrom(&rooms.grid, nullptr, rows));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[3], (CGridToTable::TextRow{"└ 卧室", "14", "980.4"}));
  EXPECT_EQ(sheet.GetCellValue(4, 2), ""); // nothing written to the sheet
}

TEST_F(GridControlExport, ListControlExport) {
  CListCtrl list(false);
  list.InsertColumn(0, "编号");
  list.InsertColumn(1, "外墙传热系数");
  list.InsertItem(0, "W1");
  list.SetItemText(0, 1, "0.45");
  ListCtrl2Excel(list, nullptr, "清单");
  CExcelApp running;
  running.SetDisplay(false);
  ASSERT_EQ(running.AttachToActive(), 1);
  CExcelSheet out = running.GetBook(running.App()->WorkbookCount()).GetSheet(1);
  EXPECT_EQ(out.GetCellValue(1, 1), "清单");
  EXPECT_EQ(out.GetCellValue(2, 2), "外墙传热系数");
  EXPECT_EQ(out.GetCellValue(3, 2), "0.45");
  EXPECT_DOUBLE_EQ(out.Sheet()->ColumnWidth(1), 10.0);
  EXPECT_DOUBLE_EQ(out.Sheet()->ColumnWidth(2), 15.0);
}

// LibreOffice opens the saved workbook and reads the tree, the merged title, the Chinese texts,
// the widths and the colours as the export wrote them.
TEST_F(GridControlExport, LibreOfficeReadsTheExportedGridCellForCell) {
  VESK_NEED_SOFFICE("libreoffice-calc-nogui");
  RoomGrid rooms;
  LoadColors colors(rooms.grid);
  CGridToExcel sink(sheet);
  ASSERT_TRUE(sink.GetFrom(&rooms.grid, &colors));
  // A merged title over the three columns, in the row above the header.
  sink.SetCellValue(3, 2, "一、房间负荷");
  sink.AddMergeCell(3, 2, 3, 4);

  const std::string dir = GetTempFolder() + "sheetbridge-lo-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string xlsx = dir + "/rooms.xlsx";
  sheet.Sheet()->Book()->SaveAs(xlsx);
  // Two conversions at once, each with its own profile folder.
  std::filesystem::create_directories(dir + "/flat");
  auto flat = std::async(std::launch::async, [&] { return officeoracle::SofficeConvert(xlsx, "fods", dir + "/flat", "fods"); });
  const std::string csv = officeoracle::SofficeConvert(xlsx, "csv:Text - txt - csv (StarCalc):44,34,76", dir, "csv");
  const std::string fods = flat.get();
  std::string text;
  ReadFileBytes(csv, text);
  const SheetAsRead read = ReadFlatOds(fods);
  std::filesystem::remove_all(dir);
  ASSERT_FALSE(csv.empty()) << "LibreOffice did not convert the workbook";

  const std::vector<std::string> expected = {
      ",,,", ",,,", ",一、房间负荷,,", ",房间,面积(m²),负荷(W)", ",○一层,,", ",├ 客厅,25.5,1785",
      ",└ 卧室,14,980.4", ",⊙二层,,", ", 屋面,120,3600"};
  EXPECT_EQ(Split(Replaced(text, "\r", ""), "\n", false), expected) << text;

  ASSERT_GE(read.widths.size(), 4u) << "LibreOffice did not convert the workbook to flat XML";
  // The 120, 80 and 60 pixel grid columns are 20.28, 13.52 and 10.14 characters wide. A column
  // of w characters is 7w + 5 pixels wide on screen (ECMA-376 Part 1, 18.3.1.13: the default
  // font's 7-pixel digit plus 5 pixels of padding), so their shown widths keep these proportions.
  const auto shown = [](double pixels) { return 7.0 * pixels * 0.169 + 5.0; };
  EXPECT_NEAR(read.widths[1] / read.widths[3], shown(120) / shown(60), 0.01);
  EXPECT_NEAR(read.widths[2] / read.widths[3], shown(80) / shown(60), 0.01);
  EXPECT_EQ(read.spans, (std::map<std::string, int>{{"3,2", 3}}));
  const std::string colours = AsciiLower(read.colours);
  for (const char* c : {"back#dedede", "back#ffffcc", "text#ff0000"})
    EXPECT_NE(colours.find(c), std::string::npos) << c << " in" << colours;
}
