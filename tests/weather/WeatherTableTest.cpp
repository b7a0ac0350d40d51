// WeatherTableTest.cpp - the weather tree and table: tree items with their images, the table of a
// day, a month and the year with trimmed numbers, folding by level, widths kept across refills and
// the unit titles; the table written into a workbook, read back by LibreOffice headless: header in
// row 4, the glyphs of folded, unfolded, middle and last rows, borders, the title merged in row 2,
// and the messages of a missing template and a missing spreadsheet program.
#include "WeatherFixtures.h"
#include "WeatherYearFixture.h"

#include "weather/CShowQNFHRstGrid.h"
#include "weather/OutputGridToExcel.h"

#include "export/TGridToExcel.h"
#include "weather/WeatherTree.h"

#include "platform/office/OfficeOracle.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "draftkernel/CSGridCol.h"
#include "draftkernel/CSGridTreeRow.h"
#include "office/CellAddress.h"
#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

namespace {

// Each hour gets the same readings except the wind speed, which takes the 0-based hour. A row can
// therefore be told from its neighbours by that one column: hour 0 shows 0 and hour 23 shows 23.
CYearPubLoad WeatherTableMakeYear() {
  return weather_test::MakeYearOf([](int, int h, SHourPubLoad& hour) {
    hour.m_dDryBulb = 21.5;
    hour.m_dWetBulb = 90;
    hour.m_dHumRatio = 0.0123;
    hour.m_dEnthalpy = -0.0001; // prints as 0, never "-0"
    hour.m_nWindDir = 0;
    hour.m_dWindSpeed = h;
  });
}

// Binary mode keeps the bytes as they stand, so line breaks and UTF-8 glyphs compare exactly. A
// file that cannot be opened yields an empty string, and the checks on its content then fail.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The texts of the shown rows' first column.
std::vector<std::string> ShownLabels(const CSGrid& grid) {
  // The row count follows the folding, so rows hidden under a folded parent are missing here and
  // an index is a position on screen, not in the data.
  std::vector<std::string> labels;
  for (int i = 0; i < grid.GetRowCount(); ++i)
    labels.push_back(grid.GetRow(i)->GetText(0));
  return labels;
}

} // namespace

TEST(WeatherTree, items_images_and_search_by_text) {
  const CYearPubLoad year = WeatherTableMakeYear();
  CTreeCtrl tree;
  FillWeatherTree(tree, year);
  // One item for the year, 12 months and 365 days make 378; the hours get no items of their own.
  EXPECT_EQ(tree.GetCount(), 1u + 12 + 365);
  HTREEITEM root = tree.GetRootItem();
  EXPECT_EQ(tree.GetItemText(root), "全年气象数据");
  // The comparison is by address: an item leads to the caller's own record, not to a copy. The
  // year must therefore outlive the tree, which is why it is declared first.
  EXPECT_EQ(WeatherTreeRecord(tree, root), &year);
  // Image 9 marks a holiday, 7 a weekend day and 5 a working day. A holiday is marked as such
  // whatever its weekday: 3 May 2001 was a Thursday and still gets 9. The selected image is the
  // next one up, so 9 goes with 10.
  struct Case {
    const char* text;
    int image;
  } cases[] = {{"1月1日", 9}, {"5月3日", 9}, {"1月6日", 7}, {"1月7日", 7}, {"1月8日", 5}, {"12月31日", 5}, {"2月28日", 5}};
  // 2001-01-06 was a Saturday; 1 January and 1-7 May are holidays.
  for (const Case& c : cases) {
    HTREEITEM item = FindWeatherTreeItem(tree, c.text);
    ASSERT_NE(item, nullptr) << c.text;
    int image = 0, selected = 0;
    tree.GetItemImage(item, image, selected);
    EXPECT_EQ(image, c.image) << c.text;
    EXPECT_EQ(selected, c.image + 1) << c.text;
    EXPECT_EQ(WeatherTreeRecord(tree, item)->GetType(), 6);
  }
  HTREEITEM march = FindWeatherTreeItem(tree, "3月");
  ASSERT_NE(march, nullptr);
  EXPECT_EQ(WeatherTreeRecord(tree, march), &year.Months().at(SMonthCls(3)));
  EXPECT_EQ(FindWeatherTreeItem(tree, "2月29日"), nullptr) << "no leap day";
  EXPECT_EQ(FindWeatherTreeItem(tree, "3月1"), nullptr) << "whole texts only";
}

