// TemplateSourcesTest.cpp - the templates and pictures made from the readable sources of data/sys/src
// (the Guangdong books, the label-mode templates, the trade-off parts, the report pictures and tool
// bar bitmaps): the committed files are what the generator makes of them, LibreOffice opens every
// document and workbook, and the template tables the report's sections fill have the bookmarks and
// the sizes those sections resize from.
#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"

#include "office/OoxmlPackage.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordTable.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using officetest::TempFolder;

namespace {

const char* const kSources[] = {"GuangdongTemplates.txt", "LabelTemplates.txt", "TradeOffTemplates.txt", "ReportPictures.txt"};

std::string SourceData() { return std::string(VESK_SOURCE_DIR) + "/data"; }

// Runs the generator on a source into `out`; the files it wrote, relative to `out`.
std::vector<std::string> Generate(const std::string& source, const TempFolder& out) {
  std::string log;
  const int status = officetest::RunCommand(std::string("'") + REPORT_TEMPLATE_GEN + "' '" + SourceData() + "/sys/src/" +
                                                source + "' '" + out.Path() + "' 2>&1",
                                            &log);
  EXPECT_EQ(status, 0) << log;
  std::vector<std::string> files;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(out.Path() + "/", 0) == 0)
      files.push_back(line.substr(out.Path().size() + 1));
  return files;
}

bool IsPackage(const std::string& path) {
  const std::string ext = fs::path(path).extension().string();
  return ext == ".docx" || ext == ".dotx" || ext == ".xlsx" || ext == ".xltx";
}

// The template table of a section: the bookmark over it and the rows and columns it starts with.
struct STableShape {
  const char* bookmark;
  int rows, columns;
};

} // namespace

TEST(TemplateSources, committed_files_equal_the_generator_output) {
  for (const char* source : kSources) {
    SCOPED_TRACE(source);
    TempFolder out;
    const std::vector<std::string> files = Generate(source, out);
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) {
      SCOPED_TRACE(file);
      const std::string committed = SourceData() + "/" + file;
      ASSERT_TRUE(fs::exists(committed)) << "not committed: regenerate (data/sys/README.txt)";
      if (IsPackage(file)) {
        office::OoxmlPackage made, shipped;
        std::string error;
        ASSERT_TRUE(made.Load(out.File(file), error)) << error;
        ASSERT_TRUE(shipped.Load(committed, error)) << error;
        EXPECT_EQ(made.PartNames(), shipped.PartNames());
        for (const std::string& part : made.PartNames()) {
          const std::string* a = made.Part(part);
          const std::string* b = shipped.Part(part);
          ASSERT_TRUE(a && b) << part;
          EXPECT_EQ(*a, *b) << part << " differs: regenerate (data/sys/README.txt)";
        }
      } else {
        std::string made, shipped;
        ASSERT_TRUE(ReadFileBytes(out.File(file), made));
        ASSERT_TRUE(ReadFileBytes(committed, shipped));
        EXPECT_EQ(made, shipped) << "differs: regenerate (data/sys/README.txt)";
      }
    }
  }
}

TEST(TemplateSources, libreoffice_opens_every_document_and_workbook) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder out, conv;
  std::vector<std::string> documents, workbooks;
  for (const char* source : kSources)
    for (const std::string& file : Generate(source, out)) {
      const std::string ext = fs::path(file).extension().string();
      if (ext == ".docx" || ext == ".dotx")
        documents.push_back(SourceData() + "/" + file);
      else if (ext == ".xlsx" || ext == ".xltx")
        workbooks.push_back(SourceData() + "/" + file);
    }
  ASSERT_GE(documents.size(), 40u);
  ASSERT_EQ(workbooks.size(), 3u);
  // One conversion run for all (a first start of LibreOffice takes a few seconds).
  auto convert = [&](const std::vector<std::string>& files, const char* target, const char* ext) {
    std::string args;
    for (const std::string& f : files)
      args += " '" + f + "'";
    std::string log;
    officetest::RunCommand("HOME='" + conv.Path() + "' timeout -k 10 300 soffice -env:UserInstallation=file://" +
                               conv.Path() + "/profile --headless --norestore --nologo --convert-to '" + target +
                               "' --outdir '" + conv.Path() + "'" + args + " 2>&1",
                           &log);
    for (const std::string& f : files)
      EXPECT_TRUE(fs::exists(conv.File(fs::path(f).stem().string() + ext))) << f << "\n" << log;
  };
  convert(documents, "txt:Text", ".txt");
  convert(workbooks, "csv:Text - txt - csv (StarCalc):44,34,76", ".csv");
  // A document's own words come back: the Guangdong book's chapters, a Yunnan part's rows.
  EXPECT_NE(officetest::ReadText(conv.File("广东-公共建筑节能计算书.txt")).find("四、外窗"), std::string::npos);
  EXPECT_NE(officetest::ReadText(conv.File("云南省(DBJ 53_T-39-2011)(全能耗)-动力-计算结果.txt")).find("动力节能率"),
            std::string::npos);
  EXPECT_NE(officetest::ReadText(conv.File("云南省(DBJ 53_T-39-2011)(全能耗)-计算结果.csv")).find("全年总能耗（kWh）"),
            std::string::npos);
}

