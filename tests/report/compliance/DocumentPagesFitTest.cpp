// DocumentPagesFitTest.cpp - every document the report and form commands write on the two samples,
// as a reviewer holds it: each table within the page's text width, each verdict on the paper.
//
// cadhost runs the main job's report ("JNBG" answered "0"), the review forms ("BSB" with the
// standard's first form, "BSBB") and the trade-off report ("XNBG") on a copy of each sample (and on
// the public sample the label report "BSBG" and the result "NXJG"); every
// .docx a command leaves is kept under the command's name. LibreOffice lays them all out in one
// conversion to PDF, and pdftotext -bbox gives each word's place on its page. Then, per document:
//   - every table's columns, as saved, add up to at most the text width of the page (its page
//     width less its left and right margins, read from the document's own section);
//   - no word of any page reaches past the right margin (the text column's right edge, with the
//     slack of a border line);
//   - every verdict heading ("结论", "可否性能权衡") the document's tables hold is on a page of the PDF,
//     as many times as the document has it;
//   - no figure is broken over two lines (a column too narrow for it): every figure of the document's
//     text ("0.700", "0.39", "1815") is a figure of the PDF's words as often as the document has it,
//     where a figure broken in a cell ("0.70" over "0") would leave its pieces instead.
// The city book of Shenzhen ("SZBG") is written on both samples too, with its own plug-in.
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "office/OoxmlPackage.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

// A word may reach this far (points) past the margin: the half width of a border line and rounding.
constexpr double kEdgeSlack = 2.0;
constexpr double kTwipsPerPoint = 20.0;
// A table's saved columns may exceed the text width by rounding to whole twips, one per column.
constexpr double kGridSlackTwips = 64.0;

// The number in attribute `name` of the element starting at `from` (its tag up to '>'); -1 without it.
double Attr(const std::string& xml, size_t from, const std::string& name) {
  const size_t close = xml.find('>', from);
  const size_t a = xml.find(" " + name + "=\"", from);
  if (a == std::string::npos || a > close)
    return -1;
  return std::stod(xml.substr(a + name.size() + 3));
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++n;
  return n;
}

// What a saved document says of its page and tables.
struct SDocLayout {
  double textWidthPt = 0, rightEdgePt = 0; // the text column's width and right edge (points)
  std::vector<double> tableWidthsTwips;    // each table's columns added up, in document order
  std::map<std::string, size_t> verdicts;  // verdict headings in table cells and how often
};

SDocLayout ReadLayout(const std::string& docx) {
  SDocLayout d;
  office::OoxmlPackage pkg;
  std::string error;
  if (!pkg.Load(docx, error))
    return d;
  const std::string* xmlp = pkg.Part("word/document.xml");
  if (!xmlp)
    return d;
  const std::string& xml = *xmlp;
  // The body's own section: the last one, after every table.
  const size_t sz = xml.rfind("<w:pgSz ");
  const size_t mar = xml.rfind("<w:pgMar ");
  if (sz != std::string::npos && mar != std::string::npos) {
    const double w = Attr(xml, sz, "w:w"), l = Attr(xml, mar, "w:left"), r = Attr(xml, mar, "w:right");
    d.textWidthPt = (w - l - r) / kTwipsPerPoint;
    d.rightEdgePt = (w - r) / kTwipsPerPoint;
  }
  for (size_t g = xml.find("<w:tblGrid>"); g != std::string::npos; g = xml.find("<w:tblGrid>", g + 1)) {
    const size_t end = xml.find("</w:tblGrid>", g);
    double sum = 0;
    for (size_t c = xml.find("<w:gridCol ", g); c != std::string::npos && c < end; c = xml.find("<w:gridCol ", c + 1))
      sum += std::max(0.0, Attr(xml, c, "w:w"));
    d.tableWidthsTwips.push_back(sum);
  }
  // A verdict heading is the whole text of a cell's paragraph.
  for (const char* v : {"结论", "可否性能权衡"})
    d.verdicts[v] = Count(xml, std::string("<w:t xml:space=\"preserve\">") + v + "</w:t></w:r></w:p></w:tc>") +
                    Count(xml, std::string("<w:t>") + v + "</w:t></w:r></w:p></w:tc>");
  return d;
}

// The figures of a text: runs of digits with the points between them ("0.700", "2016", "4.2.1"), each
// with how often it occurs.
void AddFigures(const std::string& text, std::map<std::string, size_t>& figures) {
  for (size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) ||
                               (text[j] == '.' && j + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[j + 1])))))
      ++j;
    ++figures[text.substr(i, j - i)];
    i = j;
  }
}

