// WordWriterTest.cpp - the word-processor writer: opening, typing, headings, bookmarks, tables made
// by the writer, the clipboard between documents and what the writer does with errors.
#include "WriterTestSupport.h"
#include "platform/office/OfficeOracle.h"

#include "writer/CWordWriter.h"

#include "office/OfficeError.h"
#include "office/OoxmlPackage.h"
#include "office/WordDocument.h"
#include "office/WordFormats.h"
#include "office/WordRange.h"

#include "ui/MessageBoxService.h"

#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

// The tests of this file and the names they take from their suite's namespace.
namespace WordWriterCases {

using namespace writertest;

namespace {

const uint32_t kGrey = CWordTable::kHeaderShading;

class WordWriter : public WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    tmpl = MakeReportTemplate(dir);
  }
  office::Document& Doc(CWordWriter& w) { return *w.GetDocument(); }

  TempFolder dir;
  std::string tmpl;
};

// The story position of the first occurrence of `text`; npos when there is none.
size_t FindText(office::Document& doc, const std::string& text) {
  size_t n = 0; // code points
  for (unsigned char c : text)
    n += (c & 0xC0) != 0x80;
  for (size_t pos = 0; pos + n <= doc.Size(); ++pos)
    if (doc.MakeRange(pos, pos + n).Text() == text)
      return pos;
  return std::string::npos;
}

std::string Hex(uint32_t v) {
  char buf[16];
  snprintf(buf, sizeof buf, "%06X", v);
  return buf;
}

// Row `row` of a table as "text|text|..." and its shading and paragraph alignment per cell.
std::string RowTexts(const office::Table& t, int row) {
  std::string s;
  for (int c = 1; c <= t.CellCount(row); ++c)
    s += (c > 1 ? "|" : "") + t.CellText(row, c);
  return s;
}
std::string RowLook(const office::Table& t, int row) {
  std::string s;
  for (int c = 1; c <= t.CellCount(row); ++c)
    s += (c > 1 ? " " : "") + Hex(t.CellFormatAt(row, c).shading) + "/" +
         std::to_string(t.CellRange(row, c).Alignment());
  return s;
}

} // namespace

