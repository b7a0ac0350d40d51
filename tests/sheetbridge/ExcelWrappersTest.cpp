// ExcelWrappersTest.cpp - the spreadsheet wrappers: A1 addressing, named cells, the missing
// program, wrappers without a program, and the program's visibility.
#include "CExcelApp.h"

#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "office/OfficePrograms.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

using office::OfficeProgram;

namespace {

// Each test starts with the program installed and nothing running.
class ExcelWrappers : public ::testing::Test {
protected:
  void SetUp() override {
    office::SetProgramInstalled(OfficeProgram::Excel, true);
    CExcelApp::QuitAllRunning();
  }
  void TearDown() override {
    office::SetProgramInstalled(OfficeProgram::Excel, true);
    CExcelApp::QuitAllRunning();
  }
};

struct AddressCase {
  long row, col, rowOffset, colOffset;
  const char* address; // GetRange's address; "" when the program refuses it
};

} // namespace

// Cells and ranges by row and column, in A1 notation: the letters are bijective base 26, so the
// hazards are the carries at Z/AA, ZZ/AAA and the sheet's last column XFD.
TEST_F(ExcelWrappers, CellsAndRangesAreAddressedInA1Notation) {
  const AddressCase cases[] = {
      {1, 1, 0, 0, "$A$1"},
      {5, 28, 0, 0, "$AB$5"},
      {2, 1, 3, 4, "$A$2:$E$5"},
      {1, 26, 0, 1, "$Z$1:$AA$1"},
      {3, 702, 0, 0, "$ZZ$3"},
      {3, 703, 0, 0, "$AAA$3"},
      {1048576, 16384, 0, 0, "$XFD$1048576"},
      {1, 1, 0, 2, "$A$1:$C$1"}, // an offset of 0 keeps one row
      {0, 1, 0, 0, ""},
      {1, 0, 0, 0, ""},
      {1, 16385, 0, 0, ""},
      {1048576, 1, 1, 0, ""},
  };
  CExcelApp app;
  ASSERT_EQ(app.Initialize(), 1);
  CExcelSheet sheet = app.AddBook(nullptr).GetSheet(1);
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.address);
    if (*c.address) {
      EXPECT_EQ(sheet.GetRange(c.row, c.col, c.rowOffset, c.colOffset).GetAddress(), c.address);
      if (c.rowOffset == 0 && c.colOffset == 0) {
        EXPECT_EQ(sheet.GetCell(c.row, c.col).GetAddress(), c.address);
      }
    } else {
      EXPECT_THROW(sheet.GetRange(c.row, c.col, c.rowOffset, c.colOffset), office::OfficeError);
    }
  }
  EXPECT_EQ(CExcelSheet::CellAddress(5, 28), "AB5");
  EXPECT_EQ(CExcelSheet::CellAddress(1, 702), "ZZ1");
  EXPECT_EQ(CExcelSheet::CellAddress(1, 703), "AAA1");
}

// A cell write outside the sheet is reported and dropped; the caller runs on.
TEST_F(ExcelWrappers, CellWriteOutsideTheSheetIsReportedAndDropped) {
  CExcelApp app;
  ASSERT_EQ(app.Initialize(), 1);
  CExcelSheet sheet = app.AddBook(nullptr).GetSheet(1);
  MessageBoxRecorder boxes;
  sheet.SetCellValue(0, 1, "lost");
  sheet.SetCellValue(2, 3, "中文 0.5");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONERROR);
  EXPECT_EQ(sheet.GetCellValue(2, 3), "中文 0.5");
}

TEST_F(ExcelWrappers, NamedCellsAreFoundByExactNameInWorkbookOrder) {
  CExcelApp app;
  ASSERT_EQ(app.Initialize(), 1);
  CExcelBook book = app.AddBook(nullptr);
  book.Book()->AddName("Total", "=Sheet1!$B$2");
  book.Book()->AddName("Note", "=Sheet1!$C$3");
  book.Book()->AddName("Rate", "=Sheet2!$A$1");
  CExcelSheet s1 = book.GetSheet(1);

  EXPECT_TRUE(book.SetNamedCellValue("Note", std::string("说明")));
  EXPECT_EQ(s1.GetCellValue(3, 3), "说明");
  EXPECT_FALSE(book.SetNamedCellValue("TOTAL", std::string("x"))); // letter case matters
  EXPECT_FALSE(book.SetNamedCellValue("total", std::string("x")));
  EXPECT_EQ(s1.GetCellValue(2, 2), "");

  EXPECT_TRUE(book.SetNamedCellValue("Total", 0.5));
  EXPECT_EQ(s1.GetCellValue(2, 2), "0.5");
  EXPECT_TRUE(book.SetNamedCellValue("Rate", -3));
  EXPECT_EQ(book.GetSheet(2).GetCellValue(1, 1), "-3");

  double v = 7.0;
  EXPECT_TRUE(book.GetNamedCellValue("Total", v));
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_FALSE(book.GetNamedCellValue("Missing", v));
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_TRUE(book.GetNamedCellValue("Note", v)); // a text cell reads as 0
  EXPECT_DOUBLE_EQ(v, 0.0);

  std::vector<std::string> names{"kept"};
  book.GetNamedCellNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "Total", "Note", "Rate"}));
}

