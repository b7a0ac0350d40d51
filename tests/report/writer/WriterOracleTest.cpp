// WriterOracleTest.cpp - a report written only through the writer, left to the user as a file and
// read back independently by LibreOffice: its text in order, and its tables, colours and merges.
#include "GridToWordFixture.h"
#include "WriterTestSupport.h"
#include "platform/office/OfficeOracle.h"

#include "writer/CGridToWord.h"
#include "writer/CWordWriter.h"

#include "office/WordDocument.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>

// The tests of this file and the names they take from their suite's namespace.
namespace WriterOracleCases {

using namespace writertest;

namespace {

class WriterOracle : public WriterTest {};

// The report: the template's two bookmarks filled (one of them twice) and a dated line, three
// heading levels (the second keeps its outline number), red text, a table with a two-row merged
// header resized by a row, a 4 x 4 table merged last record first, a BMP picture, a section break,
// and a dialog's grid written through the grid sink.
void WriteReport(CWordWriter& w, const TempFolder& dir) {
  w.App()->SetClock([] { return office::CivilDate{2024, 3, 5}; });
  w.SetBookmarkText("项目名称", "初稿");
  w.SetBookmarkText("项目名称", "绿洲花园3号楼");
  w.InsertDateAtBookmark("日期", "yyyy'年'M'月'd'日'");

  w.AppendHeading("建筑概况", 1);
  w.TypeText("外窗传热系数不满足要求。\n", true);
  w.AppendHeading("围护结构", 2, true);
  w.AppendHeading("外墙传热系数", 3);

  // A two-row header, merged where the second row is empty, with a spanning cell added between the
  // records the writer made, so that the last-first order keeps every address valid.
  w.GoToEnd();
  CWordTable k = w.AddTableWithMergedHeader(5, 4, {80, 90, 90, 110}, {"部位", "传热系数", "", "结论"},
                                            {"", "设计值", "限值", ""}, 1);
  k.InsertMergeCell(1, 2, 1, 3, 1);
  k.SetCellText(3, 1, "外墙");
  k.SetCellDouble(3, 2, 0.82, 2);
  k.SetCellDouble(3, 3, 1.0, 2);
  k.SetCellText(3, 4, "满足");
  k.SetCellText(4, 1, "外窗");
  k.SetCellDouble(4, 2, 3.10, 2, true);
  k.SetCellDouble(4, 3, 2.8, 2);
  k.SetCellText(4, 4, "不满足", true);
  k.SetCellText(5, 1, "合计行");
  EXPECT_EQ(k.ResizeRows(6, 0, 1), -1); // a row above the closing row
  k.SetCellText(5, 1, "屋面");
  k.SetCellDouble(5, 2, 0.45, 2, false, true);
  k.SetCellDouble(5, 3, 0.70, 2, false, true);
  k.SetCellText(5, 4, "满足");
  k.ApplyMerges();

  w.GoToStoryEnd();
  w.TypeText("\n合并表：\n");
  CWordTable m = w.AddTable(4, 4, std::vector<double>{60, 60, 60, 60}.data(), 1);
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c)
      m.SetCellText(r, c, std::string("格") + static_cast<char>('A' + c - 1) + std::to_string(r));
  m.AddMergeCell(1, 1, 1, 2); // recorded first, applied last
  m.AddMergeCell(1, 3, 1, 4);
  m.AddMergeCell(3, 3, 4, 4);
  m.ApplyMerges();

  w.GoToStoryEnd();
  w.TypeText("\n模型图：");
  WriteFileAtomic(dir.File("模型.bmp"), MakeBmp(64, 32, 0x2060C0));
  w.InsertPicture(dir.File("模型.bmp"));
  w.GoToStoryEnd();
  w.NewParagraph();
  w.GoToStoryEnd();
  w.InsertSectionBreak();
  w.AppendHeading("房间负荷", 1);
  w.GoToEnd();
  RoomGrid grid;
  LoadColors colors;
  CWordTable g = w.InsertTable(grid.grid.GetRowCount() + 1, grid.grid.GetColumnCount(), 1);
  CGridToWord exporter(g, 0, 0);
  EXPECT_TRUE(exporter.GetFrom(&grid.grid, &colors));
  exporter.AddMergeCell(1, 3, 1, 4);
  exporter.FinishMergeCells();
  w.GoToStoryEnd();
  w.TypeText("报告完。");
}

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++n;
  return n;
}

