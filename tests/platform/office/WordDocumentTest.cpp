// WordDocumentTest.cpp - editing a word-processor document through its object model.
#include "office/OfficeError.h"
#include "office/WordApp.h"

#include "base/Clipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The tests of this file and the names they take from their suite's namespace.
namespace WordDocumentCases {

using namespace office;

namespace {

// The writer's heading sequence: new paragraph at the end, heading text, heading style, no
// outline number, then down to the following line.
void AppendHeading(Selection& sel, const std::string& text, int level) {
  sel.GoTo(3, -1);
  Range r = sel.GetRange();
  r.SetText("\n");
  sel.TypeText(text);
  sel.SetStyle(-(level + 1));
  r.RemoveNumbers();
  sel.MoveDown(5, 1, 0);
}

// The writer's bookmark rewrite: select, replace, add the bookmark again over the new text.
bool SetBookmarkText(Document& doc, const std::string& name, const std::string& text) {
  if (!doc.BookmarkExists(name))
    return false;
  Selection& sel = doc.GetSelection();
  sel.Select(doc.BookmarkRange(name));
  sel.SetText(text);
  doc.AddBookmark(name, sel.GetRange());
  return true;
}

struct WordFixture : ::testing::Test {
  WordApp app;
  std::shared_ptr<Document> doc = app.AddDocument();
  Selection& sel = doc->GetSelection();
};

} // namespace

TEST_F(WordFixture, TypedLinesBecomeParagraphsInObjectModelText) {
  sel.TypeText("第一段\n第二段\r\n第三段");
  EXPECT_EQ(doc->Text(), "第一段\r第二段\r第三段\r");
  EXPECT_EQ(sel.Start(), doc->Size() - 1); // the cursor follows the typing
}

// The writer's body text: at the end, then a new paragraph mark after it.
void AppendBody(Selection& sel, const std::string& text) {
  sel.GoTo(3, -1);
  sel.TypeText(text);
  sel.GetRange().SetText("\n");
}

TEST_F(WordFixture, HeadingSequenceLeavesHeadingThenBodyParagraph) {
  AppendHeading(sel, "一、工程概况", 1);
  AppendBody(sel, "正文内容");
  AppendHeading(sel, "1.1 围护结构", 2);
  AppendBody(sel, "第二段正文");
  EXPECT_EQ(doc->Text(), "一、工程概况\r正文内容\r1.1 围护结构\r第二段正文\r\r");
  auto styleOf = [&](const std::string& needle) {
    for (size_t i = 0; i < doc->Size(); ++i) {
      Range r = doc->MakeRange(i, i);
      if (doc->MakeRange(doc->ParagraphStart(i), doc->ParagraphEnd(i)).Text() == needle)
        return r.Style();
    }
    return std::string("?");
  };
  EXPECT_EQ(styleOf("一、工程概况"), "heading 1");
  EXPECT_EQ(styleOf("正文内容"), "Normal");
  EXPECT_EQ(styleOf("1.1 围护结构"), "heading 2");
  EXPECT_EQ(styleOf("第二段正文"), "Normal");
}

TEST_F(WordFixture, BookmarkWrittenTwiceIsFoundAgainAndHoldsTheLastText) {
  sel.TypeText("项目名称：XX。");
  doc->AddBookmark("项目名称", doc->MakeRange(5, 7));
  ASSERT_TRUE(SetBookmarkText(*doc, "项目名称", "甲"));
  ASSERT_TRUE(SetBookmarkText(*doc, "项目名称", "新的名字"));
  EXPECT_EQ(doc->Text(), "项目名称：新的名字。\r");
  EXPECT_EQ(doc->BookmarkRange("项目名称").Text(), "新的名字");
  EXPECT_FALSE(SetBookmarkText(*doc, "没有", "x")); // a missing bookmark is no error
}

TEST_F(WordFixture, ReplacingAllOfABookmarkRemovesItAndEditsMoveOtherRanges) {
  sel.TypeText("abc def");
  doc->AddBookmark("first", doc->MakeRange(0, 3));
  doc->AddBookmark("second", doc->MakeRange(4, 7));
  Range tail = doc->MakeRange(4, 7);
  doc->MakeRange(0, 3).SetText("xy"); // replaces all of "first"
  EXPECT_FALSE(doc->BookmarkExists("first"));
  EXPECT_EQ(doc->BookmarkRange("second").Text(), "def");
  EXPECT_EQ(tail.Text(), "def");
  doc->MakeRange(3, 3).SetText("++"); // inserting at a range's start goes before it
  EXPECT_EQ(tail.Text(), "def");
  EXPECT_EQ(doc->Text(), "xy ++def\r");
}

TEST_F(WordFixture, RedTextByRangeKeepsColourAndCursorMovesPastIt) {
  sel.TypeText("前");
  Range r = sel.GetRange();
  r.SetText("红字");
  r.SetColorIndex(6);
  sel.SetStart(r.End());
  EXPECT_EQ(doc->MakeRange(1, 3).ColorIndex(), 6);
  EXPECT_EQ(doc->MakeRange(0, 1).ColorIndex(), 0);
  EXPECT_EQ(sel.Start(), 3u);
}

TEST_F(WordFixture, FontSizeStepsFollowTheSizeList) {
  sel.TypeText("字");
  Range r = doc->MakeRange(0, 1);
  EXPECT_DOUBLE_EQ(r.Size(), 10.5); // Normal
  r.GrowFont();
  EXPECT_DOUBLE_EQ(r.Size(), 11);
  r.GrowFont();
  EXPECT_DOUBLE_EQ(r.Size(), 12);
  r.SetSize(72);
  r.GrowFont(); // beyond the list: 10 pt steps
  EXPECT_DOUBLE_EQ(r.Size(), 82);
  r.SetSize(10.5);
  r.ShrinkFont();
  EXPECT_DOUBLE_EQ(r.Size(), 10);
}

TEST_F(WordFixture, DeferredMergesLastFirstJoinContents) {
  Table t = doc->AddTable(sel.GetRange(), 3, 4);
  const char* texts[3][4] = {{"A", "B", "C", "D"}, {"", "b", "c", "d"}, {"1", "2", "3", "4"}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 4; ++c) {
      t.SelectCell(r, c);
      sel.SetText(texts[r - 1][c - 1]);
    }
  // Recorded in filling order: first the header pair B|C, then A over the empty cell below it.
  struct Merge { int r1, c1, r2, c2; } merges[] = {{1, 2, 1, 3}, {1, 1, 2, 1}};
  for (int i = 1; i >= 0; --i)
    t.MergeCells(merges[i].r1, merges[i].c1, merges[i].r2, merges[i].c2);
  EXPECT_EQ(t.CellCount(1), 3);
  EXPECT_EQ(t.CellText(1, 1), "A");
  EXPECT_EQ(t.CellText(1, 2), "B\rC");
  EXPECT_EQ(t.CellFormatAt(1, 2).gridSpan, 2);
  EXPECT_EQ(t.CellFormatAt(1, 1).vMerge, 1);
  EXPECT_THROW(t.CellText(2, 1), OfficeError); // part of the merged cell
  EXPECT_EQ(t.CellText(2, 2), "b");
  EXPECT_EQ(t.CellText(3, 4), "4");
  EXPECT_THROW(t.MergeCells(2, 2, 1, 1), OfficeError); // B|C sticks out of the rectangle
}

TEST_F(WordFixture, RowsInsertAboveTheRowAndDeleteByTheSelection) {
  Table t = doc->AddTable(sel.GetRange(), 3, 2);
  t.SelectCell(3, 1);
  sel.SetText("合计");
  t.SelectCell(3, 1);
  sel.InsertRows(2); // above the last row, which stays last
  EXPECT_EQ(t.RowCount(), 5);
  EXPECT_EQ(t.CellText(5, 1), "合计");
  for (int k = 0; k < 2; ++k) { // shrinking deletes from below the wanted count, closing row too
    t.SelectCell(4, 1);
    sel.DeleteRows();
  }
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_EQ(t.CellText(3, 1), "");
  t.SelectRow(2);
  sel.SetAlignment(1);
  EXPECT_EQ(t.CellRange(2, 2).Alignment(), 1);
  EXPECT_EQ(t.CellRange(1, 2).Alignment(), 0);
  t.DeleteRow(1);
  t.DeleteRow(1);
  t.DeleteRow(1); // the last row takes the table with it
  EXPECT_EQ(doc->TableCount(), 0);
  EXPECT_FALSE(t.Exists());
}

TEST_F(WordFixture, TextAppendedToASelectedCellStaysInThatCell) {
  Table t = doc->AddTable(sel.GetRange(), 2, 2);
  t.SelectCell(1, 1);
  sel.SetText("12.5");
  t.SelectCell(1, 1); // the cell with its mark
  sel.EndKey(5, 0);
  sel.TypeText("m²");
  EXPECT_EQ(t.CellText(1, 1), "12.5m²");
  EXPECT_EQ(t.CellText(1, 2), "");
  t.SelectCell(1, 1);
  sel.SetSize(9); // the cell's text and its mark
  sel.SetText("新");
  EXPECT_DOUBLE_EQ(t.CellRange(1, 1).Size(), 9);
}

TEST_F(WordFixture, ColumnsTakeWidthsShadingAndDeletion) {
  Table t = doc->AddTable(sel.GetRange(), 2, 3);
  t.SetColumnWidth(2, 120);
  t.SetColumnShading(3, 0xE6E6E6);
  EXPECT_DOUBLE_EQ(t.ColumnWidth(2), 120);
  EXPECT_EQ(t.CellFormatAt(2, 3).shading, 0xE6E6E6u);
  t.MergeCells(1, 1, 1, 2);
  t.DeleteColumn(2); // the merged cell narrows, the plain cell goes
  EXPECT_EQ(t.ColumnCount(), 2);
  EXPECT_EQ(t.CellCount(1), 2);
  EXPECT_EQ(t.CellCount(2), 2);
  EXPECT_EQ(t.CellFormatAt(1, 1).gridSpan, 1);
  EXPECT_THROW(t.SetColumnWidth(9, 10), OfficeError);
}

TEST_F(WordFixture, RangeTablesFindTheTableAroundABookmark) {
  sel.TypeText("前言\n");
  Table t = doc->AddTable(sel.GetRange(), 2, 2);
  doc->AddBookmark("表格", t.CellRange(1, 1));
  const auto tables = doc->BookmarkRange("表格").Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].Id(), t.Id());
  EXPECT_TRUE(doc->MakeRange(0, 2).Tables().empty());
}

