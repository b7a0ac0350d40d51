// ReviewFormPagesTest.cpp - the review forms on paper, as a reviewer reads them: the pages LibreOffice
// lays them out on (their PDF, read with pdftotext) held against the form's own table (the .docx).
//
// cadhost writes the forms on a copy of each sample as a user would ("BSBB" of the residential
// sample, the label mode's form of JGJ 26-2018; "BSB" of the public sample, the form of GB
// 55015-2021 with the checks' table of the check dialog pasted in). Then:
//   - the form of JGJ 26-2018 has its overall conclusion on the page of the checks it concludes;
//   - the checks' table of the GB 55015-2021 form has each item's name and each verdict on one line
//     ("屋顶透光部分热工性能", "未知结论" broken over lines read as other words), its header on every
//     page it is on, its overall conclusion on the page of its last three checks, and prints as each
//     item's requirement the item's own description in the rule file (read here from the rule file,
//     code page 936), not what the check found missing or how it chose a limit.
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordTable.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The tests of this file and the names they take from their suite's namespace.
namespace ReviewFormPagesCases {

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

// The text with blanks and line ends left out: what is compared between a document and its PDF.
std::string Squeeze(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c <= 0x20)
      continue;
    if (text.compare(i, 3, "\xE3\x80\x80") == 0) { // U+3000
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

// A form written by a command on a copy of a sample, with its PDF.
struct SForm {
  std::unique_ptr<TempFolder> dir, conv;
  std::string log, docx, pdf;
};

SForm WriteForm(const std::string& sample, const std::string& drawing, const std::string& script,
                const std::string& form) {
  SForm f;
  f.dir = std::make_unique<TempFolder>();
  f.conv = std::make_unique<TempFolder>();
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/" + sample, f.dir->Path(), fs::copy_options::recursive);
  const std::string scr = f.dir->File("form.scr");
  EXPECT_TRUE(WriteFileAtomic(scr, script));
  const std::string cmd = "cd '" + f.dir->Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load '" + VESK_SOURCE_DIR + "/samples/main-job/load.lst' '" +
                          f.dir->File(drawing) + "' --script '" + scr + "' </dev/null 2>&1";
  officetest::RunCommand(cmd, &f.log);
  f.docx = f.dir->File(form);
  if (fs::exists(f.docx) && officeoracle::HaveSoffice())
    f.pdf = officeoracle::SofficeConvert(f.docx, "pdf", f.conv->Path(), "pdf");
  return f;
}

// The lines of each page of a PDF, squeezed.
std::vector<std::vector<std::string>> PdfLines(const std::string& pdf, const TempFolder& conv) {
  std::vector<std::vector<std::string>> pages;
  const std::string txt = conv.File("lines.txt");
  if (officetest::RunCommand("pdftotext -layout -enc UTF-8 '" + pdf + "' '" + txt + "'") != 0)
    return pages;
  for (const std::string& page : Split(officetest::ReadText(txt), "\f")) {
    pages.emplace_back();
    for (const std::string& line : Split(page, "\n"))
      if (!Squeeze(line).empty())
        pages.back().push_back(Squeeze(line));
  }
  return pages;
}

// The page (0-based) of the first line holding `text`, from page `from` on; -1 when none does.
int PageOf(const std::vector<std::vector<std::string>>& pages, const std::string& text, size_t from = 0) {
  for (size_t q = from; q < pages.size(); ++q)
    for (const std::string& line : pages[q])
      if (line.find(text) != std::string::npos)
        return static_cast<int>(q);
  return -1;
}

// The rows of the form's first table whose first cell reads `firstCell` at its head: each row's
// cells as written.
std::vector<std::vector<std::string>> TableRows(const std::string& docx, const std::string& firstCell) {
  office::WordApp reader;
  const std::shared_ptr<office::Document> doc = reader.OpenDocument(docx);
  std::vector<std::vector<std::string>> rows;
  if (!doc)
    return rows;
  for (const office::Document::TableLayout& t : doc->Layouts()) {
    if (t.depth != 0 || t.rows.empty() || t.rows[0].cells.empty() ||
        Trim(doc->MakeRange(t.rows[0].cells[0].start, t.rows[0].cells[0].end).Text()) != firstCell)
      continue;
    for (const auto& row : t.rows) {
      rows.emplace_back();
      for (const auto& cell : row.cells)
        rows.back().push_back(doc->MakeRange(cell.start, cell.end).Text());
    }
    break;
  }
  return rows;
}

// The descriptions (DESC) of a rule file's checks, as the file gives them (a leading "@", which asks
// for the limit to be added, left out).
std::vector<std::string> RuleDescriptions(const std::string& rul) {
  std::ifstream in(rul, std::ios::binary);
  std::stringstream raw;
  raw << in.rdbuf();
  std::vector<std::string> descs;
  for (const std::string& line : Split(Utf8FromCp936(raw.str()), "\n")) {
    const size_t key = line.find("DESC");
    const size_t open = line.find('"', key);
    const size_t close = line.rfind('"');
    if (key == std::string::npos || Trim(line).rfind("DESC", 0) != 0 || open == std::string::npos || close <= open)
      continue;
    std::string d = line.substr(open + 1, close - open - 1);
    if (!d.empty() && d[0] == '@')
      d.erase(0, 1);
    descs.push_back(d);
  }
  return descs;
}

} // namespace

// The JGJ 26-2018 form of the label mode: its checks and their overall conclusion on one page.
TEST(ReviewFormPages, the_overall_conclusion_is_on_the_page_of_its_checks) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  VESK_NEED_PDFTOTEXT();
  const SForm f = WriteForm("residential", "residential-2storey.dwx", "BSBB\nOK\n", "严寒和寒冷区居建2018审查表.docx");
  ASSERT_FALSE(f.pdf.empty()) << f.log;
  const auto pages = PdfLines(f.pdf, *f.conv);
  const std::vector<std::vector<std::string>> rows = TableRows(f.docx, "工程名称");
  ASSERT_FALSE(rows.empty());
  // The rows from "规定性指标检查" to "总体结论": every one on the page of the first.
  int page = -2, checks = 0;
  for (const auto& row : rows) {
    const std::string label = Squeeze(row[0]);
    if (label == "规定性指标检查")
      page = PageOf(pages, Squeeze(row[0] + row[1]));
    if (page == -2)
      continue;
    ++checks;
    EXPECT_EQ(PageOf(pages, Squeeze(row[0] + row[1])), page) << label << " is not on the page of the checks";
    if (label == "总体结论")
      break;
  }
  EXPECT_GE(page, 0) << "the checks' heading row is on no page";
  EXPECT_GT(checks, 10) << "the form's checks were found";
}

