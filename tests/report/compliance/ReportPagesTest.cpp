// ReportPagesTest.cpp - the main job's compliance report as a reviewer reads it on paper: the pages
// LibreOffice lays it out on (its PDF, read page by page with pdftotext), held against the
// document's own structure (its headings, tables and header rows, read from the .docx).
//
// Generic over the report: nothing here names a section or a row. A table's header is the run of
// rows from its first whose cells are all grey (the report's header look, 0xE6E6E6), taken from how
// the rows look, not from how the writer marked them. Each heading, paragraph and table row is found
// in the PDF's text in document order (whitespace left out on both sides, so wrapped cells and
// spaced digits compare as written), which gives the page it lies on. Then:
//   - no page ends with a heading: the next thing of the document lies on the heading's page;
//   - no page ends with a table's caption (a short line right before it): the table starts there;
//   - no page ends with a table's header: its last header row and the first row after it share a
//     page, and so do its header rows among themselves;
//   - a table continued on a page starts that page with its header rows again, before its first
//     row there;
//   - the contents list starts on the page of its heading (the paragraph before it).
// And on the report of each sample (the residential one as the main job writes it, the public one by
// "JNBG") and of a three-storey building of the sample tools (a grid building of 22 rooms a storey,
// the residential sample's project), with the place of each line on its page (pdftotext
// -bbox-layout):
//   - a heading whose table goes on over the next page does not stand in the last 15 % of its page;
//   - a table with a header that goes over pages has at least two of its body rows on each of them:
//     no heading over a header and one row at a page's foot, no repeated header over a lone last row;
//     and on each page it goes on to at least two rows of its figures: no repeated header over its
//     closing rows ("标准依据", "标准要求", "结论"; of a layer table its sums, K and source) alone or
//     with one row;
//   - no page it goes on to starts it with a row whose cell continues a merged cell (an orientation
//     over its bays, left blank on the new page);
//   - a heading's short text (up to the next heading or a table of rows, 600 characters) is on the
//     heading's page: the climate zone's degree days with its sub-zone and verdict.
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"

#include "base/FileIO.h"
#include "base/Text.h"
#include "base/Utf32Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

constexpr uint32_t kHeaderGrey = 0xE6E6E6;
// A paragraph right before a table of at most this many characters (blanks left out) is its caption.
constexpr size_t kCaptionChars = 30;