// Every table, row and cell as positions, for comparing two readings of a story.
std::string LayoutText(const std::vector<Document::TableLayout>& layouts) {
  std::string s;
  for (const auto& t : layouts) {
    s += "table " + std::to_string(t.id) + " depth " + std::to_string(t.depth) + " [" + std::to_string(t.start) + "," +
         std::to_string(t.end) + "]\n";
    for (const auto& r : t.rows) {
      s += "  row [" + std::to_string(r.start) + "," + std::to_string(r.end) + "]";
      for (const auto& c : r.cells)
        s += " (" + std::to_string(c.start) + "," + std::to_string(c.end) + " g" + std::to_string(c.grid) + ")";
      s += "\n";
    }
  }
  return s;
}

// The table layouts a document keeps in step with its edits are those a fresh reading of its items
// finds: text written into cells, before, between and after tables, deleted across paragraphs,
// next to a table's start, in a nested table; rows inserted and cells merged and widened.
TEST_F(WordFixture, TableLayoutsFollowEveryEditAsAFreshReadingOfTheStory) {
  sel.TypeText("前言\n");
  Table a = doc->AddTable(sel.GetRange(), 3, 3);
  sel.EndKey(6, 0);
  sel.TypeText("中段一\n中段二\n");
  Table b = doc->AddTable(sel.GetRange(), 2, 2);
  sel.EndKey(6, 0);
  sel.TypeText("结尾");
  Table nested = doc->AddTable(b.CellRange(2, 2), 2, 2);
  const auto cell = [&](const Table& t, int r, int c, const std::string& text) {
    t.SelectCell(r, c);
    sel.SetText(text);
  };
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"a cell at the start of a table", [&] { cell(a, 1, 1, "朝向"); }},
      {"a cell in the middle", [&] { cell(a, 2, 2, "0.304"); }},
      {"the last cell of a table", [&] { cell(a, 3, 3, "不满足"); }},
      {"a cell written again, longer", [&] { cell(a, 2, 2, "0.304 | ≤0.30"); }},
      {"a cell written again, shorter", [&] { cell(a, 2, 2, "1"); }},
      {"a cell emptied", [&] { cell(a, 1, 1, ""); }},
      {"text before the first table", [&] { doc->MakeRange(0, 0).SetText("封面"); }},
      {"text between two tables", [&] { doc->MakeRange(doc->Layouts()[0].end + 1, doc->Layouts()[0].end + 1).SetText("表后"); }},
      {"a paragraph deleted across a paragraph mark",
       [&] {
         const size_t at = doc->Layouts()[0].end + 1;
         doc->MakeRange(at + 1, at + 6).SetText("");
       }},
      {"text right before a table's start", [&] {
         const size_t at = doc->Layouts()[1].start;
         doc->MakeRange(at, at).SetText("紧靠");
       }},
      {"a nested table's cell", [&] { cell(nested, 1, 2, "内表"); }},
      {"the cell holding the nested table", [&] { cell(b, 2, 1, "外表左"); }},
      {"after the last table", [&] {
         sel.EndKey(6, 0);
         sel.TypeText("\n附注");
       }},
      {"rows inserted", [&] {
         a.SelectCell(2, 1);
         sel.InsertRows(2);
       }},
      {"a cell of an inserted row", [&] { cell(a, 3, 3, "新行"); }},
      {"cells merged", [&] { a.MergeCells(1, 1, 1, 2); }},
      {"a cell after the merge", [&] { cell(a, 1, 2, "合并后"); }},
      {"a row shaded", [&] { a.SetRowShading(1, 0xE6E6E6); }},
      {"a column widened", [&] { a.SetColumnWidth(1, 90); }},
      {"a cell of the second table after all", [&] { cell(b, 1, 2, "末"); }},
  };
  for (const auto& [what, edit] : edits) {
    edit();
    // The same items in a new document, their cell formats (spans) carried over.
    Document fresh;
    std::vector<StoryItem> items = doc->Items();
    for (StoryItem& it : items)
      it.xf = fresh.InternCell(doc->CellAt(it.xf));
    fresh.ReplaceStory(items, {});
    ASSERT_EQ(LayoutText(doc->Layouts()), LayoutText(fresh.Layouts())) << "after " << what;
  }
  EXPECT_EQ(a.CellText(3, 3), "新行");
  EXPECT_EQ(b.CellText(1, 2), "末");
  EXPECT_EQ(nested.CellText(1, 2), "内表");
}

