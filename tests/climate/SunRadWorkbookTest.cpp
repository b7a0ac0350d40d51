// SunRadWorkbookTest.cpp - rebuilding "SunRad.ini" from the three source workbooks: the sheet and
// cell layout, computed totals and averages, and failed imports that change nothing.
#include "CSunRadDataSet_WeaData.h"
#include "ClimateTestUtil.h"
#include "SunRadWorkbook.h"

#include "CExcelApp.h"

#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include "base/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using SunRadWorkbookSub = CSRSubTable_WeaData;

// A distinct value for every cell: data set, latitude index, grade, orientation column, hour 6-18.
double SunRadWorkbookCell(int set, int lat, int grade, int column, int hour) {
  return 1000.0 * set + 100.0 * lat + 10.0 * grade + column + 0.01 * hour;
}

// Writes the three workbooks into the installation's sys folder, laid out as the import expects:
// sheet per latitude, grade g and column j in spreadsheet column 6g - 3 + j, hours in rows 3 to
// 15, total in 16, average in 17. Grade 2 leaves its totals and averages empty (to be computed);
// grade 3 holds its averages as number texts. `edit` may change a workbook before it is saved.
void WriteWorkbooks(const TempInstallation& inst,
                    void (*edit)(int set, office::Workbook& book) = nullptr) {
  office::ExcelApp app;
  for (int d = 0; d < 3; ++d) {
    auto book = app.AddWorkbook();
    while (book->SheetCount() < 7)
      book->AddSheet();
    for (int l = 0; l < 7; ++l) {
      office::Worksheet& ws = book->Sheet(l + 1);
      for (int g = 1; g <= 6; ++g)
        for (int c = 0; c < 6; ++c) {
          const int col = 6 * g - 3 + c;
          for (int h = 6; h <= 18; ++h)
            ws.Cells(h - 3, col).SetNumber(SunRadWorkbookCell(d, l, g, c, h));
          if (g == 2)
            continue;
          ws.Cells(16, col).SetNumber(500.0 + c);
          if (g == 3)
            ws.Cells(17, col).SetValue(office::CellValue{office::CellValue::Text, 0, " 2" + std::to_string(c) + ".5"});
          else
            ws.Cells(17, col).SetNumber(20.0 + c);
        }
    }
    if (edit)
      edit(d, *book);
    // The legacy names find the package of the same name.
    const std::string name = SunRadWorkbookName(d);
    book->SaveAs(inst.SysPath(name.substr(0, name.size() - 4) + ".xlsx"));
  }
}

class SunRadWorkbook : public ::testing::Test {
protected:
  void SetUp() override {
    office::SetProgramInstalled(office::OfficeProgram::Excel, true);
    ASSERT_EQ(app.Initialize(), 1);
    app.SetDisplay(false);
  }
  void TearDown() override { CExcelApp::QuitAllRunning(); }

  TempInstallation inst;
  CExcelApp app;
};

} // namespace

TEST_F(SunRadWorkbook, RebuildsTheIniFileFromTheThreeWorkbooks) {
  WriteWorkbooks(inst);
  std::string error;
  ASSERT_TRUE(RebuildSunRadIni(app, &error)) << error;
  EXPECT_EQ(app.App()->WorkbookCount(), 0); // every workbook closed again

  std::string text;
  ASSERT_TRUE(ReadFileBytes(inst.SysPath("SunRad.ini"), text));
  const std::vector<std::string> lines = Split(text, "\n", false);
  ASSERT_EQ(lines.size(), 126u * 7u);
  EXPECT_EQ(lines[0], "[Tol-20-1]");
  EXPECT_EQ(lines[1], "S=10.06,10.07,10.08,10.09,10.1,10.11,10.12,10.13,10.14,10.15,10.16,10.17,10.18,500,20");

  // The file keeps six significant digits ("%g"): one relative tolerance for every value.
  const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-5 * std::abs(b); };
  CSunRadDataSet_WeaData back;
  ASSERT_TRUE(back.Open());
  for (int d = 0; d < 3; ++d)
    for (int l = 0; l < 7; ++l)
      for (int g = 1; g <= 6; ++g)
        for (int c = 0; c < 6; ++c) {
          const SunRadWorkbookSub& sub = back.GetData(d).GetTable(l).GetSubTable(g);
          const int o = SunRadWorkbookSub::kOwnOrients[c];
          for (int h = 6; h <= 18; h += 6)
            ASSERT_PRED2(near, sub.GetData(o, h), SunRadWorkbookCell(d, l, g, c, h)) << d << " " << l << " " << g << " " << c;
          double tol = 0.0;
          for (int h = 6; h <= 18; ++h)
            tol += SunRadWorkbookCell(d, l, g, c, h);
          // Grade 2's empty totals and averages are computed from the hours.
          ASSERT_PRED2(near, sub.GetTolData(o), g == 2 ? tol : 500.0 + c);
          // Grade 3's averages are number texts (" 20.5"), converted as the program converts them.
          ASSERT_PRED2(near, sub.GetAvgData(o), g == 2 ? tol / 24.0 : g == 3 ? 20.5 + c : 20.0 + c);
        }
}