// Positions of each needle in `text`, in order; fails at the first one missing or out of order.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& needles) {
  size_t at = 0;
  for (const std::string& n : needles) {
    const size_t found = text.find(n, at);
    ASSERT_NE(found, std::string::npos) << "\"" << n << "\" missing after position " << at << " in:\n" << text;
    at = found + n.size();
  }
}

} // namespace

TEST_F(WriterOracle, libreoffice_reads_the_report_left_to_the_user) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder dir;
  const std::string tmpl = MakeReportTemplate(dir);
  TempFolder project;
  {
    CWordWriter w;
    ASSERT_TRUE(w.Open(tmpl));
    WriteReport(w, dir);
    w.SetDefaultFilePath(project.Path());
    w.SetVisible(true);
  }
  AdsOutCapture out;
  const auto left = office::LeaveDocumentsToUser();
  ASSERT_EQ(left.size(), 1u);
  const std::string report = project.File("节能报告.docx");
  ASSERT_EQ(left[0].path, report) << left[0].error;
  EXPECT_EQ(out.Text(), "\n已保存文档 " + report);

  TempFolder txtDir, htmlDir;
  auto txt = std::async(std::launch::async, [&] {
    return officeoracle::SofficeConvert(report, "txt:Text (encoded):UTF8", txtDir.Path(), "txt");
  });
  auto html = std::async(std::launch::async, [&] {
    return officeoracle::SofficeConvert(report, "html:HTML (StarWriter)", htmlDir.Path(), "html");
  });
  const std::string txtFile = txt.get(), htmlFile = html.get();
  if (const char* keep = std::getenv("VESK_OFFICE_SAMPLE_DIR")) {
    for (const std::string& f : {report, txtFile, htmlFile})
      if (!f.empty())
        std::filesystem::copy_file(f, std::string(keep) + "/" + std::filesystem::path(f).filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_FALSE(txtFile.empty()) << "LibreOffice did not convert the report to text";
  ASSERT_FALSE(htmlFile.empty()) << "LibreOffice did not convert the report to HTML";

  // Every text in order, the bookmark written twice with its second text, the date of the clock.
  const std::string text = officetest::ReadText(txtFile);
  ExpectInOrder(text, {"建筑节能计算报告书", "项目名称：绿洲花园3号楼", "日期：2024年3月5日", "建筑概况",
                       "外窗传热系数不满足要求。", "1.1 围护结构", "外墙传热系数", "部位", "传热系数", "结论",
                       "设计值", "限值", "外墙", "0.82", "1.00", "满足", "外窗", "3.10", "2.80", "不满足",
                       "屋面", "0.45", "0.7", "满足", "合计行", "合并表：", "格A1", "格C1", "格A2", "格D4",
                       "模型图：", "房间负荷", "房间", "面积(m²)", "负荷(W)", "备注", "○一层", "├ 客厅",
                       "1785", "└ 卧室", "屋面", "3600", "报告完。"});
  EXPECT_EQ(text.find("初稿"), std::string::npos);
  // Headings that lost their number carry none; the one that kept it reads "1.1".
  EXPECT_EQ(text.find("1 建筑概况"), std::string::npos) << text;
  EXPECT_EQ(text.find("1.1.1 外墙传热系数"), std::string::npos) << text;

  const std::string page = AsciiLower(officetest::ReadText(htmlFile));
  // The merges: row spans of the two header cells over both header rows and of the 2 x 2 block;
  // column spans of the header's "传热系数", the first row of the 4 x 4 table (two), the block and
  // the grid's merged header cells.
  EXPECT_EQ(Count(page, "rowspan=\"2\""), 3);
  EXPECT_EQ(Count(page, "colspan=\"2\""), 5);
  EXPECT_EQ(Count(page, "colspan=\"3\""), 0);
  // Header cells light grey (three in the first header row, two in the second), the grid's header
  // cells the walk's grey, the high loads light yellow.
  EXPECT_EQ(Count(page, "bgcolor=\"#e6e6e6\""), 5);
  EXPECT_EQ(Count(page, "bgcolor=\"#dedede\""), 3);
  EXPECT_EQ(Count(page, "bgcolor=\"#ffffcc\""), 2);
  // Red runs are red, and only they.
  for (const char* red : {"外窗传热系数不满足要求。", "3.10", "不满足", "1785", "3600"})
    EXPECT_NE(page.find(std::string("<font color=\"#ff0000\">") + red + "<"), std::string::npos) << red;
  EXPECT_EQ(Count(page, "color=\"#ff0000\""), 5);
  EXPECT_NE(page.find("<img"), std::string::npos);
}

} // namespace WriterOracleCases