// A long table filled the way the report writer fills one, cell by cell and row by row, with cells
// written again, back to earlier rows, emptied, and text written before, between and after two
// tables in between, and no reading of the whole layout until the end: every cell reads back what
// was last written into it, a row read after a later one was written included, and the layouts are
// those a fresh reading of the story finds.
TEST_F(WordFixture, ALongTableFilledCellByCellReadsBackEveryCell) {
  sel.TypeText("标题\n");
  const int rows = 40, columns = 3;
  Table a = doc->AddTable(sel.GetRange(), rows, columns);
  sel.EndKey(6, 0);
  sel.TypeText("表间\n");
  Table b = doc->AddTable(sel.GetRange(), 5, 2);
  std::map<std::pair<int, int>, std::string> written;
  const auto write = [&](Table& t, int r, int c, const std::string& text) {
    t.CellRange(r, c).SetText(text);
    if (&t == &a)
      written[{r, c}] = text;
  };
  const auto check = [&](const std::string& when) {
    for (const auto& [at, text] : written)
      ASSERT_EQ(a.CellText(at.first, at.second), text) << "cell " << at.first << "," << at.second << " " << when;
  };
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c)
      write(a, r, c, "第" + std::to_string(r) + "层 第" + std::to_string(c) + "列");
    if (r % 7 == 0) {
      write(a, r - 3, 2, "回写较长的一格文字");   // back to an earlier row, longer
      write(a, r - 5, 1, "短");                   // shorter
      write(a, r - 6, 3, "");                     // emptied
      write(b, 1 + r % 5, 1 + r % 2, "后表" + std::to_string(r));
    }
    if (r % 11 == 0)
      doc->MakeRange(0, 0).SetText("前"); // before both tables
    if (r % 13 == 0)
      doc->MakeRange(1, 3).SetText("");   // deleted before both tables
    if (r == 20)
      check("halfway");
  }
  sel.EndKey(6, 0);
  sel.TypeText("文末");
  check("at the end");
  EXPECT_EQ(b.CellText(1 + 35 % 5, 1 + 35 % 2), "后表35");
  Document fresh;
  std::vector<StoryItem> items = doc->Items();
  for (StoryItem& it : items)
    it.xf = fresh.InternCell(doc->CellAt(it.xf));
  fresh.ReplaceStory(items, {});
  EXPECT_EQ(LayoutText(doc->Layouts()), LayoutText(fresh.Layouts()));
}