TEST(WeatherTable, number_format_trims_zeros_and_the_point) {
  // The value is rounded first and trimmed afterwards: 12.3456789 at three decimals becomes
  // 12.346, and -0.0001 rounds to zero and must lose its sign as well. Trimming stops at the
  // decimal point, so 90 and 100 keep their own zeros.
  struct Case {
    double v;
    int decimals;
    const char* text;
  } cases[] = {{21.5, 3, "21.5"}, {90, 3, "90"}, {0.0123, 6, "0.0123"}, {0, 3, "0"}, {-0.0001, 3, "0"},
               {-3.25, 3, "-3.25"}, {100, 3, "100"}, {12.3456789, 3, "12.346"}, {0.0000004, 6, "0"}};
  for (const Case& c : cases)
    EXPECT_EQ(CShowQNFHRstGrid::FormatNumber(c.v, c.decimals), c.text) << c.v;
}

TEST(WeatherTable, a_day_month_and_year_with_their_rows_and_levels) {
  const CYearPubLoad year = WeatherTableMakeYear();
  CShowQNFHRstGrid grid;
  const SDayPubLoad& day = year.Months().at(SMonthCls(2)).Days().at(SDateCls(2, 3));
  // A single day is the top row here, with its 24 hours below it, which gives 25 rows.
  grid.FillFor(&day, "2月3日");
  grid.ApplyLevel(3);
  ASSERT_EQ(grid.GetRowCount(), 25);
  EXPECT_EQ(grid.GetRow(0)->GetText(0), "2月3日");
  EXPECT_EQ(grid.GetRow(0)->GetText(1), "") << "only hour rows carry values";
  EXPECT_EQ(grid.GetRow(1)->GetText(0), "1时");
  EXPECT_EQ(grid.GetRow(24)->GetText(0), "24时");
  const std::vector<std::string> row = {"1时", "21.5", "90", "0.0123", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
  for (int c = 0; c < 13; ++c)
    EXPECT_EQ(grid.GetRow(1)->GetText(c), row[static_cast<size_t>(c)]) << c;
  // Labels count hours from 1 while the records count from 0, so the row labelled 24 holds hour 23
  // and its wind speed of 23.
  EXPECT_EQ(grid.GetRow(24)->GetText(8), "23");
  EXPECT_TRUE(grid.IsReadOnly());

  grid.FillFor(&year.Months().at(SMonthCls(2)), "2月");
  grid.ApplyLevel(3);
  // Levels count from the record shown, not from the year: for a month they are month, day and
  // hour, giving 1 + 28 + 672 = 701 rows.
  EXPECT_EQ(grid.GetRowCount(), 1 + 28 + 28 * 24) << "a month at the third level shows its hours";
  grid.ApplyLevel(2);
  EXPECT_EQ(grid.GetRowCount(), 1 + 28);

  grid.FillFor(&year, "全年气象数据");
  // Level 0 opens everything: each day then brings itself and 24 hours, so 1 + 12 + 365 * 25 =
  // 9138 rows. The other levels show that many generations, the top row being the first.
  struct Level {
    int level;
    int rows;
  } levels[] = {{1, 1}, {2, 13}, {3, 1 + 12 + 365}, {0, 1 + 12 + 365 * 25}};
  for (const Level& l : levels) {
    grid.ApplyLevel(l.level);
    EXPECT_EQ(grid.GetRowCount(), l.rows) << "level " << l.level;
  }
  // The loop ended with everything open, so the days have to be folded again before rows 1 and 2
  // are looked at.
  grid.ApplyLevel(3);
  EXPECT_EQ(ShownLabels(grid)[1], "1月");
  EXPECT_EQ(ShownLabels(grid)[2], "1月1日");
  EXPECT_TRUE(grid.GetTreeRow(2)->IsFold()) << "the hours folded under the day";
  // A null record empties the table instead of keeping the previous rows.
  grid.FillFor(nullptr, "x");
  EXPECT_EQ(grid.GetRowCount(), 0);
}

TEST(WeatherTable, widths_survive_refills_and_titles_follow_the_unit) {
  const CYearPubLoad year = WeatherTableMakeYear();
  CShowQNFHRstGrid grid;
  const SDayPubLoad& day = year.Months().at(SMonthCls(1)).Days().at(SDateCls(1, 1));
  grid.FillFor(&day, "1月1日");
  ASSERT_EQ(grid.GetColumnCount(), 13);
  EXPECT_EQ(grid.GetCol(0)->GetWidth(), 115);
  EXPECT_EQ(grid.GetCol(3)->GetWidth(), 80);
  EXPECT_EQ(grid.GetCol(1)->GetName(), "干球温度\n   ℃");
  // Columns 3 and 0 are resized as a user would do it. The refill below changes both the record
  // and the unit, and must rewrite the titles without resetting these widths.
  grid.SetColWidth(3, 120);
  grid.SetColWidth(0, 60);
  grid.SetUnit(1);
  grid.FillFor(&year.Months().at(SMonthCls(1)), "1月");
  EXPECT_EQ(grid.GetCol(3)->GetWidth(), 120);
  EXPECT_EQ(grid.GetCol(0)->GetWidth(), 60);
  EXPECT_EQ(grid.GetCol(4)->GetWidth(), 70);
  EXPECT_EQ(grid.GetCol(1)->GetName(), "干球温度\n   ℉");
  EXPECT_EQ(grid.GetCol(3)->GetName(), "   含湿量\n磅水/磅干空气");
  EXPECT_EQ(grid.GetCol(8)->GetName(), "风 速\nknots");
  // A quantity without a unit keeps the line break, so its title still has two lines.
  EXPECT_EQ(grid.GetCol(12)->GetName(), "云 类\n");
}

class WeatherWorkbook : public ::testing::Test {
protected:
  // The template lies in the folder as .xltx, while the tests ask for it as .xlt, so the export
  // has to find the one under the name of the other.
  void SetUp() override {
    std::filesystem::create_directories(root.Path("sys/template"));
    std::filesystem::copy_file(std::filesystem::path(VESK_SOURCE_DIR) / "data/sys/template/RfhGrid.xltx",
                               root.Path("sys/template/RfhGrid.xltx"));
    out = root.Path("out").string();
    std::filesystem::create_directories(out);
  }
  // Running programs outlive a test body, so they are ended here; otherwise the next test would
  // find this one's program and workbooks.
  void TearDown() override { office::QuitAllPrograms(); }
  // The workbook the program leaves, saved into `out`.
  std::string SavedBook() {
    // An empty path means that no program runs or that the number of saved documents is not
    // exactly one, so callers must check it. The checks inside are EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    std::shared_ptr<office::ExcelApp> app = office::ActiveExcelApp();
    if (!app)
      return {};
    EXPECT_TRUE(app->Visible()) << "left visible to the user";
    EXPECT_EQ(app->Calculation(), -4105) << "calculation back to automatic";
    const std::vector<office::LeftDocument> left = office::SaveLeftDocuments(*app, out);
    return left.size() == 1 ? left[0].path : std::string();
  }
  weather_test::TempRoot root;
  std::string out;
};

TEST_F(WeatherWorkbook, libreoffice_reads_header_glyphs_borders_and_the_merged_title) {
  VESK_NEED_SOFFICE("libreoffice-calc-nogui");
  const CYearPubLoad year = WeatherTableMakeYear();
  CShowQNFHRstGrid grid;
  grid.FillFor(&year.Months().at(SMonthCls(2)), "2月");
  // Level 3 opens the hours of all 28 days. The loop then folds children 1 to 27 and leaves child
  // 0 open, so 1 + 28 + 24 = 53 rows are exported.
  grid.ApplyLevel(3);
  // 2月1日 unfolded with its hours, the other days folded.
  for (int d = 1; d < grid.GetTreeRow(0)->GetChildNum(); ++d)
    grid.GetTreeRow(0)->GetChildRow(d)->FoldAll();
  // Both recorders must exist before the export, as they only catch what is printed or shown
  // during their lifetime.
  AdsOutCapture capture;
  MessageBoxRecorder boxes;
  OutputGridToExcel(&grid, "\"2月\"", "RfhGrid.xlt");
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_NE(capture.Text().find("完成"), std::string::npos);
  const std::string book = SavedBook();
  ASSERT_FALSE(book.empty());
  const std::string csvOut = out + "/csv", htmlOut = out + "/html";
  // The two conversions run side by side, each into its own folder. The lambda holds references to
  // local strings, which stay valid because the future is waited for before they go.
  auto htmlFile = std::async(std::launch::async,
                             [&] { return officeoracle::SofficeConvert(book, "html:HTML (StarCalc)", htmlOut, "html"); });
  const std::string csv = officeoracle::SofficeConvert(book, "csv:Text - txt - csv (StarCalc):44,34,76", csvOut, "csv");
  const std::string html = htmlFile.get();
  ASSERT_FALSE(csv.empty());
  std::vector<std::string> lines;
  {
    // Records of the CSV: fields in double quotes may hold line breaks.
    const std::string text = ReadText(csv);
    std::string rec;
    bool quoted = false;
    for (char ch : text) {
      // A doubled quote inside a field flips the flag twice and so leaves it unchanged. The quotes
      // stay in the record, which is why the expected texts below contain them.
      if (ch == '"')
        quoted = !quoted;
      if (ch == '\n' && !quoted) {
        lines.push_back(rec);
        rec.clear();
      } else {
        rec += ch;
      }
    }
  }
  // Three rows above the header, the header, the month, 1 February, its 24 hours and 27 folded
  // days make 57. The check guards the indexes up to 56 used below.
  ASSERT_GE(lines.size(), 4u + 1 + 1 + 24 + 27);
  EXPECT_EQ(lines[0].find_first_not_of(','), std::string::npos) << "row 1 empty: " << lines[0];
  // The title itself contains quotes, so it may come out as it is or as a quoted field with its
  // quotes doubled; both are accepted.
  EXPECT_EQ(lines[1].rfind("\"2月\"", 0) == 0 || lines[1].rfind("\"\"\"2月\"\"\"", 0) == 0, true) << lines[1];
  EXPECT_EQ(lines[3].rfind("\"时段\n\",\"干球温度\n   ℃\"", 0), 0u) << "header in row 4: " << lines[3];
  // Index 4 is sheet row 5, the first under the header. ○ stands before an open row and ⊙ before a
  // folded one, ├ marks a child with siblings after it and └ the last child, and │ carries the
  // line of an open parent past its hours.
  EXPECT_EQ(lines[4].rfind("○2月,", 0), 0u) << lines[4];
  EXPECT_EQ(lines[5].rfind("├○2月1日,", 0), 0u) << lines[5];
  EXPECT_EQ(lines[6].rfind("│├ 1时,21.5,90,0.0123,", 0), 0u) << lines[6];
  EXPECT_EQ(lines[29].rfind("│└ 24时,", 0), 0u) << lines[29];
  EXPECT_EQ(lines[30].rfind("├⊙2月2日,", 0), 0u) << lines[30];
  EXPECT_EQ(lines[56].rfind("└⊙2月28日,", 0), 0u) << lines[56];
  EXPECT_EQ(lines.size(), 57u) << "nothing under the folded days";
  const std::string page = ReadText(html);
  EXPECT_NE(page.find("colspan=13"), std::string::npos) << "the title merged across the 13 columns";
  // Every cell of the table (header and 53 rows, 13 columns) has its four thin borders; the title none.
  size_t bordered = 0;
  // Counting top borders alone gives one hit for each bordered cell, and the search restarts one
  // character further so that it moves on.
  for (size_t at = page.find("border-top: 1px solid #000000"); at != std::string::npos;
       at = page.find("border-top: 1px solid #000000", at + 1))
    ++bordered;
  EXPECT_EQ(bordered, 54u * 13);
}

TEST_F(WeatherWorkbook, folded_top_row_borders_and_column_letters_in_memory) {
  const CYearPubLoad year = WeatherTableMakeYear();
  CShowQNFHRstGrid grid;
  grid.FillFor(&year, "全年气象数据");
  grid.ApplyLevel(1);
  {
    // The block ends the writer's life before the sheet is inspected, so the checks see what
    // remains in the running program.
    TGridToExcel writer("RfhGrid.xlt");
    writer.m_title = "\"全年气象数据\"";
    ASSERT_TRUE(writer.StartApp());
    ASSERT_TRUE(writer.WriteWorkbook(grid));
  }
  std::shared_ptr<office::ExcelApp> app = office::ActiveExcelApp();
  ASSERT_TRUE(app);
  office::Worksheet& sheet = app->ActiveWorkbook()->Sheet(1);
  EXPECT_EQ(sheet.GetRange("A4").Text(), "时段\n");
  EXPECT_EQ(sheet.GetRange("A5").Text(), "⊙全年气象数据");
  EXPECT_EQ(sheet.Find(6, 1), nullptr) << "one data row";
  EXPECT_EQ(sheet.GetRange("A2").Text(), "\"全年气象数据\"");
  EXPECT_TRUE(sheet.GetRange("A2").MergeCells());
  EXPECT_EQ(sheet.GetRange("A2").NumberFormat(), "@");
  EXPECT_EQ(sheet.GetRange("A2").HorizontalAlignment(), -4108);
  EXPECT_EQ(sheet.GetRange("M5").Border(9).lineStyle, 1);
  EXPECT_EQ(sheet.GetRange("A4").Border(8).lineStyle, 1);
  // The table's 13 columns end at M, so N is the first cell outside it.
  EXPECT_EQ(sheet.GetRange("N5").Border(9).lineStyle, -4142) << "no border right of the table";
  // 27 columns end in column AA.
  CSGrid wide(1, 100);
  for (int i = 0; i < 27; ++i)
    wide.AppendColumn("c" + std::to_string(i + 1), 20);
  wide.AppendRow()->SetText(0, "r");
  TGridToExcel writer("RfhGrid.xlt");
  ASSERT_TRUE(writer.StartApp());
  ASSERT_TRUE(writer.WriteWorkbook(wide));
  // The sheet is fetched again because the active workbook is now the one filled by the second
  // writer.
  office::Worksheet& second = office::ActiveExcelApp()->ActiveWorkbook()->Sheet(1);
  EXPECT_EQ(second.GetRange("AA4").Text(), "c27");
  // A row with nothing to fold gets a space where the fold glyph would stand.
  EXPECT_EQ(second.GetRange("A5").Text(), " r");
  EXPECT_EQ(office::ColumnLetters(27), "AA");
}

TEST_F(WeatherWorkbook, missing_template_and_missing_program_write_nothing) {
  const CYearPubLoad year = WeatherTableMakeYear();
  CShowQNFHRstGrid grid;
  grid.FillFor(&year.Months().at(SMonthCls(1)).Days().at(SDateCls(1, 1)), "1月1日");
  MessageBoxRecorder boxes;
  AdsOutCapture capture;
  OutputGridToExcel(&grid, "t", "NoSuch.xlt");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "未找到模板文件:" + g_sAppRoot + "sys/template/NoSuch.xlt!");
  EXPECT_EQ(capture.Text().find("完成"), std::string::npos);
  // The program is already running when the template is found missing, so it remains, but without
  // a workbook.
  ASSERT_TRUE(office::ActiveExcelApp());
  EXPECT_EQ(office::ActiveExcelApp()->WorkbookCount(), 0) << "no workbook added";
  // The program left by the first half must be gone, or the count of zero below could not show
  // that the second export started nothing.
  office::QuitAllPrograms();
  boxes.Clear();
  const bool was = office::IsProgramInstalled(office::OfficeProgram::Excel);
  office::SetProgramInstalled(office::OfficeProgram::Excel, false);
  OutputGridToExcel(&grid, "t", "RfhGrid.xlt");
  // The installed state is put back before any ASSERT can leave the test, so that a failure here
  // does not spill into later tests.
  office::SetProgramInstalled(office::OfficeProgram::Excel, was);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "请先安装OFFICE!");
  EXPECT_EQ(office::RunningProgramCount(), 0);
  EXPECT_EQ(capture.Text().find("完成"), std::string::npos);
  OutputGridToExcel(nullptr, "t", "RfhGrid.xlt");
  EXPECT_EQ(boxes.Calls().size(), 1u) << "no table, nothing";
}

// A cell the spreadsheet cannot hold (column 16385) fails the writing: the error is shown, "完成"
// is not printed, and calculation is automatic again.
TEST_F(WeatherWorkbook, an_error_while_writing_is_reported_without_done) {
  // The limit is 16384 columns, so this grid is exactly one too wide and the export gets well
  // under way before it fails.
  CSGrid wide(1, 100);
  for (int i = 0; i < 16385; ++i)
    wide.AppendColumn("c", 10);
  wide.AppendRow()->SetText(0, "r");
  MessageBoxRecorder boxes;
  AdsOutCapture capture;
  OutputGridToExcel(&wide, "t", "RfhGrid.xlt");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "出现了意外错误!");
  EXPECT_EQ(capture.Text().find("完成"), std::string::npos);
  // The failure neither ends the program nor removes the workbook, so both can still be examined.
  ASSERT_TRUE(office::ActiveExcelApp());
  EXPECT_EQ(office::ActiveExcelApp()->Calculation(), -4105);
  EXPECT_EQ(office::ActiveExcelApp()->ActiveWorkbook()->Sheet(1).GetRange("A4").Text(), "c") << "what was written stays";
}

