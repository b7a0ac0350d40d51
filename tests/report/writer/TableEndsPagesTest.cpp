// TableEndsPagesTest.cpp - a long table with a header, as LibreOffice lays it over pages after the
// writer kept its ends: every row read back once and in order, the header on every page the table
// is on, and no page that holds the header without a row of the table's figures (the closing
// "标准依据", "标准要求", "结论" alone under the repeated header), nor a page that goes on with the
// table holding its header over one row of figures and the closing rows: the closing rows go over a
// page with the last three rows of figures.
//
// One document holds a table of each length from kFirstRows to kLastRows figure rows, each on a
// page of its own (a section break before it), so that one of them fills its first page just up to
// the closing rows: the length at which the closing rows, kept together, would go on alone, and the
// lengths after it, at which they would go on with one or two rows of figures.
// LibreOffice converts it to PDF; pdftotext -raw reads each page's text, a table's cells row by row.
#include "WriterTestSupport.h"
#include "platform/office/OfficeOracle.h"

#include "writer/CWordWriter.h"

#include "office/WordDocument.h"

#include "base/StrFormat.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The tests of this file and the names they take from their suite's namespace.
namespace TableEndsPagesCases {

using namespace writertest;

namespace {

// Each figure row is three lines high, so that a page holds about fifteen of them and the lengths
// tried pass the one that fills the first page to its foot.
constexpr int kFirstRows = 8;
constexpr int kLastRows = 30;
const std::vector<std::string> kClosingLabels = {"标准依据", "标准要求", "结论"};
// The rows of figures the closing rows go over a page with, as the report keeps them.
constexpr int kEndRows = 3;

// The text of a figure row's first cell and of a closing row's second one: "T07R03", "T07L1".
std::string RowMark(int table, int row) { return StrFormat("T%02dR%02d", table, row); }
std::string ClosingMark(int table, int k) { return StrFormat("T%02dL%d", table, k); }

// The page's text without blanks and line ends (pdftotext breaks lines inside cells).
std::string Squeeze(const std::string& text) {
  std::string out;
  for (char c : text)
    if (static_cast<unsigned char>(c) > 0x20)
      out += c;
  return out;
}

class TableEndsPages : public WriterTest {};

} // namespace

TEST_F(TableEndsPages, a_long_table_reads_back_whole_with_its_header_and_figures_on_every_page) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  VESK_NEED_PDFTOTEXT();
  TempFolder dir, conv;
  const std::string tmpl = MakeReportTemplate(dir);
  const std::string docx = dir.File("续表.docx");
  {
    CWordWriter w;
    ASSERT_TRUE(w.Open(tmpl));
    for (int n = kFirstRows; n <= kLastRows; ++n) {
      w.GoToStoryEnd();
      w.InsertSectionBreak();
      w.GoToStoryEnd();
      CWordTable t = w.AddTableWithHeader(1 + n + 3, 3, {80, 200, 80}, {"编号", "开间", "结论"}, 1);
      for (int r = 1; r <= n; ++r) {
        t.SetCellText(1 + r, 1, RowMark(n, r));
        t.SetCellText(1 + r, 2, "外墙\r\n外窗\r\n窗墙比");
        t.SetCellText(1 + r, 3, "满足");
      }
      for (int k = 0; k < 3; ++k) {
        t.SetCellText(2 + n + k, 1, kClosingLabels[k]);
        t.SetCellText(2 + n + k, 2, ClosingMark(n, k + 1));
      }
    }
    // As the report keeps its tables: three rows after the header, the closing rows with the last
    // three rows of figures.
    w.KeepHeadedTableEnds(3, kEndRows, 10, kClosingLabels);
    w.GetDocument()->SaveAs(docx);
    w.CloseDocument();
  }
  const std::string pdf = officeoracle::SofficeConvert(docx, "pdf", conv.Path(), "pdf");
  ASSERT_FALSE(pdf.empty()) << "LibreOffice did not make the PDF of " << docx;
  const std::string txt = conv.File("pages.txt");
  ASSERT_EQ(officetest::RunCommand("pdftotext -raw -enc UTF-8 '" + pdf + "' '" + txt + "'"), 0);
  std::vector<std::string> pages;
  for (const std::string& page : Split(officetest::ReadText(txt), "\f"))
    pages.push_back(Squeeze(page));

  const std::string header = "编号开间结论";
  int continued = 0, endCarried = 0;
  for (int n = kFirstRows; n <= kLastRows; ++n) {
    SCOPED_TRACE(StrFormat("the table of %d rows", n));
    // The table's rows in order: its figure rows, then its closing rows.
    std::vector<std::string> marks;
    for (int r = 1; r <= n; ++r)
      marks.push_back(RowMark(n, r));
    for (int k = 1; k <= 3; ++k)
      marks.push_back(ClosingMark(n, k));
    // Each row on the page where it is, once in the whole document; in order through the pages.
    std::map<size_t, int> figureRowsOnPage; // page -> figure rows there
    std::map<size_t, size_t> firstOnPage;   // page -> where the table's first row there begins
    size_t page = 0, from = 0;
    for (size_t i = 0; i < marks.size(); ++i) {
      size_t found = std::string::npos, q = page;
      for (; q < pages.size(); ++q, from = 0)
        if ((found = pages[q].find(marks[i], from)) != std::string::npos)
          break;
      ASSERT_NE(found, std::string::npos) << marks[i] << " is not on the pages after the row before it";
      int times = 0;
      for (const std::string& p : pages)
        for (size_t at = p.find(marks[i]); at != std::string::npos; at = p.find(marks[i], at + 1))
          ++times;
      EXPECT_EQ(times, 1) << marks[i] << " is printed " << times << " times";
      page = q;
      from = found + marks[i].size();
      if (!firstOnPage.count(q))
        firstOnPage[q] = found;
      if (i < static_cast<size_t>(n))
        ++figureRowsOnPage[q];
    }
    // Every page of the table starts it with the header, and holds a row of its figures.
    for (const auto& [q, at] : firstOnPage) {
      const size_t h = pages[q].rfind(header, at);
      EXPECT_NE(h, std::string::npos) << "page " << q + 1 << " holds rows of the table without its header";
      EXPECT_GE(figureRowsOnPage[q], 1) << "page " << q + 1 << " holds the header over the closing rows alone";
    }
    if (firstOnPage.size() > 1) {
      ++continued;
      const int onLastPage = figureRowsOnPage[firstOnPage.rbegin()->first];
      EXPECT_GE(onLastPage, kEndRows) << "the table goes on to its last page with " << onLastPage
                                      << " row(s) of figures before its closing rows";
      if (onLastPage == kEndRows)
        ++endCarried;
    }
  }
  // The lengths tried reached tables going over pages, and the one at the hazard: its last page
  // holds just the rows of figures kept with the closing rows.
  EXPECT_GT(continued, 0);
  EXPECT_GT(endCarried, 0) << "no table broke just before the rows kept with its closing rows";
}

} // namespace TableEndsPagesCases