// The Guangdong books: each table the sections fill lies inside its bookmark with the rows and columns
// its section counts on (a header, the rows it resizes, the rows it writes below them); the position
// bookmarks the sections write at.
TEST(TemplateSources, the_guangdong_books_hold_the_tables_and_places_their_sections_fill) {
  const STableShape common[] = {
      {"窗墙面积比计算表", 9, 5}, {"外窗表", 5, 7},        {"外门阳台门构造表", 3, 6}, {"天窗表", 10, 5},
      {"隔热验算表", 5, 9},       {"结论表", 3, 3},
  };
  struct SBook {
    const char* file;
    std::vector<STableShape> tables;
    std::vector<const char*> places;
  };
  const SBook books[] = {
      {"广东-居住建筑节能计算书.dotx",
       {{"外窗构造表", 3, 5}, {"外遮阳构造表", 4, 8}, {"平均遮阳系数表_东向", 3, 11}, {"平均遮阳系数表_平均", 8, 4},
        {"外窗可开启面积表", 3, 10}, {"外窗气密性表", 3, 3}},
       {"最不利气密性等级9层", "外窗气密性9层结论", "最不利气密性等级10层", "外窗气密性10层结论", "对比评定法结论",
        "采暖空调耗电指数", "参照建筑采暖空调耗电指数"}},
      {"广东-公共建筑节能计算书.dotx",
       {{"外窗构造表", 3, 7}, {"外遮阳构造表", 4, 9}, {"平均遮阳系数表_北向", 3, 11}, {"总体热工性能表", 5, 5},
        {"外窗可开启面积表", 5, 10}, {"外窗气密性表", 5, 3}},
       {"挑空楼板构造表位置", "综合权衡标准依据", "综合权衡标准要求", "综合权衡结论", "耗冷耗热量", "参照建筑耗冷耗热量"}},
  };
  office::WordApp app;
  for (const SBook& book : books) {
    SCOPED_TRACE(book.file);
    auto doc = app.OpenDocument(SourceData() + "/sys/STD/" + book.file);
    std::vector<STableShape> tables(std::begin(common), std::end(common));
    tables.insert(tables.end(), book.tables.begin(), book.tables.end());
    for (const STableShape& t : tables) {
      SCOPED_TRACE(t.bookmark);
      ASSERT_TRUE(doc->BookmarkExists(t.bookmark));
      const std::vector<office::Table> inside = doc->BookmarkRange(t.bookmark).Tables();
      ASSERT_EQ(inside.size(), 1u);
      EXPECT_EQ(inside[0].RowCount(), t.rows);
      EXPECT_EQ(inside[0].ColumnCount(), t.columns);
    }
    std::vector<const char*> places = {"项目名称", "报告日期", "二维码", "目录", "建筑模型", "屋顶构造表位置",
                                       "外墙构造表位置", "凸窗板构造表位置", "外窗表说明", "外窗可开启面积表说明",
                                       "东向平均遮阳系数表说明", "北向平均遮阳系数表说明", "综合评价表位置",
                                       "综合评价表标题", "结论表标题序", "体形系数", "建筑体积"};
    places.insert(places.end(), book.places.begin(), book.places.end());
    for (const char* name : places)
      EXPECT_TRUE(doc->BookmarkExists(name)) << name;
    EXPECT_EQ(doc->BookmarkRange("结论表标题序").Text(), "六");
  }
}