// The figures of a saved document's text, paragraph by paragraph (cells included).
std::map<std::string, size_t> DocumentFigures(const std::string& docx) {
  std::map<std::string, size_t> figures;
  office::OoxmlPackage pkg;
  std::string error;
  if (!pkg.Load(docx, error) || !pkg.Part("word/document.xml"))
    return figures;
  // Tabs and line breaks part the figures around them, as blanks do.
  std::string xml = *pkg.Part("word/document.xml");
  for (const char* blank : {"<w:tab/>", "<w:br/>", "<w:br w:type=\"page\"/>"})
    for (size_t at = xml.find(blank); at != std::string::npos; at = xml.find(blank, at))
      xml.replace(at, std::strlen(blank), "<w:t> </w:t>");
  std::string paragraph;
  for (size_t at = 0; at < xml.size();) {
    const size_t t = xml.find("<w:t", at), p = xml.find("</w:p>", at);
    if (p != std::string::npos && (t == std::string::npos || p < t)) {
      AddFigures(paragraph, figures);
      paragraph.clear();
      at = p + 6;
      continue;
    }
    if (t == std::string::npos)
      break;
    const char after = t + 4 < xml.size() ? xml[t + 4] : '\0';
    const size_t close = xml.find('>', t);
    if ((after != '>' && after != ' ') || close == std::string::npos || xml[close - 1] == '/') {
      at = t + 4; // <w:tbl>, <w:tc>, <w:tab/>, an empty text
      continue;
    }
    const size_t end = xml.find("</w:t>", close);
    paragraph += xml.substr(close + 1, end - close - 1);
    at = end;
  }
  AddFigures(paragraph, figures);
  return figures;
}

// One word of the PDF: its page, right edge and text.
struct SWord {
  int page = 0;
  double xMax = 0;
  std::string text;
};

struct SPdfWords {
  std::vector<SWord> words;
  std::string allText; // the words run together, to find texts across word breaks
};

SPdfWords ReadWords(const std::string& pdf, const std::string& folder) {
  SPdfWords out;
  const std::string html = folder + "/" + fs::path(pdf).stem().string() + ".bbox.html";
  if (officetest::RunCommand("pdftotext -bbox -enc UTF-8 '" + pdf + "' '" + html + "'") != 0)
    return out;
  const std::string text = officetest::ReadText(html);
  int page = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t p = text.find("<page ", at), w = text.find("<word ", at);
    if (w == std::string::npos)
      break;
    if (p != std::string::npos && p < w) {
      ++page;
      at = p + 1;
      continue;
    }
    SWord word;
    word.page = page;
    word.xMax = Attr(text, w, "xMax");
    const size_t open = text.find('>', w), close = text.find("</word>", w);
    word.text = text.substr(open + 1, close - open - 1);
    out.allText += word.text;
    out.words.push_back(word);
    at = close;
  }
  return out;
}

// A command of a run: its name, its script and the plug-ins it needs (the main job's by default).
struct SCommand {
  std::string name, script, load;
};

// The documents the commands leave in the project folder, by "<command>-<file name>".
struct SSampleDocs {
  std::string log;
  std::map<std::string, std::string> docs; // label -> .docx path
  std::map<std::string, std::string> pdfs; // label -> .pdf path
  std::unique_ptr<TempFolder> keep, conv;
};

SSampleDocs RunSample(const std::string& sample, const std::string& drawing, const std::vector<SCommand>& commands) {
  SSampleDocs s;
  s.keep = std::make_unique<TempFolder>();
  s.conv = std::make_unique<TempFolder>();
  TempFolder work;
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/" + sample, work.Path(), fs::copy_options::recursive);
  for (const auto& [name, script, load] : commands) {
    const std::string scr = s.keep->File(name + ".scr");
    EXPECT_TRUE(WriteFileAtomic(scr, script));
    const std::string plugins = load.empty() ? std::string(VESK_SOURCE_DIR) + "/samples/main-job/load.lst" : load;
    const std::string cmd = "cd '" + work.Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                            "/data' --load '" + plugins + "' '" + work.File(drawing) + "' --script '" + scr +
                            "' </dev/null 2>&1";
    std::string log;
    officetest::RunCommand(cmd, &log);
    s.log += "== " + name + "\n" + log;
    for (const auto& e : fs::directory_iterator(work.Path()))
      if (e.path().extension() == ".docx") {
        const std::string label = name + "-" + e.path().filename().string();
        const std::string to = s.keep->File(label);
        fs::rename(e.path(), to);
        s.docs[label] = to;
      }
  }
  if (s.docs.empty() || !officeoracle::HaveSoffice())
    return s;
  // One conversion for every document of the sample.
  std::string files;
  for (const auto& [label, path] : s.docs)
    files += " '" + path + "'";
  const std::string dir = s.conv->Path();
  std::string out;
  officetest::RunCommand("HOME='" + dir + "' timeout -k 10 300 soffice -env:UserInstallation=file://" + dir +
                             "/profile --headless --norestore --nologo --convert-to pdf --outdir '" + dir + "'" +
                             files + " 2>&1",
                         &out);
  for (const auto& [label, path] : s.docs) {
    const std::string pdf = dir + "/" + fs::path(path).stem().string() + ".pdf";
    if (fs::exists(pdf))
      s.pdfs[label] = pdf;
  }
  return s;
}

