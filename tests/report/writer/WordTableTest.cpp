// WordTableTest.cpp - the table wrapper: filling cells, resizing, deferred merges and its copies.
#include "WriterTestSupport.h"

#include "writer/CWordWriter.h"

#include "office/OfficeError.h"
#include "office/WordDocument.h"

#include "ui/MessageBoxService.h"

#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

// The tests of this file and the names they take from their suite's namespace.
namespace WordTableCases {

using namespace writertest;

namespace {

class WordTable : public WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    ASSERT_TRUE(w.Open(""));
  }
  // A rows x cols table at the end of the document, column 1 reading "r1", "r2" ...
  CWordTable Numbered(int rows, int cols) {
    w.GoToStoryEnd();
    CWordTable t = w.InsertTable(rows, cols, 1);
    for (int r = 1; r <= rows; ++r)
      t.SetCellText(r, 1, "r" + std::to_string(r));
    return t;
  }
  CWordWriter w;
};

std::string Column1(const office::Table& t) {
  std::string s;
  for (int r = 1; r <= t.RowCount(); ++r)
    s += (r > 1 ? "," : "") + t.CellText(r, 1);
  return s;
}

// The table as a reader sees its cells: per row the cells with their span, merge state and text.
std::string Shape(const office::Table& t) {
  std::string s;
  for (int r = 1; r <= t.RowCount(); ++r) {
    s += "[";
    for (int c = 1; c <= t.CellCount(r); ++c) {
      try {
        const office::CellFormat f = t.CellFormatAt(r, c);
        s += std::to_string(f.gridSpan) + "/" + std::to_string(f.vMerge) + ":" + t.CellText(r, c) + " ";
      } catch (const office::OfficeError&) {
        s += "merged "; // continues a vertical merge: no cell of its own
      }
    }
    s += "]";
  }
  return s;
}

} // namespace

// 2.50 with 2 decimals is "2.5" trimmed and "2.50" not; trimming drops zeros only, so figures of
// more than six digits keep every digit asked for (a "%g" reprint would cut 123456.78 to 123457).
// A value that is no number (an unknown figure) is "－", never "nan" or "inf".
TEST_F(WordTable, set_cell_double_writes_its_decimals_and_trims_only_zeros) {
  struct Case {
    double value;
    int decimals;
    bool trim;
    const char* text;
  };
  const Case cases[] = {
      {2.50, 2, true, "2.5"},          {2.50, 2, false, "2.50"},      {3.0, 2, true, "3"},
      {0.0, 3, true, "0"},             {-0.001, 2, false, "0.00"},   {-0.001, 2, true, "0"},
      {120.0, 0, true, "120"},         {0.126, 2, false, "0.13"},    {-1.05, 1, false, "-1.1"},
      {123456.78, 2, true, "123456.78"}, {1234567.5, 1, true, "1234567.5"},
      // Figures round half away from zero on their decimal reading, as the check rows print them:
      // 0.175 and 0.435 are held just below the tie in binary, where printf would write 0.17, 0.43.
      {0.175, 2, false, "0.18"},       {0.435, 2, false, "0.44"},    {2.675, 2, false, "2.68"},
      {std::numeric_limits<double>::quiet_NaN(), 2, false, "－"},
      {std::numeric_limits<double>::infinity(), 3, true, "－"},
      {-std::numeric_limits<double>::infinity(), 0, false, "－"},
  };
  CWordTable t = Numbered(1, 1);
  for (const Case& c : cases) {
    t.SetCellDouble(1, 1, c.value, c.decimals, false, c.trim);
    EXPECT_EQ(t.GetTable().CellText(1, 1), c.text) << c.value << " " << c.decimals << " " << c.trim;
    // Where "%g" of the fixed text is exact (six significant digits or fewer), the two agree.
    if (c.trim && std::isfinite(c.value) && std::string(c.text).size() <= 7) {
      char g[64];
      std::snprintf(g, sizeof g, "%g", AtofC(FormatFixed(c.value, c.decimals)));
      EXPECT_EQ(std::string(g) == "-0" ? std::string("0") : std::string(g), c.text) << c.value;
    }
  }
  t.SetCellInt(1, 1, -42, true);
  EXPECT_EQ(t.GetTable().CellText(1, 1), "-42");
  EXPECT_EQ(t.GetTable().CellRange(1, 1).ColorIndex(), 6);
}