TEST(WordClipboard, WholeDocumentAndFirstTablePasteIntoAnotherDocument) {
  WordApp app;
  auto source = app.AddDocument();
  Selection& s = source->GetSelection();
  s.TypeText("参考正文\n");
  Table t = source->AddTable(s.GetRange(), 2, 2);
  t.SelectCell(1, 1);
  s.SetText("甲");
  t.MergeCells(2, 1, 2, 2);
  source->AddBookmark("来源", source->MakeRange(0, 4));

  auto target = app.AddDocument();
  Selection& d = target->GetSelection();
  d.TypeText("开头[]结尾");
  target->AddBookmark("插入点", target->MakeRange(3, 3));

  t.Select();
  s.Copy();
  d.Select(target->BookmarkRange("插入点"));
  d.Paste(); // a table pasted inside a paragraph splits it
  ASSERT_EQ(target->TableCount(), 1);
  Table pasted = target->TableItem(1);
  EXPECT_EQ(pasted.CellText(1, 1), "甲");
  EXPECT_EQ(pasted.CellCount(2), 1);

  s.WholeStory();
  s.Copy();
  d.EndKey(6, 0);
  d.Paste();
  EXPECT_EQ(target->TableCount(), 2);
  EXPECT_TRUE(target->BookmarkExists("来源"));
  EXPECT_NE(target->Text().find("参考正文"), std::string::npos);
  EXPECT_EQ(source->Text().substr(0, 12), "参考正文");
}

