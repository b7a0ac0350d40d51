// WorkbookTest.cpp - spreadsheet workbooks: addresses, values, formats, names and .xlsx files.
#include "OfficeTestSupport.h"
#include "OfficeOracle.h"

#include "office/CellText.h"
#include "office/ExcelApp.h"
#include "office/WordApp.h"
#include "office/OfficeError.h"
#include "office/OfficePrograms.h"
#include "office/OoxmlPackage.h"
#include "office/RunningPrograms.h"

#include "base/FileIO.h"
#include "support/ScopedGlobals.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

// The tests of this file and the names they take from their suite's namespace.
namespace WorkbookCases {

using namespace office;
using officetest::TempFolder;

// Column letters have no digit for zero, so Z is 26 and is followed by AA, not BA. For example 28
// = 1*26 + 2 gives AB, 702 = 26*26 + 26 gives ZZ, and 16384 = 24*676 + 6*26 + 4 gives XFD, the
// last column. Columns 0 and 16385 lie outside the range and give an empty string.
TEST(CellAddress, ColumnsAreBijectiveBase26) {
  const struct {
    int column;
    const char* letters;
  } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {702, "ZZ"}, {703, "AAA"},
               {16384, "XFD"}, {0, ""}, {16385, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(ColumnLetters(c.column), c.letters) << c.column;
    int row = 0, col = 0;
    // An out-of-range column has no letters, so there is no cell name to parse back. The other
    // cases must survive the round trip from number to letters and back.
    if (*c.letters) {
      EXPECT_TRUE(ParseCellName(std::string(c.letters) + "7", row, col));
      EXPECT_EQ(col, c.column);
      EXPECT_EQ(row, 7);
    }
  }
  EXPECT_EQ(CellName(5, 28), "AB5");
  // The row comes before the column in the arguments, although the name puts the column first. The
  // third argument adds the dollar signs of an absolute address.
  EXPECT_EQ(CellName(5, 28, true), "$AB$5");
}

TEST(CellAddress, AreasAndSheetReferencesParseOrRefuse) {
  CellArea a;
  ASSERT_TRUE(ParseAreaName("E5:a2", a)); // corners in either order, letters in either case
  // Parsing sorts the corners, so the area runs from the smaller row and column to the larger: E5
  // and a2 become A2 and E5.
  EXPECT_EQ(AreaName(a), "A2:E5");
  ASSERT_TRUE(ParseAreaName("$B$3", a));
  EXPECT_EQ(AreaName(a, true), "$B$3");
  // These sit just past a limit or are incomplete. Rows start at 1, XFE is column 16385, and row
  // 1048577 is one past the last. An area needs a full cell name on both sides of the colon, and a
  // blank inside a name is refused.
  for (const char* bad : {"", "A0", "1A", "XFE1", "A1048577", "A1:", "A1:B", "AAAAA1", "A 1"})
    EXPECT_FALSE(ParseAreaName(bad, a)) << bad;

  std::string sheet;
  // The leading equals sign is optional, as the quoted reference below parses without one.
  ASSERT_TRUE(ParseSheetReference("=Sheet1!$A$1", sheet, a));
  EXPECT_EQ(sheet, "Sheet1");
  // Inside a quoted sheet name a doubled apostrophe stands for one. Writing the reference doubles
  // it again, adds the quotes and makes the address absolute.
  ASSERT_TRUE(ParseSheetReference("'It''s 表'!A1:B2", sheet, a));
  EXPECT_EQ(sheet, "It's 表");
  EXPECT_EQ(SheetReference(sheet, a), "'It''s 表'!$A$1:$B$2");
  // A name of Chinese characters alone needs no quotes. The area is still A1:B2 from the parse
  // above.
  EXPECT_EQ(SheetReference("结果", a), "结果!$A$1:$B$2");
  // Refused in turn: no sheet, no cell after the sheet, a quote that is not closed, and an empty
  // sheet name.
  for (const char* bad : {"=A1", "Sheet1!", "'x!A1", "!A1"})
    EXPECT_FALSE(ParseSheetReference(bad, sheet, a)) << bad;
}

TEST(CellText, NumberFormatsShowValuesAsTheSpreadsheetDoes) {
  // General switches to an exponent for the twelve-digit value but writes ten digits in full. A
  // half rounds away from zero, so 2.5 gives 3, where printf would give 2. A percent format
  // multiplies first, 0.125 to 12.5%, and a colour in brackets adds nothing to the text.
  const struct {
    double value;
    const char* format;
    const char* text;
  } cases[] = {{1.0 / 3, "General", "0.333333333"}, {1234567890, "General", "1234567890"},
               {123456789012.0, "General", "1.23457E+11"}, {0.5, "General", "0.5"},
               {-2, "General", "-2"}, {0.5, "0.00", "0.50"}, {2.5, "0", "3"},
               {1234.5, "#,##0.00", "1,234.50"}, {-1234567, "#,##0", "-1,234,567"},
               {0.125, "0.0%", "12.5%"}, {12345, "0.00E+00", "1.23E+04"},
               {0.5, "@", "0.5"}, {0.5, "[Red]0.0", "0.5"}};
  for (const auto& c : cases) {
    CellValue v;
    v.kind = CellValue::Number;
    v.number = c.value;
    EXPECT_EQ(DisplayText(v, c.format), c.text) << c.value << " " << c.format;
  }
}

namespace {
// Members are initialised in the order they are declared, so app must come before book and book
// before sheet. The sheet is a reference into the workbook, which the shared pointer keeps alive
// for the length of a test.
struct BookFixture : ::testing::Test {
  ExcelApp app;
  std::shared_ptr<Workbook> book = app.AddWorkbook();
  Worksheet& sheet = book->Sheet(1);
};
} // namespace

TEST_F(BookFixture, TypedTextBecomesNumberFormulaOrText) {
  // Blanks around a number are ignored, and an exponent is understood. Hexadecimal and "inf",
  // which strtod would accept as numbers, must stay text.
  const struct {
    const char* typed;
    CellValue::Kind kind;
    const char* shown;
  } cases[] = {{"0.5", CellValue::Number, "0.5"}, {"-3", CellValue::Number, "-3"},
               {" 12 ", CellValue::Number, "12"},  {"1e3", CellValue::Number, "1000"},
               {"0x10", CellValue::Text, "0x10"},  {"inf", CellValue::Text, "inf"},
               {"外墙", CellValue::Text, "外墙"},  {"", CellValue::Empty, ""}};
  for (const auto& c : cases) {
    // Each case types into the same cell, so a new entry must replace both the value and the kind
    // left by the one before. The last case empties it again.
    SheetRange r = sheet.GetRange("B2");
    r.SetValue(c.typed);
    EXPECT_EQ(r.Value().kind, c.kind) << c.typed;
    EXPECT_EQ(r.Text(), c.shown) << c.typed;
  }
  SheetRange f = sheet.GetRange("C2");
  f.SetValue("=B2*2");
  EXPECT_EQ(f.Formula(), "=B2*2");
  SheetRange t = sheet.GetRange("D2");
  // The format is set before the value, because it decides how the typed text is taken. The
  // trailing zero of 0.50 shows that the characters themselves were kept.
  t.SetNumberFormat("@"); // a text cell keeps typed numbers as text
  t.SetValue("0.50");
  EXPECT_EQ(t.Value().kind, CellValue::Text);
  EXPECT_EQ(t.Text(), "0.50");
}

TEST_F(BookFixture, SheetsAreNamedAndFoundAsTheSpreadsheetAllows) {
  EXPECT_EQ(book->SheetCount(), 3);
  EXPECT_EQ(book->Sheet(3).Name(), "Sheet3");
  sheet.SetName("结果");
  // Comparing addresses shows that the lookup returns the sheet itself and not a copy.
  EXPECT_EQ(&book->Sheet("结果"), &sheet);
  // "sheet2" clashes with the existing Sheet2 because case is ignored. The long name has 32
  // characters, one more than a sheet name may have; its length counts characters, not UTF-8
  // bytes.
  for (const char* bad : {"", "a/b", "x[1]", "sheet2", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二"})
    EXPECT_THROW(sheet.SetName(bad), OfficeError) << bad;
  // A refused name leaves the earlier one in place.
  EXPECT_EQ(sheet.Name(), "结果");
  EXPECT_EQ(book->AddSheet().Name(), "Sheet4");
  EXPECT_THROW(book->Sheet(9), OfficeError);
}

TEST_F(BookFixture, NamedCellsReferToRangesOfTheirSheets) {
  sheet.SetName("表 1");
  // The sheet name holds a blank but is given without quotes. AddName accepts that and stores the
  // reference in its quoted form, as the check of refersTo shows.
  book->AddName("Total", "=表 1!$B$4");
  book->AddName("Zone", "='表 1'!$A$1:$B$2");
  ASSERT_EQ(book->NameCount(), 2);
  EXPECT_EQ(book->NameItem(1).refersTo, "='表 1'!$B$4");
  // Names are numbered from 1. The range refers to the sheet's own cells, so a value set through
  // the name shows up in B4.
  book->RefersToRange(1).SetValue("42");
  EXPECT_EQ(sheet.GetRange("B4").Value().number, 42);
  EXPECT_EQ(book->RefersToRange(2).Address(), "$A$1:$B$2");
  EXPECT_THROW(book->AddName("Bad", "=A1"), OfficeError);
  // Adding to the list directly bypasses the checks of AddName, so the missing sheet comes to
  // light when the name is resolved. The entry is number 3 because the refused "Bad" was not
  // added.
  book->NameList().push_back({"Gone", "=Nowhere!$A$1"});
  EXPECT_THROW(book->RefersToRange(3), OfficeError);
}

TEST_F(BookFixture, MergingKeepsTheFirstValueAndJoinsOverlaps) {
  sheet.GetRange("A1").SetValue("标题");
  sheet.GetRange("B1").SetValue("x");
  sheet.GetRange("A1:C1").Merge();
  // Any cell of a merged area reports itself as merged, not just the first, while the value that
  // B1 held is dropped.
  EXPECT_TRUE(sheet.GetRange("B1").MergeCells());
  EXPECT_EQ(sheet.GetRange("B1").Value().kind, CellValue::Empty);
  EXPECT_EQ(sheet.GetRange("A1").Text(), "标题");
  sheet.GetRange("C1:C3").Merge(); // overlaps: one area A1:C3
  ASSERT_EQ(sheet.Merges().size(), 1u);
  EXPECT_EQ(AreaName(sheet.Merges()[0]), "A1:C3");
  sheet.GetRange("A5:C6").Merge(true); // across: one area per row
  // The three areas are A1:C3, A5:C5 and A6:C6.
  EXPECT_EQ(sheet.Merges().size(), 3u);
  // Naming one cell of a merged area undoes the whole of it, here A1:C3.
  sheet.GetRange("A1").UnMerge();
  EXPECT_EQ(sheet.Merges().size(), 2u);
}

namespace {
// A workbook with everything the wrappers set, saved as .xlsx.
std::string MakeWorkbook(const TempFolder& dir) {
  ExcelApp app;
  auto book = app.AddWorkbook();
  Worksheet& s = book->Sheet(1);
  s.SetName("结果");
  const char* header[] = {"房间", "面积", "负荷", "指标"};
  for (int c = 1; c <= 4; ++c) {
    // Cells counts rows and columns from 1, the header array from 0.
    SheetRange h = s.Cells(1, c);
    h.SetValue(header[c - 1]);
    h.SetBold(true);
    h.SetInteriorColor(0xE6E6E6);
    h.SetHorizontalAlignment(-4108);
  }
  const char* rows[3][3] = {{"客厅", "25.5", "1785"}, {"卧室", "14", "980.4"}, {"厨房", "8.25", "612"}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c)
      s.Cells(r + 2, c + 1).SetValue(rows[r][c]);
    // The first data row is sheet row 2, so r = 0 gives "=C2/B2", which is 1785 / 25.5 = 70.
    s.Cells(r + 2, 4).SetValue("=C" + std::to_string(r + 2) + "/B" + std::to_string(r + 2));
    s.Cells(r + 2, 4).SetNumberFormat("0.00");
  }
  s.GetRange("A1", "D4").SetBorders(1);
  // Red is in the lowest byte of a colour, the reverse of the order used in HTML.
  s.Cells(3, 3).SetFontColor(0x0000FF); // red
  s.GetRange("A6:D6").Merge();
  s.GetRange("A6").SetValue("合计说明：数据为示例");
  s.GetRange("A6").SetWrapText(true);
  s.GetRange("A1").SetColumnWidth(12);
  s.GetRange("A6").SetRowHeight(30);
  // The format changes what is shown and not the number: 25.5 reads as 25.50.
  s.GetRange("B2:B4").SetNumberFormat("#,##0.00");
  book->AddName("面积合计", "=结果!$B$2:$B$4");
  // The sheet prefix is part of this name, and it must come back unchanged when the file is
  // reopened.
  book->AddName("结果!Print_Area", "=结果!$A$1:$D$6");
  book->Sheet(2).GetRange("A1").SetValue("第二页");
  SheetPageSetup page;
  page.fitToPage = true;
  page.pagesWide = 1;
  page.pagesTall = 0; // one page wide, as many down as it takes
  page.landscape = true;
  s.SetPageSetup(page);
  book->SaveAs(dir.File("负荷.xls")); // a legacy name is saved as .xlsx
  // SaveAs replaces the .xls ending, so the path to open differs from the one passed in.
  return dir.File("负荷.xlsx");
}
} // namespace

TEST(WorkbookFile, WorkbookReopensWithValuesFormatsAndNames) {
  TempFolder dir;
  const std::string path = MakeWorkbook(dir);
  ExcelApp app;
  auto book = app.OpenWorkbook(path);
  EXPECT_EQ(book->FullName(), path);
  ASSERT_EQ(book->SheetCount(), 3);
  Worksheet& s = book->Sheet("结果");
  EXPECT_EQ(s.GetRange("A2").Text(), "客厅");
  EXPECT_EQ(s.GetRange("B3").Value().number, 14);
  EXPECT_EQ(s.GetRange("B2").Text(), "25.50");
  // The comparison is exact, so 980.4 has to be written with enough digits to read back as the
  // same double.
  EXPECT_EQ(s.GetRange("C3").Value().number, 980.4);
  EXPECT_EQ(s.GetRange("D2").Formula(), "=C2/B2");
  EXPECT_EQ(s.GetRange("D2").NumberFormat(), "0.00");
  EXPECT_TRUE(s.GetRange("A1").Bold());
  EXPECT_EQ(s.GetRange("D1").InteriorColor(), 0xE6E6E6u);
  EXPECT_EQ(s.GetRange("C1").HorizontalAlignment(), -4108);
  EXPECT_EQ(s.GetRange("C3").FontColor(), 0x0000FFu);
  EXPECT_EQ(s.GetRange("D4").Border(9).lineStyle, 1);
  // A5 lies below the bordered area A1:D4 and so reports a different line style from D4.
  EXPECT_EQ(s.GetRange("A5").Border(9).lineStyle, -4142);
  EXPECT_TRUE(s.GetRange("A6").WrapText());
  EXPECT_TRUE(s.GetRange("C6").MergeCells());
  EXPECT_NEAR(s.GetRange("A1").ColumnWidth(), 12, 1e-9);
  EXPECT_NEAR(s.GetRange("B1").ColumnWidth(), Worksheet::kDefaultColumnWidth, 1e-9);
  EXPECT_NEAR(s.GetRange("A6").RowHeight(), 30, 1e-9);
  ASSERT_EQ(book->NameCount(), 2);
  EXPECT_EQ(book->NameItem(1).name, "面积合计");
  EXPECT_EQ(book->NameItem(2).name, "结果!Print_Area");
  EXPECT_EQ(book->RefersToRange(1).Address(), "$B$2:$B$4");
  EXPECT_EQ(book->Sheet(2).GetRange("A1").Text(), "第二页");
  EXPECT_TRUE(s.PageSetup().fitToPage);
  EXPECT_EQ(s.PageSetup().pagesWide, 1);
  EXPECT_EQ(s.PageSetup().pagesTall, 0);
  EXPECT_TRUE(s.PageSetup().landscape);
  // Page setup belongs to each sheet, so the settings of the first must not leak into the second.
  EXPECT_EQ(book->Sheet(2).PageSetup(), SheetPageSetup()) << "a sheet printed at its own size";
}

TEST(WorkbookFile, TemplatesMakeNewUnsavedWorkbooks) {
  TempFolder dir;
  MakeWorkbook(dir);
  ExcelApp app;
  auto t = app.OpenWorkbook(dir.File("负荷.xlsx"));
  t->SaveAs(dir.File("房间负荷-zone.xlt"));
  // As with .xls, the legacy ending .xlt is saved in its newer form. AddWorkbook below is given
  // the .xlt name and must find the .xltx file.
  ASSERT_TRUE(std::filesystem::exists(dir.File("房间负荷-zone.xltx")));
  auto book = app.AddWorkbook(dir.File("房间负荷-zone.xlt"));
  // A workbook made from a template takes the template's name plus a number, and has no path until
  // it is saved.
  EXPECT_EQ(book->Name(), "房间负荷-zone1");
  EXPECT_TRUE(book->FullName().empty());
  EXPECT_EQ(book->Sheet(1).GetRange("A2").Text(), "客厅");
  OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(dir.File("房间负荷-zone.xltx"), error));
  EXPECT_EQ(pkg.ContentType("xl/workbook.xml"),
            "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml");
  // Left to the user, the new one is named after its template; the opened one is unchanged.
  const std::vector<LeftDocument> left = SaveLeftDocuments(app, dir.Path());
  // Two workbooks are open, but the one that was saved as the template has no changes left to
  // save.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].path, dir.File("房间负荷-zone.xlsx")) << left[0].error;
  EXPECT_TRUE(std::filesystem::exists(dir.File("房间负荷-zone.xlsx")));
}

TEST(WorkbookFile, EveryXmlPartIsWellFormed) {
  if (!officetest::HaveProgram("xmllint"))
    GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
  TempFolder dir;
  EXPECT_EQ(officetest::LintPackage(MakeWorkbook(dir)), std::vector<std::string>());
}

TEST(WorkbookFile, DamagedWorkbooksGiveClearErrors) {
  TempFolder dir;
  const std::string good = MakeWorkbook(dir);
  OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(good, error));
  // Each variant starts from a fresh copy of the good package, so the damages don't add up. A null
  // pointer for the data removes the part instead of replacing it.
  auto variant = [&](const std::string& part, const std::string* data) {
    OoxmlPackage p = pkg;
    if (data)
      p.SetPart(part, *data);
    else
      p.RemovePart(part);
    std::string e;
    return p.ToBytes(e);
  };
  const std::string badXml = "<workbook><sheets>";
  // This one is well formed, so it gets past the XML parse and fails on its empty sheet list.
  const std::string noSheets = "<workbook xmlns=\"x\"><sheets/></workbook>";
  // The type "s" makes the value an index into the shared strings, and the workbook has far fewer
  // than 99 of them.
  const std::string badCell =
      "<worksheet xmlns=\"x\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>99</v></c></row>"
      "</sheetData></worksheet>";
  // Without a type the cell holds a number, which "abc" is not.
  const std::string badNumber =
      "<worksheet xmlns=\"x\"><sheetData><row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>"
      "</sheetData></worksheet>";
  // The reproducer of a crash: a part nested 200,000 deep overflowed the stack of the XML parse.
  std::string deepSheet = "<worksheet xmlns=\"x\"><sheetData>";
  // The rows are opened and not closed. The nesting limit of 2000 is reached long before the end
  // of the text, so the error names the depth and not a missing end tag.
  for (int i = 0; i < 200000; ++i)
    deepSheet += "<row>";
  const struct {
    const char* name;
    // A std::string and not a plain pointer, because the data may hold zero bytes: the legacy case
    // is 8 + 504 = 512 bytes long.
    std::string data;
    const char* expected;
  } cases[] = {
      {"text.xlsx", "plain text", "not an Office Open XML package"},
      {"legacy.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'),
       "legacy binary"},
      {"badxml.xlsx", variant("xl/workbook.xml", &badXml), "xl/workbook.xml：第"},
      {"nosheets.xlsx", variant("xl/workbook.xml", &noSheets), "without sheets"},
      {"nopart.xlsx", variant("xl/worksheets/sheet1.xml", nullptr), "missing part"},
      {"badcell.xlsx", variant("xl/worksheets/sheet1.xml", &badCell), "no such shared string"},
      {"badnumber.xlsx", variant("xl/worksheets/sheet1.xml", &badNumber), "is not a number"},
      {"deep.xlsx", variant("xl/worksheets/sheet1.xml", &deepSheet),
       "xl/worksheets/sheet1.xml：第1行：元素嵌套超过2000层"},
  };
  ExcelApp app;
  for (const auto& c : cases) {
    const std::string file = dir.File(c.name);
    ASSERT_TRUE(WriteFileAtomic(file, c.data));
    try {
      app.OpenWorkbook(file);
      ADD_FAILURE() << c.name << " opened";
    } catch (const OfficeError& e) {
      const std::string what = e.what();
      // The message must name the file as well as the cause, so that a user with several files
      // knows which one failed.
      EXPECT_NE(what.find(c.name), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << c.name << ": " << what;
    }
  }
  // A failed open must not leave a half-read workbook in the program's list.
  EXPECT_EQ(app.WorkbookCount(), 0);
}

TEST(WorkbookFile, NotInstalledSwitchRefusesTheApplication) {
  // The switch is global to the process. The earlier value is taken before the change and put back
  // on leaving the test, so later tests see the state they expect.
  OnScopeExit restore([was = IsProgramInstalled(OfficeProgram::Excel)] { SetProgramInstalled(OfficeProgram::Excel, was); });
  SetProgramInstalled(OfficeProgram::Excel, false);
  EXPECT_EQ(ExcelApp::Create(), nullptr);
  SetProgramInstalled(OfficeProgram::Excel, true);
  EXPECT_NE(ExcelApp::Create(), nullptr);
}

// LibreOffice reads the workbook independently and computes its formulas.
TEST(WorkbookFile, LibreOfficeReadsTheWorkbookAndComputesItsFormulas) {
  VESK_NEED_SOFFICE("libreoffice-calc-nogui");
  TempFolder dir;
  const std::string path = MakeWorkbook(dir);
  TempFolder out, htmlOut;
  // The two conversions run at the same time, each with its own output folder. The captured path
  // and folder are declared before the future, so they outlive the thread even on an early return.
  auto html = std::async(std::launch::async, [&] {
    return officeoracle::SofficeConvert(path, "html:HTML (StarCalc)", htmlOut.Path(), "html");
  });
  const std::string csv = officeoracle::SofficeConvert(
      path, "csv:Text - txt - csv (StarCalc):44,34,76", out.Path(), "csv");
  const std::string page = officetest::ReadText(html.get());
  ASSERT_FALSE(csv.empty()) << "LibreOffice did not convert the workbook";
  // The merged note row and the grey header fill.
  EXPECT_NE(page.find("colspan=4"), std::string::npos) << page;
  // The text is lowered first because the hex digits may be written in either case.
  EXPECT_NE(AsciiLower(page).find("#e6e6e6"), std::string::npos);
  const std::string text = officetest::ReadText(csv);
  // The last column is computed from the formulas: 1785 / 25.5 = 70.00, 980.4 / 14 = 70.03 and 612
  // / 8.25 = 74.18. The merged note ends in three commas for the empty cells B6 to D6.
  for (const char* line : {"房间,面积,负荷,指标", "客厅,25.50,1785,70.00", "卧室,14.00,980.4,70.03",
                           "厨房,8.25,612,74.18", "合计说明：数据为示例,,,"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(OfficeLifetime, quitting_closes_books_and_documents_only_the_program_still_holds) {
  // The program holds the last reference: closing must not touch the object after the program has
  // let go of it (the sanitizer build catches a use after free here).
  ExcelApp excel;
  // The returned pointers are dropped at once, which leaves the program as the owner. With two
  // books, Quit must also carry on correctly after the first is gone.
  excel.AddWorkbook();
  excel.AddWorkbook();
  excel.Quit();
  EXPECT_EQ(excel.WorkbookCount(), 0);

  WordApp word;
  word.AddDocument();
  word.Quit(0);
  EXPECT_EQ(word.DocumentCount(), 0);
}

} // namespace WorkbookCases