// The text with every blank and control character left out (ASCII white space and controls, the
// no-break and ideographic spaces): what is compared between the document and its PDF.
std::string Squeeze(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c <= 0x20 || c == 0x7F)
      continue;
    if (text.compare(i, 2, "\xC2\xA0") == 0) { // U+00A0
      ++i;
      continue;
    }
    if (text.compare(i, 3, "\xE3\x80\x80") == 0) { // U+3000
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

// One thing of the document in its order: a paragraph outside tables, or a table row.
struct SPiece {
  std::string text;      // squeezed
  int headingLevel = 0;  // a paragraph's outline level (0: body text)
  int table = -1;        // the table's index among the document's tables; -1 outside tables
  int row = 0;           // 1-based row of the table
  int headerRows = 0;    // the table's header rows (for its rows)
  int tableRows = 0;     // the table's rows (for its rows)
  bool continues = false; // a cell of the row continues a cell merged down from the row above
  bool contentsStart = false; // the first paragraph of the contents list
  int page = 0;          // 1-based page in the PDF; 0 when not found there
  std::string shown;     // the text as written, for messages
};

// The document's paragraphs and table rows in order.
std::vector<SPiece> DocumentPieces(const std::string& docx) {
  office::WordApp reader;
  const std::shared_ptr<office::Document> doc = reader.OpenDocument(docx);
  std::vector<SPiece> pieces;
  if (!doc)
    return pieces;
  const auto& tables = doc->Layouts();
  size_t contents = std::string::npos;
  if (doc->BookmarkExists("目录"))
    contents = doc->BookmarkRange("目录").Start();
  std::vector<bool> done(tables.size(), false);
  for (const size_t mark : doc->ParagraphMarks(0, doc->Size())) {
    const size_t start = doc->ParagraphStart(mark);
    int t = 0, r = 0, c = 0;
    if (doc->CellAtPos(start, t, r, c)) {
      // The top-level table holding the paragraph, written once, row by row.
      for (size_t k = 0; k < tables.size(); ++k) {
        const office::Document::TableLayout& tl = tables[k];
        if (tl.depth != 0 || start < tl.start || start > tl.end || done[k])
          continue;
        done[k] = true;
        int header = 0;
        for (const auto& row : tl.rows) {
          bool grey = !row.cells.empty();
          for (const auto& cell : row.cells)
            grey = grey && doc->CellAt(doc->Items()[cell.end].xf).shading == kHeaderGrey;
          if (!grey)
            break;
          ++header;
        }
        // A table grey all through is a shaded block, not a header over rows.
        if (header == static_cast<int>(tl.rows.size()))
          header = 0;
        for (size_t i = 0; i < tl.rows.size(); ++i) {
          SPiece p;
          p.shown = doc->MakeRange(tl.rows[i].start, tl.rows[i].end).Text();
          p.text = Squeeze(p.shown);
          p.table = static_cast<int>(k);
          p.row = static_cast<int>(i) + 1;
          p.headerRows = header;
          p.tableRows = static_cast<int>(tl.rows.size());
          for (const auto& cell : tl.rows[i].cells)
            p.continues = p.continues || doc->CellAt(doc->Items()[cell.end].xf).vMerge == 2;
          pieces.push_back(p);
        }
      }
      continue;
    }
    SPiece p;
    office::Range para = doc->MakeRange(start, mark);
    p.shown = para.Text();
    p.text = Squeeze(p.shown);
    const office::StyleInfo* style = doc->FindStyle(para.Style());
    p.headingLevel = style ? doc->OutlineLevel(style->id) : 0;
    p.contentsStart = contents != std::string::npos && start <= contents && contents <= mark;
    pieces.push_back(p);
  }
  return pieces;
}

// The PDF's pages as text (pdftotext in content order: a table's cells row by row), squeezed.
std::vector<std::string> PdfPages(const std::string& pdf, const std::string& folder) {
  const std::string txt = folder + "/pages.txt";
  if (officetest::RunCommand("pdftotext -raw -enc UTF-8 '" + pdf + "' '" + txt + "'") != 0)
    return {};
  std::vector<std::string> pages;
  for (const std::string& page : Split(officetest::ReadText(txt), "\f"))
    pages.push_back(Squeeze(page));
  if (!pages.empty() && pages.back().empty())
    pages.pop_back(); // after the last page's form feed
  return pages;
}

// Places every piece on its page: each is looked for after the one before it. Returns the offsets
// (into the page's text) where each piece begins, -1 where it was not found.
std::vector<long> PlacePieces(std::vector<SPiece>& pieces, const std::vector<std::string>& pages) {
  std::vector<long> at(pieces.size(), -1);
  size_t page = 0, offset = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SPiece& p = pieces[i];
    if (p.text.empty())
      continue;
    for (size_t q = page, from = offset; q < pages.size(); ++q, from = 0) {
      const size_t found = pages[q].find(p.text, from);
      if (found == std::string::npos)
        continue;
      p.page = static_cast<int>(q) + 1;
      at[i] = static_cast<long>(found);
      page = q;
      offset = found + p.text.size();
      break;
    }
  }
  return at;
}

// The PDF of a sample's report; empty (the test then skips or fails) without the programs.
struct SMainJobPdf {
  std::unique_ptr<TempFolder> out, conv;
  std::string log, docx, pdf;
  int status = -1;
};

// The reports the pages tests read.
enum class EReport {
  kResidential, // the residential sample's, as the main job writes it
  kPublic,      // the public sample's, by "JNBG" (the prescriptive report)
  kThreeStorey, // a grid building of three storeys of 22 rooms, the residential sample's project
};

const char* ReportName(EReport which) {
  return which == EReport::kResidential ? "the residential sample's report"
         : which == EReport::kPublic    ? "the public sample's report"
                                        : "the three-storey building's report";
}

// The three-storey building: 22 rooms (3.6 x 4.8 m) a storey in two rows, so that the table of its
// bays goes on over pages within an orientation; its building data stored with "SJTQ" first.
constexpr const char* kThreeStoreyScript = "SJTQ\npress 1089\nOK\nJNBG\n0\n";