// The label-mode books hold what the report fills; the composition tables the rows the report deletes
// by their bookmarks.
TEST(TemplateSources, label_books_and_trade_off_parts_hold_their_bookmarks) {
  office::WordApp app;
  for (const char* file : {"建筑能效计算报告书.dotx", "建筑围护结构节能率报告书.dotx", "建筑空调系统节能率报告书.dotx"}) {
    SCOPED_TRACE(file);
    auto doc = app.OpenDocument(SourceData() + "/sys/STE/" + file);
    for (const char* name : {"项目名称", "二维码", "目录", "计算依据", "围护结构概况", "设计建筑别名1", "参照建筑别名1"})
      EXPECT_TRUE(doc->BookmarkExists(name)) << name;
  }
  auto composition = app.OpenDocument(SourceData() + "/sys/STD/公建能耗组成表.dotx");
  for (const char* name : {"MiscEquipmt_Design", "VentFans_Design", "Total_Design", "Total_Ref"})
    EXPECT_TRUE(composition->BookmarkExists(name)) << name;
  auto plus = app.OpenDocument(SourceData() + "/sys/STD/公建附加能耗组成表.dotx");
  for (const char* name : {"照明能耗Design", "动力能耗Design", "生活热水能耗Design", "设备能耗Design"})
    EXPECT_TRUE(plus->BookmarkExists(name)) << name;
}

// The generator's picture and slide kinds: a slide is written as its records, a picture in the size
// given; a damaged record or a missing size stops the run naming the line of the source.
TEST(TemplateSources, pictures_and_slides_are_written_and_a_bad_record_names_its_source_line) {
  struct SCase {
    const char* source;
    int status;
    const char* message;
  };
  const SCase cases[] = {
      {"FILE s/a.sld SLIDE\nSLIDE 10 5\nCOLOR 255 0 0\nFILL 0 0 5 0 5 5\n", 0, "s/a.sld"},
      {"FILE p/a.bmp PICTURE\nPIXELS 20 10\nBACKGROUND 192 192 192\nSLIDE 10 5\nLINE 0 2.5 10 2.5\n", 0, "p/a.bmp"},
      {"# a comment\nFILE s/b.sld SLIDE\nSLIDE 10 5\n\nLINE 0 0\n", 1, "s/b.sld: source line 5: LINE 至少要2个点"},
      {"FILE p/b.png PICTURE\nSLIDE 10 5\n", 1, "p/b.png: PIXELS <w> <h> missing"},
      {"FILE p/c.png PICTURE\nPIXELS 0 4\n", 1, ":2: PIXELS <w> <h> expected"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.source);
    TempFolder dir;
    ASSERT_TRUE(WriteFileAtomic(dir.File("src.txt"), c.source));
    std::string log;
    const int status = officetest::RunCommand(std::string("'") + REPORT_TEMPLATE_GEN + "' '" + dir.File("src.txt") + "' '" +
                                                  dir.Path() + "' 2>&1",
                                              &log);
    EXPECT_EQ(status, c.status) << log;
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
  }
  // What the good ones wrote: the slide reads back, the bitmap has its size and background.
  TempFolder dir;
  ASSERT_TRUE(WriteFileAtomic(dir.File("src.txt"), cases[0].source + std::string(cases[1].source)));
  ASSERT_EQ(officetest::RunCommand(std::string("'") + REPORT_TEMPLATE_GEN + "' '" + dir.File("src.txt") + "' '" +
                                   dir.Path() + "'"),
            0);
  std::string slide;
  ASSERT_TRUE(ReadFileBytes(dir.File("s/a.sld"), slide));
  EXPECT_EQ(slide, "SLIDE 10 5\nCOLOR 255 0 0\nFILL 0 0 5 0 5 5\n");
  std::string bmp;
  ASSERT_TRUE(ReadFileBytes(dir.File("p/a.bmp"), bmp));
  ASSERT_GT(bmp.size(), 58u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<unsigned char>(bmp[18]), 20u);
  EXPECT_EQ(static_cast<unsigned char>(bmp[22]), 10u);
  // Rows are stored bottom-up, 60 bytes each (20 pixels of blue, green, red): the line at mid height
  // (pixel row 5 from the top, the fifth stored row) is black from its first pixel, the bottom row
  // is background grey.
  EXPECT_EQ(bmp.substr(54 + 4 * 60, 3), std::string(3, '\0'));
  EXPECT_EQ(bmp.substr(54, 3), std::string(3, static_cast<char>(192)));
}
