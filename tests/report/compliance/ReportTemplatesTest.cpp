// ReportTemplatesTest.cpp - the committed report templates are what their generator makes from the
// readable source, part by part, and LibreOffice opens each of them.
#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"
#include "report/writer/WriterTestSupport.h"

#include "office/OoxmlPackage.h"
#include "office/SheetRange.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <string>

using writertest::TempFolder;

namespace {

// The two documents that libreoffice_opens_each_file converts to plain text. Both names are
// repeated in kGenerated, which drives the comparison with the generator's output, so a name added
// only here is opened but not compared.
const char* const kFiles[] = {"sys/STD/建筑节能计算报告.dotx", "sys/ReportRef.docx"};
// Every file the generator writes: the documents above and the spreadsheet template.
const char* const kGenerated[] = {"sys/STD/建筑节能计算报告.dotx", "sys/ReportRef.docx", "sys/STD/耗电指数.xltx",
                                  "sys/STD/房间类型参数表.dotx", "sys/STE/民用建筑能效测评报告-住宅.dotx",
                                  "sys/STE/民用建筑能效测评报告-公建.dotx",
                                  "sys/STD/围护结构内表面最高温度计算书.dotx", "sys/STD/结露检查计算书.docx",
                                  "sys/STD/建筑节能审查表.dotx", "sys/STD/建筑节能审查汇总表.xltx",
                                  "sys/STD/严寒和寒冷区居建2018审查表.dotx",
                                  "sys/STD/贵州居建2005计算书.dotx", "sys/STD/江苏居建2008计算书.dotx",
                                  "sys/STD/江苏居建2001计算书.dotx", "sys/STE/建筑能效测评汇总表.dotx"};

} // namespace

// Runs the generator into a temporary folder and holds its output against the committed copies
// under data/. Office files are compared by part names and part contents, so a difference that
// lies only in the zip container, such as an entry time, does not count. The text index, the
// drawing form and the alias files are compared whole.
TEST(ReportTemplates, committed_files_equal_the_generator_output) {
  TempFolder out;
  std::string log;
  int status = 0;
  // The && chain starts the generator only once both output folders exist. It gets two arguments,
  // the readable source and the output root, and 2>&1 puts its error messages into the log that
  // the next assertion prints. Single quotes keep paths with spaces in one piece.
  log = RunCommand("mkdir -p '" + out.File("sys/STD") + "' '" + out.File("sys/STE") + (std::string("' && '") + REPORT_TEMPLATE_GEN + "' '" + VESK_SOURCE_DIR + "/data/sys/src/ReportTemplates.txt' '") + out.Path() + "' 2>&1",
                   status);
  // Everything below reads the generator's output, so a failed run ends the test here instead of
  // as a series of load errors.
  ASSERT_EQ(status, 0) << log;
  for (const char* file : kGenerated) {
    office::OoxmlPackage made, committed;
    std::string error;
    ASSERT_TRUE(made.Load(out.File(file), error)) << error;
    ASSERT_TRUE(committed.Load(std::string((std::string(VESK_SOURCE_DIR) + "/data/")) + file, error)) << file << ": " << error;
    // The loop below walks only the parts just made; a part present only in the committed file is
    // caught by this comparison of names alone.
    EXPECT_EQ(made.PartNames(), committed.PartNames()) << file;
    for (const std::string& part : made.PartNames()) {
      const std::string* a = made.Part(part);
      const std::string* b = committed.Part(part);
      // Both pointers are dereferenced next. A part missing from the committed file therefore ends
      // the whole test, while differing contents are only recorded and the loop goes on to list
      // the other differing parts.
      ASSERT_TRUE(a && b) << file << " " << part;
      EXPECT_EQ(*a, *b) << file << " " << part << " differs: regenerate (data/sys/README.txt)";
    }
  }
  // The bookmark index beside the inner-surface temperature book is a text file of the generator's.
  const char* const index = "sys/STD/围护结构内表面最高温度计算书.xml";
  EXPECT_EQ(officetest::ReadText(out.File(index)), officetest::ReadText(std::string((std::string(VESK_SOURCE_DIR) + "/data/")) + index))
      << index << " differs: regenerate (data/sys/README.txt)";
  // The drawing review form: the same bytes (the drawing file holds no time or random value).
  {
    const char* const form = "sys/STD/建筑节能审查图表.dwx";
    std::string made, committed;
    // Both reads are asserted because two failed reads could otherwise leave two empty strings
    // that compare equal.
    ASSERT_TRUE(ReadFileBytes(out.File(form), made)) << form;
    ASSERT_TRUE(ReadFileBytes(std::string((std::string(VESK_SOURCE_DIR) + "/data/")) + form, committed)) << form;
    EXPECT_EQ(made, committed) << form << " differs: regenerate (data/sys/README.txt)";
  }
  // The alias files of the review forms, in code page 936.
  for (const char* alias :
       {"sys/STD/建筑节能审查表.bk2k", "sys/STD/建筑节能审查汇总表.bk2k", "sys/STD/严寒和寒冷区居建2018审查表.bk2k"}) {
    std::string made, committed;
    ASSERT_TRUE(ReadFileBytes(out.File(alias), made)) << alias;
    ASSERT_TRUE(ReadFileBytes(std::string((std::string(VESK_SOURCE_DIR) + "/data/")) + alias, committed)) << alias;
    EXPECT_EQ(made, committed) << alias << " differs: regenerate (data/sys/README.txt)";
    // The committed bytes are converted to UTF-8 before the search. The pattern includes \r\n, so
    // the line ending is checked along with the alias pair.
    EXPECT_NE(Utf8FromCp936(committed).find("东向窗墙比,窗墙比-东向\r\n"), std::string::npos) << alias;
  }
}