// The writer's edge cases, each on a fresh report from the template, each giving what a reader of
// the document sees.
TEST_F(WordWriter, edge_cases_give_what_the_reader_sees) {
  struct Case {
    const char* name;
    std::function<std::string(CWordWriter&)> run;
    std::string expected;
  };
  const std::vector<double> w3 = {60, 70, 80};
  const Case cases[] = {
      {"fewer header strings than columns: the rest empty but grey and centred",
       [&](CWordWriter& w) {
         const office::Table t = w.AddTableWithHeader(2, 3, w3, {"部位", "K"}, 1).GetTable();
         return RowTexts(t, 1) + " " + RowLook(t, 1);
       },
       "部位|K| E6E6E6/1 E6E6E6/1 E6E6E6/1"},
      {"more header strings than columns: the extra ones ignored",
       [&](CWordWriter& w) {
         const office::Table t = w.AddTableWithHeader(2, 2, {60, 70}, {"部位", "K", "D", "结论"}, 1).GetTable();
         return RowTexts(t, 1) + " " + std::to_string(t.ColumnCount());
       },
       "部位|K 2"},
      {"two-row header with the merge flag off: the empty cell stays, unmerged and empty",
       [&](CWordWriter& w) {
         CWordTable t = w.AddTableWithTwoRowHeader(3, 3, w3, {"部位", "传热系数", "结论"},
                                                   {"", "设计值", ""}, 1, false);
         t.ApplyMerges();
         return std::to_string(t.GetMergeCount()) + " " + RowTexts(t.GetTable(), 2) + " " +
                RowLook(t.GetTable(), 2) + " " + std::to_string(t.GetTable().CellCount(1));
       },
       "0 |设计值| E6E6E6/1 E6E6E6/1 E6E6E6/1 3"},
      {"merged header: an empty second-row cell merges with the cell above, once applied",
       [&](CWordWriter& w) {
         CWordTable t = w.AddTableWithMergedHeader(3, 3, w3, {"部位", "传热系数", "结论"}, {"", "设计值", ""}, 1);
         const std::string before = std::to_string(t.GetMergeCount()) + " " + RowTexts(t.GetTable(), 2);
         t.ApplyMerges();
         return before + " " + std::to_string(t.GetTable().CellFormatAt(1, 1).vMerge) +
                std::to_string(t.GetTable().CellFormatAt(1, 3).vMerge) + " " + t.GetTable().CellText(1, 1);
       },
       "2 |设计值| 11 部位"},
      {"SetBookmarkDouble of 0.00005 with the dash flag writes the dash",
       [&](CWordWriter& w) {
         w.SetBookmarkDouble("项目名称", 0.00005, 2, false, true);
         return Doc(w).BookmarkRange("项目名称").Text();
       },
       "－"},
      {"... and without it the figure with its decimals",
       [&](CWordWriter& w) {
         w.SetBookmarkDouble("项目名称", 0.00005, 2, false, false);
         return Doc(w).BookmarkRange("项目名称").Text();
       },
       "0.00"},
      {"... a negative one below the limit is no figure either; a figure above it stays",
       [&](CWordWriter& w) {
         w.SetBookmarkDouble("项目名称", -0.00009, 2, false, true);
         w.SetBookmarkDouble("日期", 0.0001, 4, false, true);
         return Doc(w).BookmarkRange("项目名称").Text() + " " + Doc(w).BookmarkRange("日期").Text();
       },
       "－ 0.0001"},
      {"a bookmark written twice is found again: the second text replaces the first",
       [&](CWordWriter& w) {
         const int first = w.SetBookmarkText("项目名称", "初稿");
         const int second = w.SetBookmarkText("项目名称", "绿洲花园3号楼");
         return std::to_string(first) + std::to_string(second) + " " + Doc(w).BookmarkRange("项目名称").Text() +
                " " + Doc(w).Text().substr(0, Doc(w).Text().find("\r日期"));
       },
       "11 绿洲花园3号楼 建筑节能计算报告书\r项目名称：绿洲花园3号楼"},
      {"an integer in red at a bookmark",
       [&](CWordWriter& w) {
         w.SetBookmarkInt("项目名称", 42, true);
         const office::Range r = Doc(w).BookmarkRange("项目名称");
         return r.Text() + " " + std::to_string(r.ColorIndex());
       },
       "42 6"},
      {"a missing bookmark: 0 and nothing touched",
       [&](CWordWriter& w) {
         const std::string before = Doc(w).Text();
         const int r = w.SetBookmarkText("没有", "x") + w.GoToBookmark("没有") + w.SetBookmarkDouble("没有", 1, 2) +
                       w.InsertDateAtBookmark("没有", "yyyy") + w.DeleteBookmarkRows("没有") +
                       w.DeleteBookmarkContent("没有") + w.DeleteBookmark("没有") + w.PasteAtBookmark("没有");
         CWordTable t;
         return std::to_string(r + w.GetBookmarkTable("没有", t)) + " " + (Doc(w).Text() == before ? "same" : "changed");
       },
       "0 same"},
      {"the date at its bookmark, by the application's clock; the bookmark spans its line",
       [&](CWordWriter& w) {
         w.App()->SetClock([] { return office::CivilDate{2024, 3, 5}; });
         const int r = w.InsertDateAtBookmark("日期", "yyyy'年'M'月'd'日'");
         return std::to_string(r) + " " + Doc(w).BookmarkRange("日期").Text();
       },
       "1 日期：2024年3月5日"},
      {"bookmark names in the word processor's order; adding one that exists does nothing",
       [&](CWordWriter& w) {
         w.GoToStoryEnd();
         const int added = w.AddBookmark("结论");
         const int again = w.AddBookmark("日期");
         std::vector<std::string> names{"先有"};
         w.GetBookmarkNames(names);
         std::string s = std::to_string(added) + std::to_string(again);
         for (const auto& n : names)
           s += " " + n;
         return s;
       },
       "10 先有 结论 日期 项目名称"},
      {"deleting a bookmark keeps its text; deleting its content keeps the rest of the line",
       [&](CWordWriter& w) {
         w.DeleteBookmark("项目名称");
         w.DeleteBookmarkContent("日期");
         const std::string t = Doc(w).Text();
         return std::string(Doc(w).BookmarkExists("项目名称") ? "kept " : "gone ") + t.substr(t.find("项目"));
       },
       "gone 项目名称：[项目名称]\r日期：\r\r"},
  };
  for (const Case& c : cases) {
    CWordWriter w;
    ASSERT_TRUE(w.Open(tmpl));
    EXPECT_EQ(c.run(w), c.expected) << c.name;
    w.Quit();
  }
}

TEST_F(WordWriter, copy_first_table_without_a_table_keeps_the_clipboard) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(tmpl));
  // Something else is on the clipboard: a fragment of the template's first line.
  w.SelectRange(0, 4);
  office::Selection& sel = w.GetDocument()->GetSelection();
  sel.Copy();
  const auto held = office::OfficeClipboardFragment();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(w.CopyFirstTable(), 0);
  EXPECT_EQ(office::OfficeClipboardFragment(), held);

  // With a table, its cells go to the clipboard and paste as a table elsewhere.
  w.GoToStoryEnd();
  CWordTable t = w.InsertTable(2, 2, 1);
  t.SetCellText(2, 2, "乙");
  EXPECT_EQ(w.CopyFirstTable(), 1);
  EXPECT_NE(office::OfficeClipboardFragment(), held);
  const auto report = w.NewFromTemplate("");
  w.PasteIntoDocument();
  EXPECT_EQ(w.GetDocument()->TableCount(), 1);
  EXPECT_EQ(w.GetDocument()->TableItem(1).CellText(2, 2), "乙");
  w.SetDocument(report);
  EXPECT_EQ(w.App()->ActiveDocument(), report);
}