const SMainJobPdf& MainJobPdf(EReport which = EReport::kResidential) {
  static SMainJobPdf runs[3];
  SMainJobPdf& run = runs[static_cast<int>(which)];
  if (run.out)
    return run;
  run.out = std::make_unique<TempFolder>();
  run.conv = std::make_unique<TempFolder>();
  TempFolder sample;
  const bool ownFolder = which != EReport::kResidential; // a command's report, in the sample's folder
  std::string script = std::string(VESK_SOURCE_DIR) + "/samples/main-job/run.scr", drawing = "residential-2storey.dwx";
  if (which == EReport::kThreeStorey) {
    drawing = "three-storey.dwx";
    const std::string gen = std::string(SAMPLEGEN_PATH) + " grid 3 22 '" + sample.File(drawing) + "' && " +
                            SAMPLEGEN_PATH + " workset residential '" + VESK_SOURCE_DIR + "/data' '" + sample.Path() +
                            "' 2>&1";
    std::string log;
    EXPECT_EQ(officetest::RunCommand(gen, &log), 0) << log;
    script = sample.File("report.scr");
    EXPECT_TRUE(WriteFileAtomic(script, kThreeStoreyScript));
  } else {
    fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/" + (which == EReport::kPublic ? "public" : "residential"), sample.Path(),
             fs::copy_options::recursive);
  }
  if (which == EReport::kPublic) {
    script = sample.File("report.scr");
    EXPECT_TRUE(WriteFileAtomic(script, "JNBG\n0\n"));
    drawing = "public-small.dwx";
  }
  // The report of a command is written in its own folder, the main job's in the output folder.
  const std::string where = ownFolder ? sample.Path() : run.out->Path();
  const std::string cmd = "cd '" + where + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR + "/data' --load '" +
                          VESK_SOURCE_DIR + "/samples/main-job/load.lst' '" + sample.File(drawing) + "' --script '" +
                          script + "' </dev/null 2>&1";
  run.status = officetest::RunCommand(cmd, &run.log);
  run.docx = run.out->File("建筑节能计算报告.docx");
  if (ownFolder && fs::exists(sample.File("建筑节能计算报告.docx")))
    fs::rename(sample.File("建筑节能计算报告.docx"), run.docx);
  if (run.status == 0 && fs::exists(run.docx) && officeoracle::HaveSoffice())
    run.pdf = officeoracle::SofficeConvert(run.docx, "pdf", run.conv->Path(), "pdf");
  return run;
}

// A line of the PDF on its page: how far down it starts and its text, squeezed.
struct SPdfLine {
  double yMin = 0;
  std::string text;
};
struct SPdfPage {
  double height = 0;
  std::vector<SPdfLine> lines;
};

double AttrNumber(const std::string& xml, size_t from, const char* name) {
  const size_t close = xml.find('>', from);
  const size_t a = xml.find(std::string(" ") + name + "=\"", from);
  if (a == std::string::npos || a > close)
    return -1;
  return std::atof(xml.c_str() + a + std::strlen(name) + 3);
}

// The lines of every page with their places (pdftotext -bbox-layout).
std::vector<SPdfPage> PdfLines(const std::string& pdf, const std::string& folder) {
  const std::string html = folder + "/lines.html";
  std::vector<SPdfPage> pages;
  if (officetest::RunCommand("pdftotext -bbox-layout -enc UTF-8 '" + pdf + "' '" + html + "'") != 0)
    return pages;
  const std::string xml = officetest::ReadText(html);
  for (size_t at = 0;;) {
    const size_t page = xml.find("<page ", at), line = xml.find("<line ", at);
    if (page == std::string::npos && line == std::string::npos)
      break;
    if (page != std::string::npos && (line == std::string::npos || page < line)) {
      pages.push_back({AttrNumber(xml, page, "height"), {}});
      at = page + 1;
      continue;
    }
    const size_t end = xml.find("</line>", line);
    SPdfLine l;
    l.yMin = AttrNumber(xml, line, "yMin");
    for (size_t w = xml.find("<word ", line); w != std::string::npos && w < end; w = xml.find("<word ", w + 1)) {
      const size_t open = xml.find('>', w), close = xml.find("</word>", w);
      l.text += xml.substr(open + 1, close - open - 1);
    }
    l.text = Squeeze(l.text);
    if (!pages.empty())
      pages.back().lines.push_back(l);
    at = end == std::string::npos ? xml.size() : end;
  }
  return pages;
}


std::string Where(const SPiece& p) {
  std::string s = "\"" + Trim(p.shown.substr(0, 120)) + "\"";
  if (p.table >= 0)
    s += " (table " + std::to_string(p.table + 1) + ", row " + std::to_string(p.row) + ")";
  return s + " on page " + std::to_string(p.page);
}

} // namespace