// Opens the committed files directly, without running the generator, so it checks what is
// delivered even when the comparison above fails.
TEST(ReportTemplates, the_report_template_holds_the_bookmarks_the_report_fills) {
  office::WordApp app;
  auto doc = app.OpenDocument((std::string(VESK_SOURCE_DIR) + "/data/sys/STD/建筑节能计算报告.dotx"));
  for (const char* name : {"项目名称", "工程地点", "目录", "二维码", "计算依据", "地上建筑面积", "地上建筑层数",
                           "地上建筑高度", "气候分区", "北向角度", "建筑体积", "外表面积"})
    EXPECT_TRUE(doc->BookmarkExists(name)) << name;
  EXPECT_EQ(doc->BookmarkRange("项目名称").Text(), "－"); // unfilled
  // The provincial calculation book: its value bookmarks, and each table inside the span of its name.
  auto book = app.OpenDocument((std::string(VESK_SOURCE_DIR) + "/data/sys/STD/贵州居建2005计算书.dotx"));
  for (const char* name : {"ProjName", "Date", "Result_qH", "Eqn_qINF_V60", "Eqn_qR_qINF_V65", "Max_Sum_Q", "rou_roof",
                           "Table_Jcz_Lat"})
    EXPECT_TRUE(book->BookmarkExists(name)) << name;
  for (const char* name : {"Table_qRT", "Table_qRGC", "Table_qRGR", "Table_qR_Max", "Table_qHT", "Table_qRT_items",
                           "Table_Struc", "Table_tsa", "Table_tex", "Table_Jw", "Table_qRGC_items",
                           "Table_qRGR_items", "Table_qRGRS_items", "Table_qRGRZ_items", "Table_Jcs", "Table_Jcz"}) {
    ASSERT_TRUE(book->BookmarkExists(name)) << name;
    // Exactly one table: a span that encloses none, or that also takes in a neighbouring table,
    // fails.
    EXPECT_EQ(book->BookmarkRange(name).Tables().size(), 1u) << name;
  }
  auto ref = app.OpenDocument((std::string(VESK_SOURCE_DIR) + "/data/sys/ReportRef.docx"));
  ASSERT_TRUE(ref->BookmarkExists("线性传热计算方法"));
  EXPECT_NE(ref->BookmarkRange("线性传热计算方法").Text().find("Km = K + ΣψL / A"), std::string::npos);
}

TEST(ReportTemplates, libreoffice_opens_each_file) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder out;
  for (const char* file : kFiles) {
    // The result is tested only for being empty; the contents are read after the loop.
    const std::string text =
        officeoracle::SofficeConvert(std::string((std::string(VESK_SOURCE_DIR) + "/data/")) + file, "txt:Text", out.Path(), "txt");
    ASSERT_FALSE(text.empty()) << file;
  }
  // The converted file keeps the base name and takes the new extension, so 建筑节能计算报告.dotx is read
  // back as 建筑节能计算报告.txt. These two checks rely on both names being in kFiles.
  EXPECT_NE(officetest::ReadText(out.File("建筑节能计算报告.txt")).find("建筑节能计算报告书"), std::string::npos);
  EXPECT_NE(officetest::ReadText(out.File("ReportRef.txt")).find("线性传热"), std::string::npos);
}

// The spreadsheet template of the power-consumption index: three sheets, the labels beside the
// cells the engine fills, and LibreOffice reads it.
TEST(ReportTemplates, the_index_spreadsheet_template_has_its_labels) {
  office::Workbook book;
  book.Load((std::string(VESK_SOURCE_DIR) + "/data/sys/STD/耗电指数.xltx"));
  ASSERT_EQ(book.SheetCount(), 3);
  EXPECT_EQ(book.Sheet(1).Cells(3, 2).Text(), "东向外墙（重质）");
  EXPECT_EQ(book.Sheet(1).Cells(15, 2).Text(), "屋顶");
  EXPECT_EQ(book.Sheet(2).Cells(21, 2).Text(), "天窗");
  EXPECT_EQ(book.Sheet(2).Cells(15, 4).Text(), "") << "the engine's cells are empty";
  // The label checks above read the workbook through office::Workbook and need no LibreOffice, so
  // they stand before this requirement and run in any case.
  VESK_NEED_SOFFICE("libreoffice-calc-nogui");
  TempFolder out;
  // The returned string is the path of the converted file, which is read back below; empty means
  // there is no file to read.
  const std::string csv = officeoracle::SofficeConvert((std::string(VESK_SOURCE_DIR) + "/data/sys/STD/耗电指数.xltx"),
                                                       "csv:Text - txt - csv (StarCalc):44,34,76", out.Path(), "csv");
  ASSERT_FALSE(csv.empty());
  EXPECT_NE(officetest::ReadText(csv).find("空调年耗电指数ECFC"), std::string::npos) << officetest::ReadText(csv);
}