// A side document from a template while the report waits, copied whole into the report: the road
// of the review forms and calculation conditions.
TEST_F(WordWriter, new_from_template_hands_back_the_previous_document) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(""));
  const auto report = w.GetDocument();
  w.TypeText("报告正文\n");
  const auto previous = w.NewFromTemplate(tmpl);
  EXPECT_EQ(previous, report);
  EXPECT_NE(w.GetDocument(), report);
  EXPECT_EQ(w.App()->ActiveDocument(), w.GetDocument());
  w.SetBookmarkText("项目名称", "附表");
  EXPECT_EQ(w.CopyAll(), 1);
  w.CloseDocument();
  w.SetDocument(previous);
  w.GoToStoryEnd();
  w.PasteIntoDocument();
  const std::string text = report->Text();
  EXPECT_NE(text.find("报告正文\r建筑节能计算报告书\r项目名称：附表\r日期：[日期]"), std::string::npos) << text;
  EXPECT_EQ(w.App()->DocumentCount(), 1);
}

TEST_F(WordWriter, titled_template_copy_carries_the_title) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(tmpl, dir.File("标题副本.dot")));
  // The copy is a template (format 1) with the title; the stamping document is closed again.
  office::OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(dir.File("标题副本.dotx"), error)) << error;
  EXPECT_EQ(pkg.ContentType("word/document.xml"),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
  EXPECT_EQ(w.App()->DocumentCount(), 1);
  EXPECT_EQ(w.GetDocument()->BuiltInProperty("Title"), "建筑能效测评报告书");
  EXPECT_EQ(w.GetDocument()->AttachedTemplate(), dir.File("标题副本.dot"));
  EXPECT_TRUE(w.GetDocument()->BookmarkExists("项目名称"));
  // Without a save path the template itself is used and carries no title.
  CWordWriter plain;
  ASSERT_TRUE(plain.Open(tmpl));
  EXPECT_EQ(plain.GetDocument()->BuiltInProperty("Title"), "");
}

TEST_F(WordWriter, open_without_the_word_processor_shows_its_box_and_touches_nothing) {
  ScopedEnv off("VESK_NO_OFFICE", "word");
  OnScopeExit restore([] { office::SetProgramInstalled(office::OfficeProgram::Word, true); });
  // The environment decides again, as on a machine without the program.
  office::SetProgramInstalled(office::OfficeProgram::Word, !office::IsProgramInstalled(office::OfficeProgram::Word));
  ASSERT_FALSE(office::IsProgramInstalled(office::OfficeProgram::Word)) << "the switch must follow VESK_NO_OFFICE";
  MessageBoxRecorder boxes({IDOK});
  CWordWriter w;
  EXPECT_FALSE(w.Open(tmpl, dir.File("副本.dot")));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "不能执行Microsoft Word!");
  EXPECT_EQ(boxes.Calls()[0].type & MB_TYPEMASK, MB_OK);
  EXPECT_EQ(office::RunningProgramCount(), 0);
  EXPECT_EQ(w.App(), nullptr);
  EXPECT_EQ(w.GetDocument(), nullptr);
  EXPECT_FALSE(FileExists(dir.File("副本.dotx")));
}

TEST_F(WordWriter, a_bad_template_raises_its_error_and_leaves_nothing_half_open) {
  WriteFileAtomic(dir.File("损坏.dotx"), "PK\x03\x04 not really a package");
  WriteFileAtomic(dir.File("旧格式.dot"), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(512, '\0'));
  struct Bad {
    std::string path;
    const char* says;
  };
  const Bad bad[] = {{dir.File("没有.dot"), "没有.dot"}, {dir.File("损坏.dot"), "损坏.dotx"},
                     {dir.File("旧格式.dot"), "legacy binary"}};
  for (const Bad& b : bad)
    for (const bool titled : {false, true}) {
      CWordWriter w;
      try {
        w.Open(b.path, titled ? dir.File("副本.dot") : std::string());
        ADD_FAILURE() << b.path << ": no error";
      } catch (const office::OfficeError& e) {
        EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
      }
      ASSERT_NE(w.App(), nullptr);
      EXPECT_EQ(w.App()->DocumentCount(), 0) << b.path;
      EXPECT_THROW(w.NewFromTemplate(b.path), office::OfficeError);
      EXPECT_EQ(w.App()->DocumentCount(), 0) << b.path;
      w.Quit();
    }
  EXPECT_FALSE(FileExists(dir.File("副本.dotx")));

  // A titled copy that cannot be saved: the error comes out, the stamped document is closed.
  CWordWriter w;
  WriteFileAtomic(dir.File("文件"), "x");
  EXPECT_THROW(w.Open(tmpl, dir.File("文件") + "/副本.dot"), office::OfficeError);
  EXPECT_EQ(w.App()->DocumentCount(), 0);
}

