// WordFileTest.cpp - .docx files: round trips, damaged input, and independent readers.
#include "OfficeTestSupport.h"
#include "OfficeOracle.h"

#include "office/OfficeError.h"
#include "office/OfficePrograms.h"
#include "office/OoxmlPackage.h"
#include "office/TableFit.h"
#include "office/WordApp.h"

#include "base/FileIO.h"
#include "base/Text.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

// The tests of this file and the names they take from their suite's namespace.
namespace WordFileCases {

using namespace office;
using officetest::TempFolder;

namespace {

const uint32_t kHeaderGrey = 0xE6E6E6;

// A report template of our own: title line, fields at bookmarks, a picture place and a contents
// table. Saved under the legacy name, as the installation names its templates.
std::string MakeTemplate(const TempFolder& dir) {
  WordApp app;
  auto doc = app.AddDocument();
  Selection& sel = doc->GetSelection();
  sel.TypeText("建筑节能计算报告书\n");
  doc->MakeRange(0, 9).SetStyle(-2);
  doc->MakeRange(0, 9).SetAlignment(1);
  sel.TypeText("项目名称：[项目名称]\n");
  doc->AddBookmark("项目名称", doc->MakeRange(15, 21));
  sel.TypeText("[二维码]\n");
  doc->AddBookmark("二维码", doc->MakeRange(sel.Start() - 6, sel.Start() - 1));
  sel.TypeText("目录\n");
  const size_t at = sel.Start();
  doc->InsertField(sel.GetRange(), "TOC \\o \"1-3\" \\h \\z \\u");
  doc->AddBookmark("目录", doc->MakeRange(at, at + 2));
  sel.EndKey(6, 0); // after the field
  sel.GetRange().SetText("\n");
  doc->SaveAs(dir.File("节能报告.dot"), 1);
  return dir.File("节能报告.dot");
}

void WordFileAppendHeading(Selection& sel, const std::string& text, int level) {
  sel.GoTo(3, -1);
  Range r = sel.GetRange();
  r.SetText("\n");
  sel.TypeText(text);
  sel.SetStyle(-(level + 1));
  r.RemoveNumbers();
  sel.MoveDown(5, 1, 0);
}

void WordFileSetBookmarkText(Document& doc, const std::string& name, const std::string& text) {
  Selection& sel = doc.GetSelection();
  sel.Select(doc.BookmarkRange(name));
  sel.SetText(text);
  doc.AddBookmark(name, sel.GetRange());
}

// The sample report: a filled bookmark, a picture at a bookmark, headings, a table with a merged
// two-row header, contents brought up to date.
std::string MakeReport(const TempFolder& dir) {
  const std::string tmpl = MakeTemplate(dir);
  WriteFileAtomic(dir.File("stamp.png"), officetest::MakePng(120, 60, 0x2060C0));
  WordApp app;
  auto doc = app.AddDocument(tmpl);
  doc->SetBuiltInProperty("Title", "建筑能效测评报告书");
  Selection& sel = doc->GetSelection();
  WordFileSetBookmarkText(*doc, "项目名称", "绿洲花园3号楼");
  sel.Select(doc->BookmarkRange("二维码"));
  sel.InsertPicture(dir.File("stamp.png"));

  WordFileAppendHeading(sel, "一、建筑概况", 1);
  sel.GoTo(3, -1);
  sel.TypeText("本工程位于夏热冬冷地区，体形系数见下表。");
  sel.GetRange().SetText("\n");
  WordFileAppendHeading(sel, "1.1 外墙传热系数", 2);
  sel.GoTo(3, -1);
  Table t = doc->AddTable(sel.GetRange(), 4, 4);
  const double widths[] = {100, 100, 110, 105};
  for (int c = 1; c <= 4; ++c)
    t.SetColumnWidth(c, widths[c - 1]);
  for (int b = -4; b <= -1; ++b)
    t.SetBorderLineWidth(b, 12);
  const char* head1[] = {"部位", "传热系数", "", "结论"};
  const char* head2[] = {"", "设计值", "限值", ""};
  const char* body[2][4] = {{"外墙", "0.82", "1.00", "满足"}, {"屋面", "0.55", "0.70", "满足"}};
  for (int c = 1; c <= 4; ++c) {
    t.SelectCell(1, c);
    sel.SetText(head1[c - 1]);
    t.SelectCell(2, c);
    sel.SetText(head2[c - 1]);
    for (int r = 0; r < 2; ++r) {
      t.SelectCell(r + 3, c);
      sel.SetText(body[r][c - 1]);
    }
  }
  for (int r = 1; r <= 2; ++r) {
    t.SetRowShading(r, kHeaderGrey);
    t.SelectRow(r);
    sel.SetAlignment(1);
  }
  t.SelectCell(3, 4);
  sel.SetColorIndex(6);
  // Pending merges, applied last first: A over the cell below, B|C, D over the cell below.
  t.MergeCells(1, 4, 2, 4);
  t.MergeCells(1, 2, 1, 3);
  t.MergeCells(1, 1, 2, 1);
  sel.GoTo(3, -1);
  sel.InsertBreak(2); // the conclusion starts a new page
  WordFileAppendHeading(sel, "二、结论", 1);
  sel.GoTo(3, -1);
  sel.TypeText("所有项目均满足标准要求。");
  sel.InsertSymbol(0xF0FE, "Wingdings"); // a ticked box
  sel.Select(doc->BookmarkRange("目录"));
  sel.UpdateFields();
  doc->SaveAs(dir.File("示例报告.docx"));
  return dir.File("示例报告.docx");
}

Table FindTable(Document& doc) { return doc.TableItem(1); }

} // namespace

TEST(WordFile, ReportReopensWithItsContent) {
  TempFolder dir;
  const std::string path = MakeReport(dir);
  WordApp app;
  auto doc = app.OpenDocument(path);
  EXPECT_EQ(doc->BuiltInProperty("Title"), "建筑能效测评报告书");
  EXPECT_EQ(doc->BookmarkRange("项目名称").Text(), "绿洲花园3号楼");
  EXPECT_EQ(doc->BookmarkCount(), 2); // the picture replaced all of "二维码", which removes it
  EXPECT_FALSE(doc->BookmarkExists("二维码"));
  EXPECT_EQ(doc->PictureCount(), 1);
  const std::string text = doc->Text();
  // The contents entries, then the headings themselves.
  EXPECT_NE(text.find("目录\r建筑节能计算报告书\r一、建筑概况\r1.1 外墙传热系数\r二、结论\r"),
            std::string::npos)
      << text;
  EXPECT_LT(text.find("二、结论\r"), text.find("本工程位于"));
  EXPECT_NE(text.find("\f二、结论\r所有项目均满足标准要求。\xEF\x83\xBE"), std::string::npos);
  const size_t tick = doc->Size() - 2;
  EXPECT_EQ(doc->MakeRange(tick, tick + 1).FontName(), "Wingdings");
  EXPECT_NE(text.find("所有项目均满足标准要求。"), std::string::npos);

  Table t = FindTable(*doc);
  EXPECT_EQ(t.RowCount(), 4);
  EXPECT_EQ(t.ColumnCount(), 4);
  EXPECT_EQ(t.CellCount(1), 3); // A | B+C | D
  EXPECT_EQ(t.CellText(1, 2), "传热系数");
  EXPECT_EQ(t.CellFormatAt(1, 2).gridSpan, 2);
  EXPECT_EQ(t.CellFormatAt(1, 1).vMerge, 1);
  EXPECT_THROW(t.CellText(2, 1), OfficeError);
  EXPECT_EQ(t.CellText(2, 2), "设计值");
  EXPECT_EQ(t.CellFormatAt(2, 2).shading, kHeaderGrey);
  EXPECT_EQ(t.CellRange(1, 2).Alignment(), 1);
  EXPECT_EQ(t.CellRange(3, 4).ColorIndex(), 6);
  EXPECT_DOUBLE_EQ(t.ColumnWidth(3), 110);
  EXPECT_EQ(t.Border(-1).lineWidth, 12);
  EXPECT_EQ(t.Border(-5).lineWidth, 4);

  // The contents survive; updating again gives the same entries.
  Selection& sel = doc->GetSelection();
  sel.Select(doc->BookmarkRange("目录"));
  const std::string before = doc->Text();
  EXPECT_EQ(sel.UpdateFields(), 1);
  EXPECT_EQ(doc->Text(), before);
}

TEST(WordFile, EveryXmlPartIsWellFormed) {
  if (!officetest::HaveProgram("xmllint"))
    GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
  TempFolder dir;
  const std::string path = MakeReport(dir);
  EXPECT_EQ(officetest::LintPackage(path), std::vector<std::string>());
  EXPECT_EQ(officetest::LintPackage(dir.File("节能报告.dotx")), std::vector<std::string>());
}

TEST(WordFile, LegacyNamesMapToOfficeOpenXmlFiles) {
  const struct {
    const char* asked;
    int format;
    const char* written;
  } cases[] = {{"a.doc", 0, "a.docx"}, {"a.dot", 1, "a.dotx"}, {"a", 16, "a.docx"},
               {"a", 1, "a.dotx"},     {"a.docx", 16, "a.docx"}};
  for (const auto& c : cases)
    EXPECT_EQ(Document::SavePathFor(c.asked, c.format), c.written) << c.asked;
  TempFolder dir;
  const std::string tmpl = MakeTemplate(dir);
  EXPECT_TRUE(std::filesystem::exists(dir.File("节能报告.dotx")));
  WordApp app;
  auto doc = app.AddDocument(tmpl); // ".dot" finds the ".dotx"
  EXPECT_TRUE(doc->BookmarkExists("项目名称"));
  EXPECT_TRUE(doc->FullName().empty()); // a new document, not the template
  OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(dir.File("节能报告.dotx"), error)) << error;
  EXPECT_EQ(pkg.ContentType("word/document.xml"),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
}

TEST(WordFile, FailedSaveRaisesAndKeepsNoPartialFile) {
  TempFolder dir;
  WriteFileAtomic(dir.File("plain"), "not a folder");
  WordApp app;
  auto doc = app.AddDocument();
  doc->GetSelection().TypeText("内容");
  EXPECT_THROW(doc->SaveAs(dir.File("plain/报告.docx")), OfficeError);
  EXPECT_FALSE(doc->Saved());
  EXPECT_TRUE(doc->FullName().empty());
}

TEST(WordFile, DamagedPackagesGiveClearErrors) {
  TempFolder dir;
  const std::string good = MakeReport(dir);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(good, bytes));
  OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(good, error));
  auto variant = [&](const std::string& part, const std::string* data) {
    OoxmlPackage p = pkg;
    if (data)
      p.SetPart(part, *data);
    else
      p.RemovePart(part);
    std::string e;
    return p.ToBytes(e);
  };
  const std::string badXml = "<w:document><w:body><w:p></w:body>";
  std::string deep = "<w:document xmlns:w=\"x\"><w:body>";
  for (int i = 0; i < 40; ++i)
    deep += "<w:tbl><w:tr><w:tc>";
  deep += "<w:p/>";
  for (int i = 0; i < 40; ++i)
    deep += "</w:tc></w:tr></w:tbl>";
  deep += "</w:body></w:document>";
  const std::string notDoc = "<x/>";
  const struct {
    const char* name;
    std::string data;
    const char* expected; // in the message
  } cases[] = {
      {"empty.docx", "", "not an Office Open XML package"},
      {"text.docx", "just some text", "not an Office Open XML package"},
      {"legacy.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'),
       "legacy binary"},
      {"truncated.docx", bytes.substr(0, bytes.size() / 2), "not an Office Open XML package"},
      {"nomain.docx", variant("word/document.xml", nullptr), "no main document part"},
      {"badxml.docx", variant("word/document.xml", &badXml), "word/document.xml：第"},
      {"deep.docx", variant("word/document.xml", &deep), "nested deeper"},
      {"notdoc.docx", variant("word/document.xml", &notDoc), "not a WordprocessingML"},
  };
  WordApp app;
  for (const auto& c : cases) {
    const std::string file = dir.File(c.name);
    ASSERT_TRUE(WriteFileAtomic(file, c.data));
    try {
      app.AddDocument(file);
      ADD_FAILURE() << c.name << " opened";
    } catch (const OfficeError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.name), std::string::npos) << what;
      if (std::string(c.expected) != "legacy.doc") {
        EXPECT_NE(what.find(c.expected), std::string::npos) << c.name << ": " << what;
      }
    }
  }
  EXPECT_EQ(app.DocumentCount(), 0);
  EXPECT_THROW(app.AddDocument(dir.File("missing.dot")), OfficeError);
}