// Checks every document of the sample; the text of each one's pages (words run together) by label.
std::map<std::string, std::string> CheckDocuments(const SSampleDocs& s, const std::vector<std::string>& expected) {
  std::map<std::string, std::string> texts;
  std::string written;
  for (const auto& [label, path] : s.docs)
    written += label + " ";
  ::testing::Test::RecordProperty("documents", written);
  for (const std::string& label : expected)
    EXPECT_TRUE(s.docs.count(label)) << label << " was not written\n" << s.log;
  for (const auto& [label, docx] : s.docs) {
    SCOPED_TRACE(label);
    const auto pdf = s.pdfs.find(label);
    if (pdf == s.pdfs.end()) {
      ADD_FAILURE() << "LibreOffice made no PDF of " << docx;
      continue;
    }
    const SDocLayout d = ReadLayout(docx);
    EXPECT_GT(d.textWidthPt, 0) << "the document states its page";
    for (size_t t = 0; t < d.tableWidthsTwips.size(); ++t)
      EXPECT_LE(d.tableWidthsTwips[t], d.textWidthPt * kTwipsPerPoint + kGridSlackTwips)
          << "table " << t + 1 << " is wider than the text width";
    const SPdfWords words = ReadWords(pdf->second, s.conv->Path());
    texts[label] = words.allText;
    EXPECT_FALSE(words.words.empty()) << pdf->second;
    int beyond = 0;
    for (const SWord& w : words.words)
      if (w.xMax > d.rightEdgePt + kEdgeSlack && beyond++ < 5)
        ADD_FAILURE() << "\"" << w.text << "\" on page " << w.page << " reaches " << w.xMax
                      << " pt, past the text column's right edge at " << d.rightEdgePt << " pt";
    for (const auto& [verdict, n] : d.verdicts)
      EXPECT_GE(Count(words.allText, verdict), n) << "the verdict column \"" << verdict << "\" is not on the pages";
    std::map<std::string, size_t> printed;
    for (const SWord& w : words.words)
      AddFigures(w.text, printed);
    int broken = 0;
    for (const auto& [figure, n] : DocumentFigures(docx))
      if (printed[figure] < n && broken++ < 8)
        ADD_FAILURE() << "the figure \"" << figure << "\" is on the pages " << printed[figure] << " times of " << n
                      << ": broken over lines in a column too narrow for it";
  }
  return texts;
}

} // namespace

TEST(DocumentPagesFit, the_residential_samples_documents_keep_their_tables_and_verdicts_on_the_page) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  VESK_NEED_PDFTOTEXT();
  const SSampleDocs s = RunSample("residential", "residential-2storey.dwx",
                                  {{"JNBG", "JNBG\n0\n", ""},
                                   {"BSB", "BSB\nselect 1014 0\nOK\n", ""},
                                   {"BSBB", "BSBB\nOK\n", ""},
                                   {"XNBG", "XNBG\n", ""},
                                   {"SZBG", "SZBG\n", "EnergyModel,CityLedger"}});
  const auto texts = CheckDocuments(s, {"JNBG-建筑节能计算报告.docx", "BSB-严寒和寒冷区居建2018审查表.docx",
                                        "BSBB-严寒和寒冷区居建2018审查表.docx", "XNBG-建筑节能计算报告.docx",
                                        "SZBG-深圳市-居住建筑节能计算书.docx"});
  // The sample's only window facing up is its dormer's, which is no skylight: the skylight section
  // says there is none, as the skylight ratio before it does.
  const auto report = texts.find("JNBG-建筑节能计算报告.docx");
  ASSERT_NE(report, texts.end());
  EXPECT_NE(report->second.find("7屋面天窗无天窗"), std::string::npos) << report->second.substr(0, 4000);
}

TEST(DocumentPagesFit, the_public_samples_documents_keep_their_tables_and_verdicts_on_the_page) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  VESK_NEED_PDFTOTEXT();
  const SSampleDocs s = RunSample("public", "public-small.dwx",
                                  {{"JNBG", "JNBG\n0\n", ""},
                                   {"BSB", "BSB\nselect 1014 0\nOK\n", ""},
                                   {"BSBB", "BSBB\nOK\n", ""},
                                   {"XNBG", "XNBG\n", ""},
                                   {"BSBG", "BSBG\nOK\n", ""},
                                   {"NXJG", "NXJG\n", ""},
                                   {"SZBG", "SZBG\n", "EnergyModel,CityLedger"}});
  CheckDocuments(s, {"JNBG-建筑节能计算报告.docx", "BSB-建筑节能审查表2021.docx", "BSBB-建筑节能审查表2021.docx",
                     "XNBG-建筑节能计算报告.docx", "SZBG-深圳市-公共建筑节能计算书.docx"});
  // "BSBB" finds the standard's own form where the standard ships it; the label standards "BSBG" and
  // "NXJG" read name a parent standard the reader knows (JGJ/T 288-2012).
  EXPECT_EQ(s.log.find("未找到模板文件"), std::string::npos) << s.log;
  EXPECT_EQ(s.log.find("警告"), std::string::npos) << s.log;
}