TEST_F(WordWriter, headings_take_their_level_lose_their_number_and_leave_the_cursor_below) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(tmpl));
  office::Document& doc = *w.GetDocument();
  EXPECT_TRUE(w.AppendHeading("概况", 1));
  EXPECT_TRUE(w.TypeText("正文一\n"));
  EXPECT_TRUE(w.AppendHeading("围护结构", 2, true));
  EXPECT_TRUE(w.AppendHeading("外墙", 3));
  w.TypeText("正文二");
  const std::string text = doc.Text();
  EXPECT_NE(text.find("日期：[日期]\r概况\r正文一\r围护结构\r外墙\r正文二\r"), std::string::npos) << text;
  struct Want {
    const char* text;
    const char* style;
    bool numberRemoved;
  };
  // The template's own heading styles (ids "1" to "3") are used, with their numbering, unless the
  // heading asks to lose its number.
  const Want want[] = {{"概况", "heading 1", true}, {"围护结构", "heading 2", false},
                       {"外墙", "heading 3", true}, {"正文一", "Normal", false}};
  for (const Want& h : want) {
    const size_t pos = FindText(doc, h.text);
    ASSERT_NE(pos, std::string::npos) << h.text;
    office::Range r = doc.MakeRange(pos, pos);
    EXPECT_EQ(r.Style(), h.style) << h.text;
    const uint32_t pf = doc.Items()[doc.ParagraphEnd(pos)].pf;
    EXPECT_EQ(doc.ParaAt(pf).noNumbering, h.numberRemoved) << h.text;
  }
  // The cursor ends after the last text, on the document's last line.
  EXPECT_EQ(doc.ParagraphEnd(w.GetSelectionStart()), doc.Size() - 1);
}

// The contents list: one paragraph per heading of the levels asked for, in the contents style of
// its level, its text, a tab and a page reference to a hidden bookmark over the heading; the
// document asks office suites to update its fields when it is opened. LibreOffice reads each entry's
// number as a page reference to that heading (which it fills when it lays the document out).
TEST_F(WordWriter, contents_list_each_heading_with_a_page_reference_to_it) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(tmpl));
  office::Document& doc = Doc(w);
  w.GoToEnd();
  const size_t mark = w.GetSelectionStart();
  w.TypeText("[目录]\n");
  doc.AddBookmark("目录", doc.MakeRange(mark, mark + 4));
  EXPECT_EQ(w.WriteContents("目录", 1, 3), 0) << "no headings yet: nothing changes";
  EXPECT_EQ(doc.BookmarkRange("目录").Text(), "[目录]");
  const std::pair<const char*, int> headings[] = {{"概况", 1}, {"围护结构", 2}, {"外墙", 3}, {"细部", 4}};
  for (const auto& [text, level] : headings) {
    ASSERT_TRUE(w.AppendHeading(text, level, true));
    w.TypeText("正文\n");
    w.InsertSectionBreak();
  }
  // A heading that starts a new page with a break of its own: its entry is its words only (a break
  // in the list would put the entries on a page of their own).
  ASSERT_TRUE(w.AppendHeading("\f附录", 1, true));
  w.TypeText("正文\n");
  ASSERT_EQ(w.WriteContents("目录", 1, 3), 4);
  office::Range list = doc.BookmarkRange("目录");
  EXPECT_EQ(list.Text(), "概况\t\r围护结构\t\r外墙\t\r附录\t");
  // Each entry: its style, and the field after its tab naming the bookmark over its heading.
  std::vector<std::string> codes;
  for (size_t i = list.Start(); i < list.End(); ++i)
    if (doc.Items()[i].ch == office::kFieldBegin)
      codes.push_back(doc.Field(doc.Items()[i].obj).code);
  ASSERT_EQ(codes.size(), 4u);
  for (int e = 0; e < 3; ++e) {
    const std::string entry = headings[e].first;
    const size_t at = FindText(doc, entry + "\t");
    ASSERT_NE(at, std::string::npos) << entry;
    EXPECT_EQ(doc.MakeRange(at, at).Style(), "toc " + std::to_string(headings[e].second)) << entry;
    ASSERT_EQ(codes[e].rfind("PAGEREF ", 0), 0u) << codes[e];
    const std::string bookmark = codes[e].substr(8, codes[e].find(' ', 8) - 8);
    ASSERT_TRUE(doc.BookmarkExists(bookmark)) << codes[e];
    EXPECT_EQ(doc.BookmarkRange(bookmark).Text(), entry) << codes[e];
    EXPECT_EQ(doc.MakeRange(doc.BookmarkRange(bookmark).Start(), doc.BookmarkRange(bookmark).Start()).Style(),
              "heading " + std::to_string(headings[e].second));
  }
  EXPECT_EQ(FindText(doc, "细部\t"), std::string::npos) << "level 4 is not listed";

  const std::string path = dir.File("目录.docx");
  doc.SaveAs(path);
  office::OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(path, error)) << error;
  const std::string* settings = pkg.Part("word/settings.xml");
  ASSERT_NE(settings, nullptr);
  EXPECT_NE(settings->find("<w:updateFields w:val=\"true\"/>"), std::string::npos) << *settings;

  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder conv;
  const std::string flat = officeoracle::SofficeConvert(path, "fodt", conv.Path(), "fodt");
  ASSERT_FALSE(flat.empty());
  const std::string xml = officetest::ReadText(flat);
  for (int e = 0; e < 3; ++e) {
    const std::string name = StrFormatC("_Toc%06d", e + 1);
    EXPECT_NE(xml.find("text:reference-format=\"page\" text:ref-name=\"" + name + "\""), std::string::npos) << name;
    const size_t start = xml.find("<text:bookmark-start text:name=\"" + name + "\"/>");
    ASSERT_NE(start, std::string::npos) << name;
    EXPECT_EQ(xml.compare(xml.find("/>", start) + 2, std::string(headings[e].first).size(), headings[e].first), 0) << name;
  }
}