TEST(WordFile, NotInstalledSwitchRefusesTheApplication) {
  OnScopeExit restore([was = IsProgramInstalled(OfficeProgram::Word)] { SetProgramInstalled(OfficeProgram::Word, was); });
  SetProgramInstalled(OfficeProgram::Word, false);
  EXPECT_EQ(WordApp::Create(), nullptr);
  SetProgramInstalled(OfficeProgram::Word, true);
  EXPECT_NE(WordApp::Create(), nullptr);
}

// LibreOffice reads the report independently: text, merged header cells and bookmarks in its
// HTML export, and a PDF whose first page renders.
TEST(WordFile, LibreOfficeReadsAndRendersTheReport) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder dir;
  const std::string report = MakeReport(dir);
  TempFolder htmlDir, pdfDir;
  auto html = std::async(std::launch::async, [&] {
    return officeoracle::SofficeConvert(report, "html:HTML (StarWriter)", htmlDir.Path(), "html");
  });
  auto pdf = std::async(std::launch::async, [&] {
    return officeoracle::SofficeConvert(report, "pdf", pdfDir.Path(), "pdf");
  });
  const std::string htmlFile = html.get(), pdfFile = pdf.get();
  ASSERT_FALSE(htmlFile.empty()) << "LibreOffice did not convert the report to HTML";
  const std::string page = officetest::ReadText(htmlFile);
  for (const char* needle : {"绿洲花园", "号楼", "一、建筑概况", "传热系数", "设计值", "满足",
                             "所有项目均满足标准要求", "name=\"项目名称\"", "colspan=\"2\"",
                             "rowspan=\"2\"", "<img"})
    EXPECT_NE(page.find(needle), std::string::npos) << needle;

  ASSERT_FALSE(pdfFile.empty()) << "LibreOffice did not render the report to PDF";
  if (officetest::HaveProgram("pdftotext")) {
    std::string text;
    officetest::RunCommand("pdftotext -f 1 -l 1 '" + pdfFile + "' -", &text);
    EXPECT_NE(text.find("建筑节能计算报告书"), std::string::npos) << text;
    EXPECT_NE(text.find("外墙"), std::string::npos) << text;
  }
  if (officetest::HaveProgram("pdftoppm")) {
    ASSERT_EQ(officetest::RunCommand("pdftoppm -f 1 -l 1 -r 60 -png -singlefile '" + pdfFile +
                                     "' '" + pdfDir.File("page1") + "'"),
              0);
    std::string png;
    ASSERT_TRUE(ReadFileBytes(pdfDir.File("page1.png"), png));
    EXPECT_GT(png.size(), 2000u); // a page with text, a table and a picture
    if (const char* keep = std::getenv("VESK_OFFICE_SAMPLE_DIR")) {
      std::filesystem::copy_file(report, std::string(keep) + "/示例报告.docx",
                                 std::filesystem::copy_options::overwrite_existing);
      std::filesystem::copy_file(pdfFile, std::string(keep) + "/示例报告.pdf",
                                 std::filesystem::copy_options::overwrite_existing);
      std::filesystem::copy_file(pdfDir.File("page1.png"), std::string(keep) + "/示例报告.png",
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

// A table longer than a page with two heading rows and its rows kept whole, under a heading kept
// with what follows: the properties come back when the file is reopened, and LibreOffice, laying the
// document out on its own, starts every page the table goes on over with the two heading rows and
// never splits a row.
TEST(WordFile, HeadingRowsRepeatOnEveryPageTheTableGoesOnOver) {
  TempFolder dir;
  const std::string file = dir.File("长表.docx");
  constexpr int kRows = 90;
  {
    WordApp app;
    auto doc = app.AddDocument();
    Selection& sel = doc->GetSelection();
    sel.TypeText("附表 构造层次\n");
    doc->MakeRange(0, 7).SetStyle(-2);
    doc->MakeRange(0, 7).SetKeepWithNext(true);
    Table t = doc->AddTable(sel.GetRange(), kRows, 3);
    const char* head[2][3] = {{"材料名称", "厚度", "导热系数"}, {"（由外到内）", "(mm)", "W/(m.K)"}};
    for (int c = 1; c <= 3; ++c)
      for (int r = 1; r <= 2; ++r) {
        t.SelectCell(r, c);
        sel.SetText(head[r - 1][c - 1]);
      }
    for (int r = 3; r <= kRows; ++r) {
      t.SelectCell(r, 1);
      sel.SetText("第" + std::to_string(r - 2) + "层");
    }
    t.SetHeadingRows(2);
    t.SetAllowRowBreak(false);
    for (int r = 1; r <= 2; ++r) {
      t.SelectRow(r);
      sel.SetKeepWithNext(true);
    }
    doc->SaveAs(file);
  }
  {
    WordApp app;
    auto doc = app.OpenDocument(file);
    ASSERT_EQ(doc->TableCount(), 1);
    const Table t = doc->TableItem(1);
    EXPECT_EQ(t.HeadingRows(), 2);
    EXPECT_FALSE(t.AllowRowBreak());
    EXPECT_TRUE(doc->MakeRange(0, 7).KeepWithNext());
    EXPECT_TRUE(t.CellRange(2, 3).KeepWithNext());
    EXPECT_FALSE(t.CellRange(3, 1).KeepWithNext());
  }
  // A table without the properties keeps none.
  {
    WordApp app;
    auto doc = app.AddDocument();
    Table t = doc->AddTable(doc->GetSelection().GetRange(), 2, 2);
    EXPECT_EQ(t.HeadingRows(), 0);
    EXPECT_TRUE(t.AllowRowBreak());
    doc->SaveAs(dir.File("短表.docx"));
    auto again = app.OpenDocument(dir.File("短表.docx"));
    EXPECT_EQ(again->TableItem(1).HeadingRows(), 0);
    EXPECT_TRUE(again->TableItem(1).AllowRowBreak());
  }

  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  VESK_NEED_PDFTOTEXT();
  TempFolder pdfDir;
  const std::string pdf = officeoracle::SofficeConvert(file, "pdf", pdfDir.Path(), "pdf");
  ASSERT_FALSE(pdf.empty());
  ASSERT_EQ(officetest::RunCommand("pdftotext -raw -enc UTF-8 '" + pdf + "' '" + pdfDir.File("p.txt") + "'"), 0);
  std::vector<std::string> pages;
  for (std::string page : Split(officetest::ReadText(pdfDir.File("p.txt")), "\f")) {
    page.erase(std::remove_if(page.begin(), page.end(), [](char c) { return c == ' ' || c == '\n'; }), page.end());
    if (!page.empty())
      pages.push_back(page);
  }
  ASSERT_GE(pages.size(), 2u) << "the table goes on over a page";
  const std::string header = "材料名称厚度导热系数（由外到内）(mm)W/(m.K)";
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    const size_t at = pages[p].find(header);
    ASSERT_NE(at, std::string::npos) << pages[p];
    EXPECT_LT(at, pages[p].find("第")) << "the heading rows come first: " << pages[p];
  }
  EXPECT_NE(pages.back().find("第" + std::to_string(kRows - 2) + "层"), std::string::npos);
}

// Well-formed but odd markup (unpaired bookmarks and field marks, a cell without a paragraph, a
// merge continuing from nothing, spans beyond the grid, a row without cells, a picture whose part
// is missing) opens, edits and saves without harm.
TEST(WordFile, OddButWellFormedMarkupOpensAndSaves) {
  TempFolder dir;
  OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(MakeReport(dir), error)) << error;
  const std::string odd =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>"
      "<w:bookmarkEnd w:id=\"7\"/><w:p><w:bookmarkStart w:id=\"1\" w:name=\"open\"/><w:r>"
      "<w:fldChar w:fldCharType=\"end\"/><w:t>a</w:t><w:sym w:font=\"Wingdings\" w:char=\"zz\"/>"
      "<w:fldChar w:fldCharType=\"begin\"/><w:instrText>PAGE</w:instrText></w:r>"
      "<w:r><w:drawing><a:blip xmlns:a=\"x\" r:embed=\"rId404\"/></w:drawing></w:r></w:p>"
      "<w:tbl><w:tr><w:tc><w:tcPr><w:vMerge/><w:gridSpan w:val=\"99\"/></w:tcPr></w:tc>"
      "<w:tc><w:p><w:r><w:t>b</w:t></w:r></w:p></w:tc></w:tr><w:tr/>"
      "<w:tr><w:tc><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl></w:tc></w:tr></w:tbl>"
      "<w:tbl/></w:body></w:document>";
  pkg.SetPart("word/document.xml", odd);
  ASSERT_TRUE(pkg.Save(dir.File("odd.docx"), error)) << error;
  WordApp app;
  auto doc = app.OpenDocument(dir.File("odd.docx"));
  ASSERT_EQ(doc->TableCount(), 1);
  Table t = doc->TableItem(1);
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.CellText(1, 2), "b");
  EXPECT_THROW(t.CellText(1, 1), OfficeError);
  t.SelectCell(2, 1);
  doc->GetSelection().TypeText("c");
  t.InsertRowsAbove(1, 1);
  doc->SaveAs(dir.File("odd2.docx"));
  auto again = app.OpenDocument(dir.File("odd2.docx"));
  EXPECT_EQ(again->TableItem(1).RowCount(), 3);
  EXPECT_TRUE(again->BookmarkExists("open"));
}