TEST(ReportPages, the_main_job_report_keeps_headings_and_table_headers_with_what_follows_them) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  VESK_NEED_PDFTOTEXT();
  const SMainJobPdf& run = MainJobPdf();
  ASSERT_EQ(run.status, 0) << run.log;
  ASSERT_FALSE(run.pdf.empty()) << "LibreOffice did not make the PDF of " << run.docx;
  std::vector<SPiece> pieces = DocumentPieces(run.docx);
  ASSERT_FALSE(pieces.empty());
  const std::vector<std::string> pages = PdfPages(run.pdf, run.conv->Path());
  ASSERT_GT(pages.size(), 2u) << "a report of a few pages";
  const std::vector<long> at = PlacePieces(pieces, pages);

  // Every heading and every table row is on a page of the PDF (the comparison itself holds).
  for (const SPiece& p : pieces) {
    if (!p.text.empty() && (p.headingLevel > 0 || p.table >= 0)) {
      EXPECT_GT(p.page, 0) << Where(p) << " is not in the PDF's text";
    }
  }

  // The next piece with text after `i` (the document's order).
  const auto next = [&](size_t i) -> const SPiece* {
    for (size_t j = i + 1; j < pieces.size(); ++j)
      if (!pieces[j].text.empty() && pieces[j].page > 0)
        return &pieces[j];
    return nullptr;
  };

  int headings = 0, continued = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const SPiece& p = pieces[i];
    if (p.text.empty() || p.page == 0)
      continue;
    if (p.headingLevel > 0) {
      ++headings;
      if (const SPiece* n = next(i)) {
        EXPECT_EQ(n->page, p.page) << "a page ends with the heading " << Where(p) << "; next: " << Where(*n);
      }
    }
    if (p.table >= 0 && p.headerRows > 0 && p.row <= p.headerRows) {
      // A header row: the row after it (another header row, or the first row of the body) is on
      // its page.
      const SPiece* n = next(i);
      if (n && n->table == p.table) {
        EXPECT_EQ(n->page, p.page) << "a page ends with a header row: " << Where(p) << "; next: " << Where(*n);
      }
    }
  }
  EXPECT_GT(headings, 5) << "the report's headings were found";

  // A caption (a line of its own right before a table, as "2.　北向" over a facade's table) is on
  // the page the table starts on.
  int captions = 0;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    const SPiece& p = pieces[i];
    const SPiece& t = pieces[i + 1];
    if (p.table >= 0 || p.headingLevel > 0 || p.text.empty() || p.page == 0 || Utf8CharCount(p.text) > kCaptionChars ||
        t.table < 0 || t.row != 1 || t.page == 0)
      continue;
    ++captions;
    EXPECT_EQ(t.page, p.page) << "a page ends with the caption " << Where(p) << "; its table: " << Where(t);
  }
  EXPECT_GT(captions, 0) << "the report's table captions were found";

  // A table going on over a page: that page starts the table with its header rows again.
  for (size_t i = 1; i < pieces.size(); ++i) {
    const SPiece& p = pieces[i];
    if (p.table < 0 || p.page == 0 || p.row <= p.headerRows)
      continue;
    // The table's row placed before this one.
    const SPiece* before = nullptr;
    for (size_t j = i; j-- > 0 && pieces[j].table == p.table;)
      if (pieces[j].page > 0) {
        before = &pieces[j];
        break;
      }
    if (!before || before->page == p.page)
      continue;
    ++continued;
    EXPECT_GT(p.headerRows, 0) << "a table going on over a page without a header: " << Where(p);
    // The header rows on this page, in order, before the row.
    const std::string& page = pages[static_cast<size_t>(p.page) - 1];
    size_t from = 0;
    bool repeated = p.headerRows > 0;
    for (size_t j = 0; j < pieces.size() && repeated; ++j) {
      const SPiece& h = pieces[j];
      if (h.table != p.table || h.row > p.headerRows)
        continue;
      const size_t found = page.find(h.text, from);
      repeated = found != std::string::npos && static_cast<long>(found) < at[i];
      from = found == std::string::npos ? from : found + h.text.size();
    }
    EXPECT_TRUE(repeated) << "the header is not repeated above " << Where(p);
  }
  // How many tables went on over a page depends on the report's length and LibreOffice's fonts; the
  // count goes to the test's record, not into a verdict.
  ::testing::Test::RecordProperty("continued_tables", continued);

  // The contents list starts on the page of its heading, the paragraph before it.
  for (size_t i = 1; i < pieces.size(); ++i) {
    if (!pieces[i].contentsStart)
      continue;
    const SPiece* heading = nullptr;
    for (size_t j = i; j-- > 0;)
      if (!pieces[j].text.empty() && pieces[j].page > 0) {
        heading = &pieces[j];
        break;
      }
    ASSERT_NE(heading, nullptr);
    const SPiece* first = pieces[i].page > 0 ? &pieces[i] : next(i);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->page, heading->page) << "the contents " << Where(*first) << " under " << Where(*heading);
  }
}