// A table's header rows repeat on every page the table goes on over and stay with the row after
// them; its rows are kept whole. (LibreOffice's layout of the properties: WordFileTest.)
TEST_F(WordWriter, header_rows_are_the_tables_heading_kept_with_the_rows_after_them) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(tmpl));
  w.GoToEnd();
  const std::vector<double> w3 = {60, 70, 80};
  const struct {
    const char* what;
    std::function<CWordTable()> make;
    int heading;
  } cases[] = {
      {"one header row", [&] { return w.AddTableWithHeader(4, 3, w3, {"部位", "K", "D"}, 1); }, 1},
      {"two header rows", [&] { return w.AddTableWithTwoRowHeader(4, 3, w3, {"部位", "K", "D"}, {"", "W/(㎡K)", ""}, 1, true); }, 2},
      {"a header over no body", [&] { return w.AddTableWithHeader(1, 3, w3, {"部位", "K", "D"}, 1); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.GoToStoryEnd();
    w.TypeText("\n");
    CWordTable t = c.make();
    t.ApplyMerges();
    const office::Table& table = t.GetTable();
    EXPECT_EQ(table.HeadingRows(), c.heading);
    EXPECT_FALSE(table.AllowRowBreak());
    for (int r = 1; r <= table.RowCount(); ++r)
      EXPECT_EQ(table.CellRange(r, 2).KeepWithNext(), r <= c.heading) << r;
  }
}

// At the end of a report the short tables without a header are kept on one page, row with row;
// tables with a header, and tables too long for a page, are left to break (with their header).
TEST_F(WordWriter, short_tables_without_a_header_are_kept_on_one_page) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(tmpl));
  w.GoToEnd();
  const auto plain = [&](int rows) {
    w.GoToStoryEnd();
    w.TypeText("\n");
    return w.AddTableWithWidths(rows, 2, {60, 60}, 1);
  };
  const CWordTable shortOne = plain(3);
  w.GoToStoryEnd();
  w.TypeText("\n");
  const CWordTable headed = w.AddTableWithHeader(3, 2, {60, 60}, {"项", "值"}, 1);
  const CWordTable longOne = plain(12);
  w.GoToStoryEnd();
  w.TypeText("末行");
  const long at = w.GetSelectionStart();
  EXPECT_EQ(w.KeepHeaderlessTablesWhole(10), 1);
  EXPECT_EQ(w.GetSelectionStart(), at) << "the cursor stays";
  const office::Table& s = shortOne.GetTable();
  EXPECT_FALSE(s.AllowRowBreak());
  for (int r = 1; r <= 3; ++r)
    EXPECT_EQ(s.CellRange(r, 2).KeepWithNext(), r < 3) << "the last row is not kept with what follows";
  EXPECT_TRUE(longOne.GetTable().AllowRowBreak());
  EXPECT_FALSE(longOne.GetTable().CellRange(1, 1).KeepWithNext());
  EXPECT_EQ(headed.GetTable().HeadingRows(), 1);
  EXPECT_FALSE(headed.GetTable().CellRange(2, 1).KeepWithNext());
}

// A long table with a header keeps its first rows with the header and its last rows together; its
// closing rows ("标准依据", "标准要求", "结论") go with the row of figures before them, and a table
// whose closing rows are not named keeps its last three only.
TEST_F(WordWriter, a_headed_tables_closing_rows_are_kept_with_its_last_rows_of_figures) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(tmpl));
  const std::vector<std::string> labels = {"标准依据", "标准要求", "结论"};
  // 1 header row, 12 figure rows, 3 closing rows.
  const auto table = [&] {
    w.GoToStoryEnd();
    w.TypeText("\n");
    CWordTable t = w.AddTableWithHeader(16, 2, {60, 60}, {"项", "值"}, 1);
    for (int r = 2; r <= 13; ++r)
      t.SetCellText(r, 1, StrFormat("行%d", r));
    for (int k = 0; k < 3; ++k)
      t.SetCellText(14 + k, 1, labels[k]);
    return t;
  };
  const CWordTable named = table();
  EXPECT_EQ(w.KeepHeadedTableEnds(3, 3, 10, labels), 1);
  const CWordTable unnamed = table();
  EXPECT_EQ(w.KeepHeadedTableEnds(3, 3, 10), 2);
  const auto kept = [](const CWordTable& t) {
    std::vector<int> rows;
    for (int r = 1; r <= t.GetTable().RowCount(); ++r)
      if (t.GetTable().CellRange(r, 1).KeepWithNext())
        rows.push_back(r);
    return rows;
  };
  // The closing rows 14 to 16 with the last three rows of figures, 11 to 13; without labels the
  // last three rows.
  EXPECT_EQ(kept(named), (std::vector<int>{1, 2, 3, 11, 12, 13, 14, 15}));
  EXPECT_EQ(kept(unnamed), (std::vector<int>{1, 2, 3, 14, 15}));
}