// Parts of a template the model does not edit (here a page header) stay with the document.
TEST(WordFile, TemplateHeaderPartsCarryOverToTheReport) {
  TempFolder dir;
  const std::string tmpl = MakeTemplate(dir);
  OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(dir.File("节能报告.dotx"), error)) << error;
  pkg.SetPart("word/header1.xml",
              "<w:hdr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
              "<w:p><w:r><w:t>页眉：节能计算</w:t></w:r></w:p></w:hdr>",
              "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
  auto rels = pkg.Rels("word/document.xml");
  rels.push_back({"rIdHeader1",
                  "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header",
                  "word/header1.xml", false});
  pkg.SetRels("word/document.xml", rels);
  std::string body = *pkg.Part("word/document.xml");
  const size_t sect = body.rfind("<w:sectPr>");
  ASSERT_NE(sect, std::string::npos);
  body.insert(sect + 10, "<w:headerReference w:type=\"default\" r:id=\"rIdHeader1\"/>");
  pkg.SetPart("word/document.xml", body);
  ASSERT_TRUE(pkg.Save(dir.File("节能报告.dotx"), error)) << error;

  WordApp app;
  auto doc = app.AddDocument(tmpl);
  doc->GetSelection().TypeText("正文");
  doc->SaveAs(dir.File("带页眉.docx"));
  OoxmlPackage out;
  ASSERT_TRUE(out.Load(dir.File("带页眉.docx"), error)) << error;
  ASSERT_NE(out.Part("word/header1.xml"), nullptr);
  EXPECT_NE(out.Part("word/document.xml")->find("r:id=\"rIdHeader1\""), std::string::npos);
  bool related = false;
  for (const PackageRel& r : out.Rels("word/document.xml"))
    related |= r.id == "rIdHeader1" && r.target == "word/header1.xml";
  EXPECT_TRUE(related);
  EXPECT_EQ(out.ContentType("word/header1.xml"),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
}

// Symbols are stored as the word processor stores them, a w:sym of font and code, and read back so
// by us and by LibreOffice; text typed after a symbol is plain text in the formatting before it.
TEST(WordFile, SymbolsAreStoredWithTheirFontAndCode) {
  TempFolder dir;
  {
    WordApp app;
    auto doc = app.AddDocument();
    Selection& sel = doc->GetSelection();
    sel.TypeText("甲");
    sel.InsertSymbol(0xF0FE, "Wingdings"); // a ticked box
    sel.TypeText("乙");
    const size_t box = sel.Start();
    sel.InsertSymbol(0xF0A8, "Wingdings"); // an empty box, in red
    doc->MakeRange(box, box + 1).SetColorIndex(6);
    EXPECT_EQ(doc->MakeRange(2, 3).FontName(), "") << "乙 takes 甲's formatting";
    doc->SaveAs(dir.File("符号.docx"));
  }
  OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(dir.File("符号.docx"), error)) << error;
  const std::string* xml = pkg.Part("word/document.xml");
  ASSERT_NE(xml, nullptr);
  EXPECT_NE(xml->find("<w:sym w:font=\"Wingdings\" w:char=\"F0FE\"/>"), std::string::npos) << *xml;
  EXPECT_NE(xml->find("<w:sym w:font=\"Wingdings\" w:char=\"F0A8\"/>"), std::string::npos) << *xml;
  EXPECT_EQ(xml->find("\xEF\x83\xBE"), std::string::npos) << "no symbol as plain text\n" << *xml;

  WordApp app;
  auto doc = app.OpenDocument(dir.File("符号.docx"));
  EXPECT_EQ(doc->Text(), "甲\xEF\x83\xBE乙\xEF\x82\xA8\r");
  EXPECT_EQ(doc->MakeRange(1, 2).FontName(), "Wingdings");
  EXPECT_EQ(doc->MakeRange(2, 3).FontName(), "");
  EXPECT_EQ(doc->MakeRange(3, 4).FontName(), "Wingdings");
  EXPECT_EQ(doc->MakeRange(3, 4).ColorIndex(), 6);
  // Saved again, the symbols stay symbols.
  doc->SaveAs(dir.File("再存.docx"));
  OoxmlPackage again;
  ASSERT_TRUE(again.Load(dir.File("再存.docx"), error)) << error;
  EXPECT_NE(again.Part("word/document.xml")->find("w:char=\"F0A8\""), std::string::npos);

  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder conv;
  const std::string flat = officeoracle::SofficeConvert(dir.File("符号.docx"), "fodt", conv.Path(), "fodt");
  ASSERT_FALSE(flat.empty());
  const std::string odf = officetest::ReadText(flat);
  // The text properties of the span that holds a character, as LibreOffice read them.
  auto spanProps = [&](const std::string& ch) -> std::string {
    const size_t at = odf.find(ch);
    if (at == std::string::npos)
      return "(character not found)";
    const std::string open = "<text:span text:style-name=\"";
    const size_t span = odf.rfind(open, at);
    if (span == std::string::npos || odf.find('<', span + 1) < at)
      return "(not in a span of its own)";
    const std::string name = odf.substr(span + open.size(), odf.find('"', span + open.size()) - span - open.size());
    const size_t style = odf.find("<style:style style:name=\"" + name + "\"");
    if (style == std::string::npos)
      return "(no style " + name + ")";
    return odf.substr(style, odf.find("</style:style>", style) - style);
  };
  const std::string tick = spanProps("\xEF\x83\xBE"), box = spanProps("\xEF\x82\xA8");
  EXPECT_NE(tick.find("style:font-name=\"Wingdings\""), std::string::npos) << tick;
  EXPECT_EQ(tick.find("fo:color=\"#ff0000\""), std::string::npos) << tick;
  EXPECT_NE(box.find("style:font-name=\"Wingdings\""), std::string::npos) << box;
  EXPECT_NE(box.find("fo:color=\"#ff0000\""), std::string::npos) << box;
}

} // namespace WordFileCases