TEST(WordClipboard, PasteWithNothingCopiedIsAnError) {
  OfficeClipboardCopy(WordFragment());
  WordApp app;
  auto doc = app.AddDocument();
  EXPECT_THROW(doc->GetSelection().Paste(), OfficeError);
}

// The documents share the process's clipboard: emptying it (as the suite's clean-up does) leaves
// nothing to paste, and another module's copy replaces the fragment.
TEST(WordClipboard, EmptyingTheProcessClipboardLeavesNothingToPaste) {
  WordApp app;
  auto doc = app.AddDocument();
  Selection& sel = doc->GetSelection();
  sel.TypeText("正文");
  sel.HomeKey(6, 1);
  sel.Copy();
  ASSERT_NE(OfficeClipboardFragment(), nullptr);
  ASSERT_TRUE(OpenClipboard());
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(OfficeClipboardFragment(), nullptr);
  EXPECT_THROW(sel.Paste(), OfficeError);

  sel.Copy();
  ClipboardReplace("OtherFormat", std::make_shared<const int>(1));
  EXPECT_EQ(OfficeClipboardFragment(), nullptr) << "a copy replaces the whole content";
  ClipboardReplace("OtherFormat", nullptr);
}

TEST_F(WordFixture, ContentsFieldListsHeadingsAndUpdatesInPlace) {
  sel.TypeText("目录\n");
  doc->InsertField(sel.GetRange(), "TOC \\o \"1-2\" \\h \\z \\u");
  doc->AddBookmark("目录", doc->MakeRange(3, 5));
  sel.EndKey(6, 0);
  AppendHeading(sel, "第一章", 1);
  AppendHeading(sel, "第一节", 2);
  AppendHeading(sel, "第一小节", 3); // below the field's levels
  AppendHeading(sel, "第二章", 1);
  sel.Select(doc->BookmarkRange("目录"));
  EXPECT_EQ(sel.UpdateFields(), 1);
  const std::string once = doc->Text();
  EXPECT_NE(once.find("第一章\r第一节\r第二章\r"), std::string::npos) << once;
  sel.Select(doc->BookmarkRange("目录"));
  sel.UpdateFields();
  EXPECT_EQ(doc->Text(), once); // the entries replace the old ones
}