// A heading is kept with the paragraph after it by its own format, also in a document whose heading
// style does not say so (a blank document's built-in heading), so that it never ends a page.
TEST_F(WordWriter, a_heading_is_kept_with_what_follows_it_whatever_its_style_says) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(""));
  ASSERT_TRUE(w.AppendHeading("体形系数", 1));
  w.TypeText("外表面积");
  office::Document& doc = Doc(w);
  const size_t at = FindText(doc, "体形系数");
  ASSERT_NE(at, std::string::npos);
  EXPECT_TRUE(doc.MakeRange(at, at).KeepWithNext());
  EXPECT_FALSE(doc.MakeRange(FindText(doc, "外表面积"), FindText(doc, "外表面积")).KeepWithNext());
}

// Rows kept on one page: each but the last of them kept with the next, every row whole; rows
// outside the table left out; the selection as it was.
TEST_F(WordWriter, a_tables_rows_are_kept_together_on_a_page) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(""));
  CWordTable t = w.AddTableWithWidths(6, 2, {60, 60}, 1);
  w.GoToStoryEnd();
  const long cursor = w.GetSelectionStart();
  t.KeepRowsTogether(3, 5);
  const auto kept = [&] {
    std::vector<int> rows;
    for (int r = 1; r <= 6; ++r)
      if (t.GetTable().CellRange(r, 1).KeepWithNext())
        rows.push_back(r);
    return rows;
  };
  EXPECT_EQ(kept(), (std::vector<int>{3, 4}));
  EXPECT_FALSE(t.GetTable().AllowRowBreak());
  EXPECT_EQ(w.GetSelectionStart(), cursor);
  t.KeepRowsTogether(-2, 99);
  EXPECT_EQ(kept(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// The rows under one merged cell stay on one page; a group longer than six rows goes over pages in
// runs of at most six, parted only where the groups inside it end, each run starting with the
// group's text in a merged cell of its own. Here: a header; 东向 over rows 2-4; 北向 over rows 5-18
// with the storeys 1层 (5-8), 2层 (9-12), 3层 (13-16) and 4层 (17-18) inside it; a closing row. Three
// runs of 北向 as even as the storeys let them be: 5-8, 9-12 and 13-18.
TEST_F(WordWriter, merged_groups_stay_on_a_page_and_long_ones_go_over_in_runs_that_repeat_their_text) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(""));
  CWordTable t = w.AddTableWithHeader(19, 3, {60, 60, 120}, {"朝向", "楼层", "房间"}, 1);
  t.SetCellText(2, 1, "东向");
  t.SetCellText(5, 1, "北向\r\n12.60");
  const char* storeys[] = {"1层", "2层", "3层", "4层"};
  for (int r = 2; r <= 18; ++r)
    t.SetCellText(r, 3, StrFormat("房间%d", r));
  t.SetCellText(19, 1, "结论");
  t.AddMergeCell(2, 1, 4, 1);
  t.AddMergeCell(5, 1, 18, 1);
  for (int k = 0; k < 4; ++k) {
    const int first = 5 + 4 * k, last = std::min(first + 3, 18);
    t.SetCellText(first, 2, storeys[k]);
    t.AddMergeCell(first, 2, last, 2);
  }
  t.ApplyMerges();
  w.GoToStoryEnd();
  const long cursor = w.GetSelectionStart();
  EXPECT_EQ(w.KeepMergedGroups(6), 6) << "东向, 北向 and its four storeys";
  const office::Table& x = t.GetTable();
  // Each run of 北向 starts with its text; a row inside a run continues its cell.
  for (const int r : {5, 9, 13})
    EXPECT_EQ(x.CellText(r, 1), "北向\r12.60") << "row " << r;
  EXPECT_EQ(x.CellFormatAt(9, 1).vMerge, 1);
  EXPECT_EQ(x.CellFormatAt(13, 2).vMerge, 1) << "the storey 3层 goes on as it was";
  EXPECT_THROW(x.CellText(10, 1), office::OfficeError) << "row 10 continues the run of row 9";
  // No page begins inside a group or a run: every row before such a row is kept with it.
  std::vector<int> kept;
  for (int r = 1; r <= 19; ++r) {
    int table = 0, row = 0, cell = 0;
    const office::Document& doc = *w.GetDocument();
    for (size_t i = 0; i < doc.Size(); ++i)
      if (doc.CellAtPos(i, table, row, cell) && row == r && doc.Items()[i].ch == office::kCellEnd &&
          doc.ParaAt(doc.Items()[i].pf).keepNext) {
        kept.push_back(r);
        break;
      }
  }
  EXPECT_EQ(kept, (std::vector<int>{1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16, 17}));
  EXPECT_FALSE(x.AllowRowBreak());
  EXPECT_EQ(w.GetSelectionStart(), cursor + 2 * 8) << "the cursor after the table, past the text written again";
  // Run again, the groups are short already: nothing more is parted.
  EXPECT_EQ(w.KeepMergedGroups(6), 8);
  EXPECT_EQ(x.CellText(13, 1), "北向\r12.60");
}

