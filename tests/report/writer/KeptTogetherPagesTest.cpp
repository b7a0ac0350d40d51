// KeptTogetherPagesTest.cpp - what the writer keeps together, as LibreOffice lays it over pages: a
// heading with its short text, and the rows under a merged cell, wherever a page happens to end.
//
// Each document holds one case per page position: a section (starting a page) of a given number of
// filler lines, then the thing kept together, so that across the cases it meets the page's foot at
// every line. The writer's own report template gives the headings and lines their sizes and spaces
// (headings spaced above and below, lines 1.5 high), as in the reports. LibreOffice converts the
// document to PDF and pdftotext -raw reads each page's text.
#include "WriterTestSupport.h"
#include "platform/office/OfficeOracle.h"

#include "writer/CWordWriter.h"

#include "office/WordDocument.h"

#include "base/StrFormat.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// The tests of this file and the names they take from their suite's namespace.
namespace KeptTogetherPagesCases {

using namespace writertest;

namespace {

// The report template the reports are written from: its heading and body styles.
std::string ReportTemplate() { return std::string(VESK_SOURCE_DIR) + "/data/sys/STD/建筑节能计算报告.dotx"; }

// The page's text without blanks and line ends.
std::string Squeeze(const std::string& text) {
  std::string out;
  for (char c : text)
    if (static_cast<unsigned char>(c) > 0x20)
      out += c;
  return out;
}

// The pages of the document's PDF, squeezed; empty when LibreOffice made none.
std::vector<std::string> PdfPages(const std::string& docx, const TempFolder& conv) {
  const std::string pdf = officeoracle::SofficeConvert(docx, "pdf", conv.Path(), "pdf");
  if (pdf.empty())
    return {};
  const std::string txt = conv.File("pages.txt");
  if (officetest::RunCommand("pdftotext -raw -enc UTF-8 '" + pdf + "' '" + txt + "'") != 0)
    return {};
  std::vector<std::string> pages;
  for (const std::string& page : Split(officetest::ReadText(txt), "\f"))
    pages.push_back(Squeeze(page));
  return pages;
}

// The pages (0-based) a mark is printed on.
std::set<size_t> PagesOf(const std::vector<std::string>& pages, const std::string& mark) {
  std::set<size_t> on;
  for (size_t q = 0; q < pages.size(); ++q)
    if (pages[q].find(mark) != std::string::npos)
      on.insert(q);
  return on;
}

// A case starts a page: a heading spaced as the report's, an empty line and `lines` filler lines.
void StartCase(CWordWriter& w, int n, int lines) {
  w.GoToStoryEnd();
  w.InsertSectionBreak();
  w.AppendHeading(StrFormat("前节%02d", n), 1);
  w.TypeText("\r\n");
  for (int i = 0; i < lines; ++i)
    w.TypeText(StrFormat("填充%02d-%02d\r\n", n, i));
}

class KeptTogetherPages : public WriterTest {};

} // namespace

// A section of a heading and a few lines of figures and a check (as the climate zone's) is on one
// page wherever the page ends. (In some documents, the main job's report among them, LibreOffice
// moves a run of lines each kept with the next only in part when it just overflows a page, leaving
// its heading, or its heading and first line, behind: the report's own pages test holds that case.)
TEST_F(KeptTogetherPages, a_headings_short_text_is_on_its_page_wherever_the_page_ends) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  VESK_NEED_PDFTOTEXT();
  TempFolder dir, conv;
  const std::string docx = dir.File("短节.docx");
  constexpr int kFirst = 14, kLast = 36; // filler lines: the section meets the foot of the page
  {
    CWordWriter w;
    ASSERT_TRUE(w.Open(ReportTemplate()));
    for (int n = kFirst; n <= kLast; ++n) {
      StartCase(w, n, n);
      w.AppendHeading(StrFormat("气候子区%02d", n), 1);
      w.TypeText(StrFormat("采暖度日数%02dHDD18=2699\r\n空调度日数CDD26=94\r\n地上层数=2\r\n气候子区名称=2B\r\n", n));
      w.TypeText("标准依据：GB 50176-2016 第4.1.2条 表4.1.2\r\n");
      w.TypeText("标准要求：按采暖度日数HDD18与空调度日数CDD26确定气候子区(严寒A区1A、严寒B区1B、严寒C区1C、"
                 "寒冷A区2A、寒冷B区2B); 无度日数或HDD18<2000时不能确定\r\n");
      w.TypeText(StrFormat("结论%02d：不需要\r\n", n));
      w.AppendHeading(StrFormat("后节%02d", n), 1);
      w.TypeText("正文\r\n");
    }
    w.KeepPagesWhole();
    // With its contents, as a report: LibreOffice lays the pages out again once it has filled in
    // their page numbers.
    w.WriteContents("目录", 1, 3);
    w.GetDocument()->SaveAs(docx);
    w.CloseDocument();
  }
  const std::vector<std::string> pages = PdfPages(docx, conv);
  ASSERT_FALSE(pages.empty()) << "LibreOffice did not make the PDF of " << docx;
  int over = 0; // cases whose section went on to the next page
  for (int n = kFirst; n <= kLast; ++n) {
    SCOPED_TRACE(StrFormat("after %d filler lines", n));
    // A heading is in the contents too: its place in the body is the last.
    const std::set<size_t> heading = PagesOf(pages, StrFormat("气候子区%02d", n));
    const std::set<size_t> first = PagesOf(pages, StrFormat("采暖度日数%02d", n));
    const std::set<size_t> last = PagesOf(pages, StrFormat("结论%02d", n));
    ASSERT_FALSE(heading.empty());
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(*first.begin(), *heading.rbegin()) << "the heading ends its page";
    EXPECT_EQ(*last.begin(), *heading.rbegin()) << "the section goes on over a page";
    over += *heading.rbegin() != *PagesOf(pages, StrFormat("前节%02d", n)).rbegin();
  }
  // The cases reached a section that does not fit under its fillers.
  EXPECT_GT(over, 0);
}