// Growing inserts above the last row, so a closing row stays last; shrinking deletes the rows
// after the wanted count; a current count of 0 takes the table's own.
TEST_F(WordTable, resize_rows_from_either_side) {
  struct Case {
    int rows, wanted, current;
    int result;
    const char* column1;
  };
  const Case cases[] = {
      {3, 5, 3, -2, "r1,r2,,,r3"},
      {5, 3, 5, 2, "r1,r2,r3"},
      {4, 2, 0, 2, "r1,r2"},
      {3, 5, 0, -2, "r1,r2,,,r3"},
      {3, 3, 0, 0, "r1,r2,r3"},
  };
  for (const Case& c : cases) {
    CWordTable t = Numbered(c.rows, 2);
    EXPECT_EQ(t.ResizeRows(c.wanted, c.current, 2), c.result) << c.rows << "->" << c.wanted;
    EXPECT_EQ(t.GetTable().RowCount(), c.wanted);
    EXPECT_EQ(Column1(t.GetTable()), c.column1) << c.rows << "->" << c.wanted;
  }
}

// Merges recorded A then B are applied B first: in one row, merging A first would leave no cell 4
// for B. The result equals merging B then A by hand, and the records stay.
TEST_F(WordTable, merges_apply_last_recorded_first_and_stay_recorded) {
  auto fill = [](CWordTable& t) {
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 4; ++c)
        t.SetCellText(r, c, std::string(1, static_cast<char>('a' + c - 1)) + std::to_string(r));
  };
  CWordTable recorded = Numbered(4, 4);
  fill(recorded);
  recorded.AddMergeCell(1, 1, 1, 2); // A
  recorded.AddMergeCell(1, 3, 1, 4); // B
  recorded.AddMergeCell(2, 2, 4, 3); // C, a block over three rows
  CWordTable byHand = Numbered(4, 4);
  fill(byHand);
  byHand.GetTable().MergeCells(2, 2, 4, 3);
  byHand.GetTable().MergeCells(1, 3, 1, 4);
  byHand.GetTable().MergeCells(1, 1, 1, 2);

  MessageBoxRecorder boxes;
  recorded.ApplyMerges();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Shape(recorded.GetTable()), Shape(byHand.GetTable()));
  EXPECT_EQ(recorded.GetTable().CellCount(1), 2);
  ASSERT_EQ(recorded.GetMergeCount(), 3);
  const SWordMergeCell& a = recorded.GetMerge(0);
  EXPECT_EQ((std::vector<int>{a.row1, a.row2, a.col1, a.col2}), (std::vector<int>{1, 1, 1, 2}));

  // A merge that fails is shown and the others are still made: applying the records again finds
  // cells that no longer exist.
  CWordTable twice = Numbered(2, 4);
  twice.AddMergeCell(1, 1, 1, 2);
  twice.AddMergeCell(2, 3, 2, 4);
  twice.AddMergeCell(1, 4, 2, 9); // no column 9
  twice.ApplyMerges();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(twice.GetTable().CellCount(1), 3);
  EXPECT_EQ(twice.GetTable().CellCount(2), 3);
}

TEST_F(WordTable, out_of_range_rows_columns_and_positions_do_nothing) {
  CWordTable t = Numbered(3, 3);
  t.AddMergeCell(1, 1, 1, 2);
  const std::string before = w.GetDocument()->Text();
  MessageBoxRecorder boxes;
  t.SetCellText(0, 1, "x");
  t.SetCellText(1, 0, "x");
  t.SetCellInt(-1, 2, 5);
  t.SetRowShading(0, CWordTable::kHeaderShading);
  t.SetRowShading(4, CWordTable::kHeaderShading);
  t.SetColumnShading(4, CWordTable::kHeaderShading);
  t.SetColumnWidth(0, 50);
  t.SetColumnWidth(4, 50);
  t.DeleteColumn(0);
  t.DeleteColumn(4);
  EXPECT_FALSE(t.DeleteRow(0, 1));
  EXPECT_FALSE(t.DeleteRow(4, 1));
  t.AddMergeCell(2, 2, 2, 2); // the same cell
  t.InsertMergeCell(2, 1, 3, 1, -1);
  t.InsertMergeCell(2, 1, 3, 1, 1);
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(w.GetDocument()->Text(), before);
  EXPECT_EQ(t.GetTable().ColumnCount(), 3);
  for (int c = 1; c <= 3; ++c)
    EXPECT_EQ(t.GetTable().CellFormatAt(1, c).shading, office::kAutoColor);
  EXPECT_EQ(t.GetMergeCount(), 1);

  // In range: a record inserted before position 0, a row deleted.
  t.InsertMergeCell(2, 1, 3, 1, 0);
  ASSERT_EQ(t.GetMergeCount(), 2);
  EXPECT_EQ(t.GetMerge(0).row1, 2);
  EXPECT_EQ(t.GetMerge(1).row1, 1);
  EXPECT_TRUE(t.DeleteRow(2, 3));
  EXPECT_EQ(Column1(t.GetTable()), "r1,r3");
}