// The text right under a heading, when short, goes into a table of one cell, without borders or
// margins and kept whole, which the heading is kept with; a bookmark at its start stays with it. Not
// so: text a table follows directly (its introduction), nor more than twelve paragraphs.
TEST_F(WordWriter, a_headings_short_text_is_set_in_one_cell_kept_whole) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(tmpl));
  w.AppendHeading("气候子区", 1);
  w.TypeText("采暖度日数HDD18=2699\r\n空调度日数CDD26=94\r\n结论：不需要\r\n");
  w.AppendHeading("外墙", 1);
  w.TypeText("1. 南向\r\n");
  w.AddTableWithWidths(2, 2, {60, 60}, 1);
  w.GoToStoryEnd();
  w.AppendHeading("长节", 1);
  for (int k = 1; k <= 13; ++k)
    w.TypeText(StrFormat("第%d行\r\n", k));
  w.AppendHeading("计算依据", 1);
  w.AddBookmark("依据");
  w.TypeText("1. 《严寒和寒冷地区居住建筑节能设计标准》\r\n");
  w.AppendHeading("结论", 1);
  office::Document& doc = Doc(w);
  const int tablesBefore = doc.TableCount();
  EXPECT_EQ(w.KeepShortSections(12, 600), 2);
  ASSERT_EQ(doc.TableCount(), tablesBefore + 2);
  const office::Table zone = doc.TableItem(1), basis = doc.TableItem(3);
  EXPECT_EQ(zone.CellText(1, 1), "采暖度日数HDD18=2699\r空调度日数CDD26=94\r结论：不需要");
  EXPECT_EQ(basis.CellText(1, 1), "1. 《严寒和寒冷地区居住建筑节能设计标准》");
  for (const office::Table& t : {zone, basis}) {
    EXPECT_EQ(t.RowCount(), 1);
    EXPECT_EQ(t.ColumnCount(), 1);
    EXPECT_FALSE(t.AllowRowBreak());
    EXPECT_EQ(doc.Props(t.Id()).cellMargin, 0.0);
    for (int item = -6; item <= -1; ++item)
      EXPECT_FALSE(t.Border(item).visible) << item;
    // The heading right before it.
    const size_t start = doc.Layout(t.Id())->start;
    const office::StyleInfo* style = doc.FindStyle(doc.MakeRange(doc.ParagraphStart(start - 1), start - 1).Style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(doc.OutlineLevel(style->id), 1);
  }
  int table = 0, row = 0, cell = 0;
  ASSERT_TRUE(doc.BookmarkExists("依据"));
  EXPECT_TRUE(doc.CellAtPos(doc.BookmarkRange("依据").Start(), table, row, cell)) << "the bookmark went with its text";
  EXPECT_EQ(table, basis.Id());
  EXPECT_EQ(doc.TableItem(2).RowCount(), 2) << "the table after 南向 is the one written";
  // Run again: nothing more to set.
  EXPECT_EQ(w.KeepShortSections(12, 600), 0);
}

TEST_F(WordWriter, typing_in_colour_size_and_weight) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(""));
  office::Document& doc = *w.GetDocument();
  w.TypeText("黑");
  w.TypeText("红", true);
  w.TypeColoredText("蓝", 0xFF0000, true, 2);  // two steps up from 10.5 pt: 11, 12
  w.TypeColoredText("绿", 0x00FF00, false, 16); // 16 pt
  w.TypeFormattedText("灰", 0x808080, false, -1); // one step down from 16: 15
  EXPECT_EQ(doc.Text(), "黑红蓝绿灰\r");
  struct Look {
    int at;
    uint32_t color;
    bool bold;
    double size;
  };
  // Without the bold flag the coloured text keeps the weight it inherits from the text before it;
  // the formatted text sets it either way. Sizes step from the inherited size.
  const Look looks[] = {{0, office::kAutoColor, false, 10.5}, {1, 0x0000FF, false, 10.5},
                        {2, 0xFF0000, true, 12},            {3, 0x00FF00, true, 16},
                        {4, 0x808080, false, 15}};
  for (const Look& l : looks) {
    const office::Range r = doc.MakeRange(l.at, l.at + 1);
    EXPECT_EQ(r.Color(), l.color) << l.at;
    EXPECT_EQ(r.Bold(), l.bold) << l.at;
    EXPECT_DOUBLE_EQ(r.Size(), l.size) << l.at;
  }
  EXPECT_EQ(w.GetSelectionStart(), 5);
  w.SetParagraphAlign(1);
  EXPECT_EQ(w.GetParagraphAlign(), 1);
  // A new paragraph in front of the cursor... the cursor stays before the new mark.
  w.NewParagraph();
  EXPECT_EQ(doc.Text(), "黑红蓝绿灰\r\r");
  EXPECT_EQ(w.GetSelectionStart(), 5);
}