TEST_F(ExcelWrappers, ColouredNamedCellReportsABrokenNameAndGivesFalse) {
  CExcelApp app;
  ASSERT_EQ(app.Initialize(), 1);
  CExcelBook book = app.AddBook(nullptr);
  book.Book()->AddName("Title", "=Sheet1!$A$1");
  book.Book()->AddName("Gone", "=NoSuchSheet!$A$1");
  MessageBoxRecorder boxes;
  EXPECT_TRUE(book.SetNamedCellValue("Title", "标题", 0x0000FF));
  const office::SheetCell* cell = book.GetSheet(1).Sheet()->Find(1, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(book.Book()->StyleAt(cell->style).fontColor, 0x0000FFu);
  EXPECT_TRUE(boxes.Calls().empty());

  EXPECT_FALSE(book.SetNamedCellValue("Gone", "x", 0x0000FF));
  EXPECT_EQ(boxes.Calls().size(), 1u);
  // The plain form lets the automation error pass.
  EXPECT_THROW(book.SetNamedCellValue("Gone", std::string("x")), office::OfficeError);
}

// Without the program: the message once per attempt, with the error icon, and 0.
TEST_F(ExcelWrappers, MissingProgramShowsItsMessageAndFails) {
  office::SetProgramInstalled(OfficeProgram::Excel, false);
  MessageBoxRecorder boxes;
  CExcelApp a, b;
  EXPECT_EQ(a.Initialize(), 0);
  EXPECT_EQ(b.AttachToActive(), 0);
  ASSERT_EQ(boxes.Calls().size(), 2u);
  for (const MessageBoxCall& call : boxes.Calls()) {
    EXPECT_EQ(call.text, "请先安装OFFICE!");
    EXPECT_EQ(call.type & MB_ICONMASK, MB_ICONERROR);
  }
  EXPECT_EQ(a.App(), nullptr);
}

// Callers run on after a failed start: every member of an empty wrapper does nothing.
TEST_F(ExcelWrappers, WrappersWithoutAProgramDoNothing) {
  CExcelApp app;
  app.SetCalc(-4135);
  app.Quit();
  CExcelBook book = app.AddBook(nullptr);
  EXPECT_EQ(book.GetSheetCount(), 0);
  EXPECT_FALSE(book.SetNamedCellValue("x", std::string("y")));
  CExcelSheet sheet = book.GetSheet(1);
  sheet.SetCellValue(1, 1, "x");
  EXPECT_EQ(sheet.GetCellValue(1, 1), "");
  EXPECT_EQ(sheet.GetName(), "");
  CExcelRange range = sheet.GetRange(1, 1, 2, 2);
  range.SetGridLine();
  range.SetTextColor(0xFF);
  EXPECT_EQ(range.GetText(), "");
  EXPECT_EQ(app.GetBook(1).GetSheetCount(), 0);
}

TEST_F(ExcelWrappers, AttachFindsTheRunningProgramOrNone) {
  MessageBoxRecorder boxes;
  CExcelApp none;
  EXPECT_EQ(none.AttachToActive(), 0);
  EXPECT_TRUE(boxes.Calls().empty()); // silent when nothing runs
  office::ExcelApp* started = nullptr;
  {
    CExcelApp app;
    ASSERT_EQ(app.Initialize(), 1);
    started = app.App();
    app.SetCalc(-4135);
    app.AddBook(nullptr); // held by the program alone
  }
  CExcelApp attached;
  ASSERT_EQ(attached.AttachToActive(), 1);
  EXPECT_EQ(attached.App(), started);
  EXPECT_EQ(started->Calculation(), -4135);
  // Quitting closes the workbooks the program alone holds (a sanitizer build checks that none is
  // touched after it is freed).
  attached.Quit();
  EXPECT_EQ(started->WorkbookCount(), 0);
  CExcelApp after;
  EXPECT_EQ(after.AttachToActive(), 0); // a program that quit no longer runs
}

// The last wrapper to go leaves the program visible unless told not to; copies show too.
TEST_F(ExcelWrappers, DestroyingAWrapperShowsTheProgramUnlessDisplayIsOff) {
  CExcelApp app;
  ASSERT_EQ(app.Initialize(), 1);
  office::ExcelApp* program = app.App();
  {
    CExcelApp quiet(app);
    quiet.SetDisplay(false);
  }
  EXPECT_FALSE(program->Visible());
  {
    CExcelApp copy(app);
    copy.SetDisplay(false);
    CExcelApp shown(copy); // a copy's display flag is set again
    EXPECT_TRUE(shown.GetDisplay());
  }
  EXPECT_TRUE(program->Visible());
  program->SetVisible(false);
  CExcelApp assigned;
  assigned = app;
  assigned.SetDisplay(false);
  CExcelApp other;
  other = assigned; // assignment copies the flag
  EXPECT_FALSE(other.GetDisplay());
}