// A copy names the same table and carries its own merge records.
TEST_F(WordTable, copies_share_the_table_not_the_merge_list) {
  CWordTable a = Numbered(2, 2);
  a.AddMergeCell(1, 1, 2, 1);
  CWordTable b(a);
  b.AddMergeCell(1, 2, 2, 2);
  CWordTable c;
  c = b;
  const CWordTable& itself = c;
  c = itself; // assigned to itself
  EXPECT_EQ(a.GetMergeCount(), 1);
  EXPECT_EQ(b.GetMergeCount(), 2);
  EXPECT_EQ(c.GetMergeCount(), 2);
  c.SetCellText(2, 2, "经由副本");
  EXPECT_EQ(a.GetTable().CellText(2, 2), "经由副本");
  c.ApplyMerges();
  EXPECT_EQ(a.GetTable().CellFormatAt(1, 1).vMerge, 1);
  EXPECT_EQ(a.GetMergeCount(), 1);
}

TEST_F(WordTable, fill_operations_land_where_they_say) {
  const double widths[] = {50, 60, 70};
  w.GoToStoryEnd();
  CWordTable t = w.AddTable(3, 3, widths, 1);
  const office::Table& x = t.GetTable();
  EXPECT_DOUBLE_EQ(x.ColumnWidth(2), 60);
  EXPECT_EQ(x.Border(-1).lineWidth, 12);
  EXPECT_EQ(x.Border(-4).lineWidth, 12);
  EXPECT_EQ(x.Border(-5).lineWidth, 4); // inner lines unchanged
  EXPECT_EQ(x.CellFormatAt(3, 3).vAlign, 1);

  t.SetCellText(1, 1, "红", true);
  t.SetCellTextSized(1, 2, "小字", 9, false);
  t.SetCellText(1, 3, "K=");
  t.AppendCellDouble(1, 3, 0.456, 2, true);
  t.SetCellTextColor(2, 1, 0x00AA00);
  t.SetCellShading(2, 2, 0xCCFFFF);
  t.SetCellAlign(2, 3, 2);
  t.SetRowAlign(3, 1);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  EXPECT_EQ(t.SetColumnWidths(std::vector<double>{80, 90, 100}, 3), 3);
  t.SetAllowAutoFit(false);

  EXPECT_EQ(x.CellRange(1, 1).ColorIndex(), 6);
  EXPECT_DOUBLE_EQ(x.CellRange(1, 2).Size(), 9);
  EXPECT_EQ(x.CellText(1, 3), "K=0.46");
  EXPECT_EQ(x.CellRange(1, 3).ColorIndex(), 6);
  EXPECT_EQ(x.CellRange(2, 1).Color(), 0x00AA00u);
  EXPECT_EQ(x.CellFormatAt(2, 2).shading, 0xCCFFFFu);
  EXPECT_EQ(x.CellRange(2, 3).Alignment(), 2);
  EXPECT_EQ(x.CellRange(3, 2).Alignment(), 1);
  EXPECT_EQ(x.CellFormatAt(3, 1).shading, CWordTable::kHeaderShading);
  EXPECT_DOUBLE_EQ(x.ColumnWidth(3), 100);
  EXPECT_FALSE(x.AllowAutoFit());

  t.SetColumnAlign(2, 2);
  EXPECT_EQ(x.CellRange(1, 2).Alignment(), 2);
  t.HideBorders();
  for (int item = -6; item <= -1; ++item)
    EXPECT_EQ(x.Border(item).color, 0xFFFFFFu) << item;
  EXPECT_FALSE(x.Shadow());
  t.DeleteColumn(1);
  EXPECT_EQ(x.ColumnCount(), 2);
  EXPECT_EQ(x.CellText(1, 1), "小字");
}

// A table inside a bookmark is found through it; the rows that hold a bookmark are deleted
// through it.
TEST_F(WordTable, tables_found_and_rows_deleted_through_bookmarks) {
  CWordTable t = Numbered(3, 2);
  t.GetTable().SelectCell(2, 2);
  ASSERT_EQ(w.AddBookmark("表中"), 1);
  w.GoToStoryEnd();
  w.TypeText("表后");
  ASSERT_EQ(w.AddBookmark("表外"), 1);

  CWordTable found;
  found.AddMergeCell(1, 1, 1, 2);
  EXPECT_EQ(w.GetBookmarkTable("表外", found), 0);
  ASSERT_EQ(w.GetBookmarkTable("表中", found), 1);
  EXPECT_EQ(found.GetTable().Id(), t.GetTable().Id());
  EXPECT_EQ(found.GetMergeCount(), 1); // attaching keeps the wrapper's records

  EXPECT_EQ(w.DeleteBookmarkRows("表中"), 1);
  EXPECT_EQ(Column1(t.GetTable()), "r1,r3");
}

} // namespace WordTableCases