TEST_F(SunRadWorkbook, CellThatHoldsNoNumberEndsTheImportAndChangesNothing) {
  WriteWorkbooks(inst, [](int set, office::Workbook& book) {
    if (set == 1)
      book.Sheet(4).Cells(9, 15).SetValue(office::CellValue{office::CellValue::Text, 0, "n/a"});
  });
  ASSERT_TRUE(inst.WriteSys("SunRad.ini", "[kept]\n"));
  std::string error;
  EXPECT_FALSE(RebuildSunRadIni(app, &error));
  EXPECT_NE(error.find("O9"), std::string::npos) << error;
  EXPECT_NE(error.find("n/a"), std::string::npos) << error;
  EXPECT_EQ(app.App()->WorkbookCount(), 0);
  std::string text;
  ASSERT_TRUE(ReadFileBytes(inst.SysPath("SunRad.ini"), text));
  EXPECT_EQ(text, "[kept]\n");

  CSunRadDataSet_WeaData set;
  set.GetData(0).GetTable(0).GetSubTable(1).SetData(SunRadWorkbookSub::S, 12, 777.0);
  EXPECT_FALSE(LoadSunRadWorkbooks(set, app));
  EXPECT_DOUBLE_EQ(set.GetData(0).GetTable(0).GetSubTable(1).GetData(SunRadWorkbookSub::S, 12), 777.0);
}

// A figure beyond any radiation ends the import naming its cell: hours of 1e308 with the total left
// to compute summed to an infinite total that was taken.
TEST_F(SunRadWorkbook, FigureBeyondAnyRadiationEndsTheImportAndChangesNothing) {
  WriteWorkbooks(inst, [](int set, office::Workbook& book) {
    if (set == 0)
      for (int h = 6; h <= 18; ++h)
        book.Sheet(2).Cells(h - 3, 9).SetNumber(1e308); // grade 2 (its totals computed), column C + 6
  });
  ASSERT_TRUE(inst.WriteSys("SunRad.ini", "[kept]\n"));
  std::string error;
  EXPECT_FALSE(RebuildSunRadIni(app, &error));
  EXPECT_NE(error.find("I3: 1e+308 is beyond any radiation"), std::string::npos) << error;
  std::string text;
  ASSERT_TRUE(ReadFileBytes(inst.SysPath("SunRad.ini"), text));
  EXPECT_EQ(text, "[kept]\n");
}

TEST_F(SunRadWorkbook, MissingWorkbookOrProgramFailsWithTheReason) {
  std::string error;
  EXPECT_FALSE(RebuildSunRadIni(app, &error));
  EXPECT_NE(error.find("SummerSunRad.xls"), std::string::npos) << error;
  EXPECT_FALSE(FileExists(inst.SysPath("SunRad.ini")));

  WriteWorkbooks(inst);
  CExcelApp notRunning;
  EXPECT_FALSE(RebuildSunRadIni(notRunning, &error));
  EXPECT_FALSE(FileExists(inst.SysPath("SunRad.ini")));
}

// Grade 1 starts in column C and grade 6 ends in column AL.
TEST(SunRadWorkbookLayout, GradeColumnsRunFromCToAL) {
  EXPECT_EQ(CExcelSheet::CellAddress(3, SunRadSheetColumn(1, 0)), "C3");
  EXPECT_EQ(CExcelSheet::CellAddress(17, SunRadSheetColumn(6, 0)), "AG17");
  EXPECT_EQ(CExcelSheet::CellAddress(17, SunRadSheetColumn(6, 5)), "AL17");
}