TEST_F(WordFixture, DateAtBookmarkUsesThePictureAndTheInjectedDay) {
  app.SetClock([] { return CivilDate{2026, 3, 5}; });
  sel.TypeText("日期：[日期]");
  doc->AddBookmark("日期", doc->MakeRange(3, 7));
  sel.Select(doc->BookmarkRange("日期"));
  sel.InsertDateTime("yyyy'年'M'月'd'日'");
  sel.HomeKey(5, 1);
  doc->AddBookmark("日期", sel.GetRange());
  EXPECT_EQ(doc->Text(), "日期：2026年3月5日\r");
  EXPECT_EQ(doc->BookmarkRange("日期").Text(), "日期：2026年3月5日"); // from the line start
}

TEST(DatePicture, PicturesFormatTheDate) {
  const struct {
    const char* picture;
    const char* text;
  } cases[] = {{"yyyy'年'M'月'd'日'", "2026年3月5日"},
               {"yyyy-MM-dd", "2026-03-05"},
               {"yy/M/d", "26/3/5"},
               {"'It''s' d", "It's 5"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatDatePicture(c.picture, {2026, 3, 5}), c.text) << c.picture;
}

TEST_F(WordFixture, BadCallsRaiseErrorsAndLeaveTheDocumentAsItWas) {
  sel.TypeText("正文");
  Table t = doc->AddTable(doc->MakeRange(0, 0), 2, 2);
  const std::string before = doc->Text();
  EXPECT_THROW(t.CellRange(3, 1), OfficeError);
  EXPECT_THROW(t.CellRange(1, 0), OfficeError);
  EXPECT_THROW(doc->BookmarkRange("不存在"), OfficeError);
  EXPECT_THROW(doc->AddTable(sel.GetRange(), 0, 2), OfficeError);
  EXPECT_THROW(sel.InsertPicture("/nonexistent/图.png"), OfficeError);
  EXPECT_THROW(doc->SetBuiltInProperty("NoSuchProperty", "x"), OfficeError);
  EXPECT_THROW(t.SetBorderLineWidth(-7, 12), OfficeError);
  t.SelectCell(1, 1);
  EXPECT_THROW(sel.InsertBreak(2), OfficeError); // no section break inside a table
  EXPECT_EQ(doc->Text(), before);
}

TEST(WordApplication, ClosedDocumentsRefuseWorkAndLeaveTheApplication) {
  WordApp app;
  auto a = app.AddDocument();
  auto b = app.AddDocument();
  Range r = a->Content();
  EXPECT_EQ(app.DocumentCount(), 2);
  EXPECT_EQ(app.ActiveDocument(), b);
  a->Activate();
  EXPECT_EQ(app.ActiveDocument(), a);
  a->Close(0);
  EXPECT_EQ(app.DocumentCount(), 1);
  EXPECT_THROW(r.Text(), OfficeError);
  EXPECT_THROW(a->GetSelection().TypeText("x"), OfficeError);
  app.Quit(0);
  EXPECT_EQ(app.DocumentCount(), 0);
  EXPECT_THROW(app.GetSelection(), OfficeError);
}

} // namespace WordDocumentCases