// What the report does with an item it must not export: the range it wrote is selected and
// deleted, leaving no trace.
TEST_F(WordWriter, a_written_range_is_selected_and_deleted) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(tmpl));
  w.GoToEnd();
  const long start = w.GetSelectionStart();
  w.AppendHeading("不输出的项", 2);
  w.TypeText("内容\n");
  w.InsertTable(2, 2, 1).SetCellText(1, 1, "表");
  w.GoToStoryEnd();
  const std::string before = w.GetDocument()->Text();
  EXPECT_NE(before.find("不输出的项"), std::string::npos);
  w.SelectRange(start, w.GetSelectionEnd());
  EXPECT_EQ(w.GetRange(start, w.GetSelectionEnd()).Text(), w.GetDocument()->MakeRange(start, w.GetSelectionEnd()).Text());
  w.DeleteSelection();
  const std::string after = w.GetDocument()->Text();
  EXPECT_EQ(after.find("不输出的项"), std::string::npos) << after;
  EXPECT_EQ(after.find("内容"), std::string::npos) << after;
}

TEST_F(WordWriter, word_processor_errors_are_shown_and_skipped_or_end_the_run_as_the_operation_says) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(tmpl));
  w.GoToStoryEnd();
  CWordTable t = w.InsertTable(3, 3, 1);
  t.SetCellText(1, 1, "甲");
  // The table goes (its rows deleted through a bookmark-free route): cell operations on it show
  // their box and the run goes on.
  t.GetTable().Delete();
  {
    MessageBoxRecorder boxes;
    t.SetCellText(1, 1, "乙");
    t.SetCellDouble(2, 2, 1.5, 2);
    t.SetCellShading(1, 1, kGrey);
    t.SetRowAlign(1, 1);
    t.SetOuterBorderWidth();
    t.SetColumnWidth(1, 80); // silently dropped
    EXPECT_EQ(boxes.Calls().size(), 5u);
    for (const auto& box : boxes.Calls()) {
      EXPECT_NE(box.text.find("table was deleted"), std::string::npos) << box.text;
      EXPECT_EQ(box.type & MB_TYPEMASK, MB_OK);
    }
    // Row shading, resizing and deleting are no cell operations: their error ends the run.
    EXPECT_THROW(t.SetRowShading(1, kGrey), office::OfficeError);
    EXPECT_THROW(t.ResizeRows(5, 0, 1), office::OfficeError);
    EXPECT_EQ(boxes.Calls().size(), 5u);
  }
  // Typing into a closed document shows the error; creating a table there lets it end the run.
  w.CloseDocument();
  MessageBoxRecorder boxes;
  EXPECT_EQ(w.TypeText("x"), 0);
  EXPECT_FALSE(w.AppendHeading("x", 1));
  EXPECT_EQ(w.GetParagraphAlign(), 0);
  EXPECT_EQ(w.CopyAll(), 0);
  EXPECT_EQ(boxes.Calls().size(), 4u);
  for (const auto& box : boxes.Calls())
    EXPECT_NE(box.text.find("the document is closed"), std::string::npos) << box.text;
  EXPECT_EQ(w.CopyFirstTable(), 0); // a closed document counts no table to copy
  EXPECT_THROW(w.InsertTable(2, 2, 1), office::OfficeError);
  EXPECT_THROW(w.AddTableWithHeader(2, 2, {50, 50}, {"a", "b"}, 1), office::OfficeError);
  EXPECT_THROW(w.GoToBookmark("项目名称"), office::OfficeError);
  EXPECT_THROW(w.InsertSectionBreak(), office::OfficeError);
  EXPECT_EQ(boxes.Calls().size(), 4u);
}

TEST_F(WordWriter, a_picture_that_cannot_be_read_raises_its_error) {
  CWordWriter w;
  ASSERT_TRUE(w.Open(""));
  WriteFileAtomic(dir.File("图.bmp"), MakeBmp(40, 20, 0x3366CC));
  WriteFileAtomic(dir.File("坏.bmp"), "BM no picture");
  EXPECT_THROW(w.InsertPicture(dir.File("没有.bmp")), office::OfficeError);
  EXPECT_THROW(w.InsertPicture(dir.File("坏.bmp")), office::OfficeError);
  const int id = w.InsertPicture(dir.File("图.bmp"));
  EXPECT_EQ(w.GetDocument()->PictureCount(), 1);
  EXPECT_DOUBLE_EQ(w.GetDocument()->PictureWidth(id), 30); // 40 pixels at 96 per inch, in points
}

// The writer lets go of its application without quitting it, as a desktop program stays open;
// Quit ends it.
TEST_F(WordWriter, the_application_outlives_its_writer_until_quit) {
  {
    CWordWriter w;
    ASSERT_TRUE(w.Open(tmpl));
    w.SetVisible(true);
    w.SetDefaultFilePath(dir.Path());
  }
  ASSERT_EQ(office::RunningProgramCount(), 1);
  const auto app = office::ActiveWordApp();
  EXPECT_TRUE(app->Visible());
  EXPECT_EQ(app->DefaultFilePath(), dir.Path());
  EXPECT_EQ(app->DocumentCount(), 1);
  CWordWriter w;
  ASSERT_TRUE(w.Open(""));
  EXPECT_EQ(office::RunningProgramCount(), 2);
  const auto doc = w.GetDocument();
  w.Quit();
  EXPECT_EQ(w.App(), nullptr);
  EXPECT_TRUE(doc->IsClosed());
  EXPECT_EQ(office::RunningProgramCount(), 1);
}

} // namespace WordWriterCases