namespace WordFileCases {
namespace {

// The twips of every `<w:gridCol w:w="...">` of the first `<w:tblGrid>` at or after `from`.
std::vector<double> GridAt(const std::string& xml, size_t& from) {
  std::vector<double> cols;
  const size_t grid = xml.find("<w:tblGrid>", from);
  if (grid == std::string::npos)
    return cols;
  const size_t end = xml.find("</w:tblGrid>", grid);
  for (size_t at = xml.find("<w:gridCol w:w=\"", grid); at != std::string::npos && at < end;
       at = xml.find("<w:gridCol w:w=\"", at + 1))
    cols.push_back(std::stod(xml.substr(at + 16)));
  from = end;
  return cols;
}

// The number of attribute `name` of the first element `el` of the XML.
double AttrOf(const std::string& xml, const std::string& el, const std::string& name) {
  const size_t e = xml.find("<" + el + " ");
  const size_t a = e == std::string::npos ? e : xml.find(" " + name + "=\"", e);
  return a == std::string::npos ? -1 : std::stod(xml.substr(a + name.size() + 3));
}

double Sum(const std::vector<double>& v) {
  double s = 0;
  for (double x : v)
    s += x;
  return s;
}

} // namespace

// A table wider than the page's text column (a check table of wide text columns and narrow verdict
// columns) is saved fitted to that width: the narrow columns - the verdicts last - keep their widths
// and stay on the paper, the wide ones share what is left in proportion; a table that fits keeps its
// widths; a table nested in a cell fits that cell.
TEST(WordFile, TablesWiderThanTheTextColumnAreSavedToFitIt) {
  TempFolder dir;
  // 660 pt on a text column of 415.3 pt (A4 less 90 pt margins): an even share is 69.2 pt, so the
  // columns of 60 and 50 pt are narrow.
  const std::vector<double> wide = {60, 150, 150, 150, 100, 50};
  {
    WordApp app;
    auto doc = app.AddDocument();
    Table t = doc->AddTable(doc->GetSelection().GetRange(), 2, static_cast<int>(wide.size()));
    for (size_t c = 0; c < wide.size(); ++c)
      t.SetColumnWidth(static_cast<int>(c) + 1, wide[c]);
    t.CellRange(1, 6).SetText("结论");
    doc->GetSelection().SetRange(doc->Size() - 1, doc->Size() - 1);
    doc->GetSelection().TypeText("\n");
    Table fits = doc->AddTable(doc->GetSelection().GetRange(), 1, 2);
    fits.SetColumnWidth(1, 100);
    fits.SetColumnWidth(2, 200);
    Table outer = doc->AddTable(doc->MakeRange(doc->Size() - 1, doc->Size() - 1), 1, 2);
    outer.SetColumnWidth(1, 100);
    outer.SetColumnWidth(2, 300);
    Table inner = doc->AddTable(outer.CellRange(1, 1), 1, 2);
    inner.SetColumnWidth(1, 200);
    inner.SetColumnWidth(2, 200);
    doc->SaveAs(dir.File("宽表.docx"));
  }
  OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(dir.File("宽表.docx"), error)) << error;
  const std::string xml = *pkg.Part("word/document.xml");
  const double text = AttrOf(xml, "w:pgSz", "w:w") - AttrOf(xml, "w:pgMar", "w:left") - AttrOf(xml, "w:pgMar", "w:right");
  ASSERT_GT(text, 0) << xml;
  size_t at = 0;
  const std::vector<double> first = GridAt(xml, at);
  ASSERT_EQ(first.size(), wide.size());
  EXPECT_LE(Sum(first), text + 1) << "the wide table fits the text width";
  EXPECT_GE(Sum(first), text - wide.size()) << "and fills it";
  EXPECT_NEAR(first[0], 60 * 20, 1) << "a narrow column keeps its width";
  EXPECT_NEAR(first[5], 50 * 20, 1) << "the verdict column keeps its width";
  // The wide columns share the rest (415.3 - 110 pt) in proportion: 150 : 100.
  const double f = (text / 20 - 110) / 550;
  for (size_t c = 1; c <= 4; ++c)
    EXPECT_NEAR(first[c], wide[c] * f * 20, 1) << "column " << c + 1;
  const std::vector<double> second = GridAt(xml, at);
  EXPECT_EQ(second, (std::vector<double>{2000, 4000})) << "a table that fits keeps its widths";
  // The nested table follows its cell: 100 pt less the cell's margins on both sides.
  std::vector<std::vector<double>> rest;
  for (std::vector<double> g = GridAt(xml, at); !g.empty(); g = GridAt(xml, at))
    rest.push_back(g);
  ASSERT_EQ(rest.size(), 2u) << xml;
  const std::vector<double>& nested = Sum(rest[0]) < Sum(rest[1]) ? rest[0] : rest[1];
  EXPECT_LE(Sum(nested), (100 - 2 * kDefaultCellMargin) * 20 + 1);
  EXPECT_NEAR(nested[0], nested[1], 1);
}