// The rows under a merged cell: a group of five stays on one page wherever the page ends; a group of
// forty goes over pages, and every page it is on shows its text.
TEST_F(KeptTogetherPages, a_merged_groups_rows_show_its_text_on_every_page_they_are_on) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  VESK_NEED_PDFTOTEXT();
  TempFolder dir, conv;
  const std::string docx = dir.File("分组.docx");
  constexpr int kFirst = 18, kLast = 34, kShort = 5, kLong = 40;
  // A table of a header, a group of `rows` under "朝向<n>" and a closing row.
  const auto group = [](CWordWriter& w, int n, int rows) {
    w.GoToStoryEnd();
    w.TypeText("\r\n");
    CWordTable t = w.AddTableWithHeader(rows + 2, 3, {60, 120, 60}, {"朝向", "房间", "K值"}, 1);
    t.SetCellText(2, 1, StrFormat("朝向%02d", n));
    for (int r = 0; r < rows; ++r) {
      t.SetCellText(2 + r, 2, StrFormat("房%02d-%02d", n, r));
      t.SetCellText(2 + r, 3, "2.70");
    }
    t.SetCellText(rows + 2, 1, "结论");
    t.AddMergeCell(2, 1, rows + 1, 1);
    t.ApplyMerges();
  };
  {
    CWordWriter w;
    ASSERT_TRUE(w.Open(ReportTemplate()));
    for (int n = kFirst; n <= kLast; ++n) {
      StartCase(w, n, n);
      group(w, n, kShort);
    }
    StartCase(w, 99, 0);
    group(w, 99, kLong);
    w.KeepPagesWhole();
    w.GetDocument()->SaveAs(docx);
    w.CloseDocument();
  }
  const std::vector<std::string> pages = PdfPages(docx, conv);
  ASSERT_FALSE(pages.empty()) << "LibreOffice did not make the PDF of " << docx;
  int over = 0;
  for (int n = kFirst; n <= kLast; ++n) {
    SCOPED_TRACE(StrFormat("after %d filler lines", n));
    std::set<size_t> rows;
    for (int r = 0; r < kShort; ++r)
      for (size_t q : PagesOf(pages, StrFormat("房%02d-%02d", n, r)))
        rows.insert(q);
    EXPECT_EQ(rows.size(), 1u) << "a group of " << kShort << " rows goes on over a page";
    if (!rows.empty())
      over += *rows.begin() != *PagesOf(pages, StrFormat("前节%02d", n)).begin();
  }
  EXPECT_GT(over, 0) << "no group met the foot of a page";
  std::set<size_t> longPages;
  for (int r = 0; r < kLong; ++r)
    for (size_t q : PagesOf(pages, StrFormat("房99-%02d", r)))
      longPages.insert(q);
  EXPECT_GT(longPages.size(), 1u) << "the long group goes over pages";
  for (size_t q : longPages)
    EXPECT_NE(pages[q].find("朝向99"), std::string::npos) << "page " << q + 1 << " holds rows of the group without its text";
}

} // namespace KeptTogetherPagesCases