// The cover has no field without its label: every paragraph of the cover page (before the first
// page break) that reads the empty-field mark "－" says what it is.
TEST(ReportPages, the_cover_shows_no_unlabelled_field) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  VESK_NEED_PDFTOTEXT();
  const SMainJobPdf& run = MainJobPdf();
  ASSERT_EQ(run.status, 0) << run.log;
  ASSERT_FALSE(run.pdf.empty());
  std::string cover;
  ASSERT_EQ(officetest::RunCommand("pdftotext -layout -f 1 -l 1 -enc UTF-8 '" + run.pdf + "' -", &cover), 0);
  for (const std::string& line : Split(cover, "\n")) {
    const std::string t = Trim(line);
    EXPECT_NE(t, "－") << cover;
    EXPECT_NE(t, "-") << cover;
  }
}

// On the report of each sample and of the three-storey building: a heading whose table goes on over
// the next page stands above the last 15 % of its page (its table's header and first rows are kept
// with it); a table with a header going over pages has at least two body rows on each page it is on
// (no header and one row at a page's foot, no repeated header over a lone "结论"), and on each page
// it goes on to at least two rows of its figures (no repeated header over "标准依据", "标准要求" and
// "结论", or a layer table's sums, alone or with one row); no page it goes on to starts it with a
// blank cell merged down from the page before; a heading's short text is on the heading's page.
TEST(ReportPages, the_reports_keep_each_heading_with_its_tables_first_rows_and_no_row_alone_on_a_page) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  VESK_NEED_PDFTOTEXT();
  for (const EReport which : {EReport::kResidential, EReport::kPublic, EReport::kThreeStorey}) {
    SCOPED_TRACE(ReportName(which));
    const std::string name = which == EReport::kResidential ? "residential"
                             : which == EReport::kPublic    ? "public"
                                                            : "three_storey";
    const SMainJobPdf& run = MainJobPdf(which);
    ASSERT_EQ(run.status, 0) << run.log;
    ASSERT_FALSE(run.pdf.empty()) << "LibreOffice did not make the PDF of " << run.docx;
    std::vector<SPiece> pieces = DocumentPieces(run.docx);
    const std::vector<std::string> pages = PdfPages(run.pdf, run.conv->Path());
    const std::vector<SPdfPage> lines = PdfLines(run.pdf, run.conv->Path());
    ASSERT_EQ(lines.size(), pages.size());
    PlacePieces(pieces, pages);

    // Every heading and table row is on a page of the PDF (a row split over two pages would not be).
    for (const SPiece& p : pieces)
      if (!p.text.empty() && (p.headingLevel > 0 || p.table >= 0)) {
        EXPECT_GT(p.page, 0) << Where(p) << " is not in the PDF's text";
      }

    // The pages a table's body rows are on: page -> rows there, and of them the rows of figures
    // (not the rows that close it: a check's basis, requirement and conclusion, a layer table's sums,
    // K and the source of its layers, the mean K a wall is judged by).
    std::map<int, std::map<int, int>> bodyRows, figureRows; // table -> page -> rows
    std::map<int, int> firstPage, lastPage;                 // table -> the pages of its first and last placed rows
    const auto closing = [](const std::string& row) {
      for (const char* label : {"标准依据", "《标准》依据", "检查依据", "标准要求", "结论", "检查结论", "各层之和",
                                "外表面太阳辐射吸收系数", "传热系数K", "保温层∑R", "R为", "数据来源", "校核用平均传热系数"})
        if (row.rfind(label, 0) == 0)
          return true;
      return false;
    };
    for (const SPiece& p : pieces)
      if (p.table >= 0 && p.page > 0) {
        firstPage.emplace(p.table, p.page);
        lastPage[p.table] = std::max(lastPage[p.table], p.page);
        if (p.headerRows > 0 && p.row > p.headerRows) {
          ++bodyRows[p.table][p.page];
          figureRows[p.table][p.page] += closing(p.text) ? 0 : 1;
        }
      }
    int split = 0;
    for (const auto& [table, byPage] : bodyRows) {
      if (byPage.size() < 2)
        continue;
      ++split;
      for (const auto& [page, rows] : byPage) {
        EXPECT_GE(rows, 2) << "table " << table + 1 << " has " << rows << " body row(s) on page " << page << " of "
                           << byPage.size();
        if (page != firstPage[table]) {
          EXPECT_GE(figureRows[table][page], 2) << "table " << table + 1 << " goes on to page " << page
                                                << " with its header over " << figureRows[table][page]
                                                << " row(s) of figures and its closing rows";
        } else {
          EXPECT_GE(figureRows[table][page], 1) << "table " << table + 1 << " holds only its closing rows on page "
                                                << page;
        }
      }
    }
    ::testing::Test::RecordProperty(name + "_split_tables", split);

    // The first row a table goes on with on a new page shows every cell: none continues a cell merged
    // down from the page before, which would leave it blank there (an orientation over its bays).
    int continuedGroups = 0;
    for (size_t i = 1; i < pieces.size(); ++i) {
      const SPiece& p = pieces[i];
      if (p.table < 0 || p.page == 0 || p.row <= p.headerRows || p.page == firstPage[p.table])
        continue;
      const SPiece* before = nullptr;
      for (size_t j = i; j-- > 0 && pieces[j].table == p.table;)
        if (pieces[j].page > 0 && pieces[j].row > pieces[j].headerRows) {
          before = &pieces[j];
          break;
        }
      if (!before || before->page == p.page)
        continue;
      continuedGroups += before->continues || p.continues ? 1 : 0;
      EXPECT_FALSE(p.continues) << Where(p) << " starts its page under a blank cell merged down from page "
                                << before->page;
    }
    ::testing::Test::RecordProperty(name + "_rows_starting_pages_in_merged_columns", continuedGroups);

    // A heading's short text, up to the next heading or a table of more than one row, is on its page.
    constexpr size_t kShortSectionChars = 600;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const SPiece& h = pieces[i];
      if (h.headingLevel == 0 || h.page == 0)
        continue;
      size_t chars = 0, end = i + 1;
      for (; end < pieces.size() && pieces[end].headingLevel == 0 && (pieces[end].table < 0 || pieces[end].tableRows == 1);
           ++end)
        chars += Utf8CharCount(pieces[end].text);
      if (chars == 0 || chars > kShortSectionChars || (end < pieces.size() && pieces[end].headingLevel == 0))
        continue; // no text, a long one, or one a table of rows follows (its introduction)
      for (size_t j = i + 1; j < end; ++j)
        if (!pieces[j].text.empty()) {
          EXPECT_EQ(pieces[j].page, h.page) << "the section " << Where(h) << " goes on with " << Where(pieces[j]);
        }
    }

    int headingsOverTables = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const SPiece& h = pieces[i];
      if (h.headingLevel == 0 || h.page == 0 || h.text.empty())
        continue;
      const SPiece* next = nullptr;
      for (size_t j = i + 1; j < pieces.size() && !next; ++j)
        if (!pieces[j].text.empty() && pieces[j].page > 0)
          next = &pieces[j];
      if (!next || next->table < 0 || lastPage[next->table] <= h.page)
        continue;
      ++headingsOverTables;
      // The heading's line on its page (its text alone on the line, or after its number); the lowest
      // such line if the page has more than one.
      const SPdfPage& page = lines[static_cast<size_t>(h.page) - 1];
      double y = -1;
      for (const SPdfLine& l : page.lines) {
        const size_t at = l.text.rfind(h.text);
        const bool numbered = at != std::string::npos && at + h.text.size() == l.text.size() &&
                              l.text.find_first_not_of("0123456789.") >= at;
        if (numbered)
          y = std::max(y, l.yMin);
      }
      ASSERT_GE(y, 0) << "the heading " << Where(h) << " is not a line of its page";
      EXPECT_LT(y, 0.85 * page.height) << "the heading " << Where(h) << " stands at " << y << " pt of "
                                       << page.height << " while its table goes on to page " << lastPage[next->table];
    }
    ::testing::Test::RecordProperty(name + "_headings_over_split_tables", headingsOverTables);
  }
}