// Paragraphs set in a table of one cell keep their text, formats and bookmarks and their place: the
// table has no borders and no cell margins, as wide as the text, its row kept whole. A run that a
// table follows, or one inside a table, is refused: the two tables would read as one.
TEST(WordFile, ParagraphsSetInATableOfOneCellKeepTheirPlace) {
  TempFolder dir;
  const std::string file = dir.File("单格.docx");
  {
    WordApp app;
    auto doc = app.AddDocument();
    Selection& sel = doc->GetSelection();
    sel.TypeText("标题\n");
    const size_t start = sel.Start();
    doc->AddBookmark("依据", doc->MakeRange(start, start));
    sel.TypeText("采暖度日数HDD18=2699\n结论：不需要\n后文");
    const std::vector<size_t> marks = doc->ParagraphMarks(0, doc->Size()); // 标题, 采暖度日数, 结论, 后文
    ASSERT_EQ(marks.size(), 4u);
    const size_t mark = marks[2];
    const Table t = doc->EncloseInTable(start, mark);
    EXPECT_EQ(t.RowCount(), 1);
    EXPECT_EQ(t.CellText(1, 1), "采暖度日数HDD18=2699\r结论：不需要");
    EXPECT_FALSE(t.AllowRowBreak());
    EXPECT_EQ(doc->Text(), "标题\r采暖度日数HDD18=2699\r结论：不需要\r\a\r\a后文\r"); // cell and row ends
    int table = 0, row = 0, cell = 0;
    EXPECT_TRUE(doc->CellAtPos(doc->BookmarkRange("依据").Start(), table, row, cell)) << "the bookmark went with its text";
    // The last paragraph now ends a cell: a run ending there, or one a table follows, is refused.
    EXPECT_THROW(doc->EncloseInTable(doc->Layout(t.Id())->rows[0].start, doc->Layout(t.Id())->rows[0].cells[0].end),
                 OfficeError);
    EXPECT_THROW(doc->EncloseInTable(0, doc->ParagraphEnd(0)), OfficeError) << "a table follows 标题";
    doc->SaveAs(file);
  }
  OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(file, error)) << error;
  const std::string xml = *pkg.Part("word/document.xml");
  EXPECT_NE(xml.find("<w:top w:val=\"nil\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<w:tblCellMar><w:left w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"0\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<w:cantSplit/>"), std::string::npos);
}

} // namespace WordFileCases