// The GB 55015-2021 form's table of checks.
TEST(ReviewFormPages, the_checks_table_prints_whole_words_its_header_on_each_page_and_the_standards_requirements) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  VESK_NEED_PDFTOTEXT();
  const SForm f = WriteForm("public", "public-small.dwx", "BSB\nselect 1014 0\nOK\n", "建筑节能审查表2021.docx");
  ASSERT_FALSE(f.pdf.empty()) << f.log;
  const auto pages = PdfLines(f.pdf, *f.conv);
  const std::vector<std::vector<std::string>> rows = TableRows(f.docx, "检查项");
  ASSERT_GT(rows.size(), 3u) << "the checks' table is in the form";
  ASSERT_GE(rows[0].size(), 4u);
  EXPECT_EQ(Squeeze(rows[0][2]), "标准要求");
  const std::vector<std::string> descs =
      RuleDescriptions(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/公共建筑2021乙类规定指标.rul");
  ASSERT_FALSE(descs.empty());
  // The table's header starts it: its words are looked for from its page on.
  const int tablePage = PageOf(pages, "检查项计算值标准要求");
  ASSERT_GE(tablePage, 0) << "the table's header is on no page";
  int unknown = 0, required = 0;
  std::vector<int> rowPages; // the page of each row after the header, in order
  for (size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    SCOPED_TRACE(row[0]);
    // The item's name and its verdict each on one line of a page, the rows in order.
    const size_t from = static_cast<size_t>(rowPages.empty() ? tablePage : rowPages.back());
    const int page = PageOf(pages, Squeeze(row[0]), from);
    EXPECT_GE(page, 0) << "\"" << row[0] << "\" is broken over lines";
    rowPages.push_back(std::max(page, 0));
    if (!Squeeze(row[3]).empty()) {
      EXPECT_GE(PageOf(pages, Squeeze(row[3]), from), 0) << "\"" << row[3] << "\" is broken over lines";
    }
    unknown += Squeeze(row[3]) == "未知结论";
    // The requirement: the item's description in the rule file, with the limit it names.
    const std::string require = Squeeze(row[2]);
    if (require.empty())
      continue;
    ++required;
    bool fromRule = false;
    for (const std::string& d : descs)
      fromRule = fromRule || require.rfind(Squeeze(d), 0) == 0;
    EXPECT_TRUE(fromRule) << "the requirement \"" << row[2] << "\" is no description of the rule file";
    EXPECT_EQ(require.find("请先用"), std::string::npos) << row[2];
    EXPECT_EQ(require.find("不在限值表"), std::string::npos) << row[2];
  }
  EXPECT_GT(unknown, 0) << "the sample's shape coefficient reads 未知结论";
  EXPECT_GT(required, 3);
  // The overall conclusion (the last row) with the last three checks; the header on every page.
  ASSERT_GE(rowPages.size(), 4u);
  for (size_t k = rowPages.size() - 4; k + 1 < rowPages.size(); ++k)
    EXPECT_EQ(rowPages[k], rowPages.back()) << Squeeze(rows[k + 1][0]) << " is not on the page of the conclusion";
  for (int q = rowPages.front(); q <= rowPages.back(); ++q)
    EXPECT_EQ(PageOf(pages, "检查项计算值标准要求", static_cast<size_t>(q)), q) << "page " << q + 1 << " has no header";
}

} // namespace ReviewFormPagesCases
