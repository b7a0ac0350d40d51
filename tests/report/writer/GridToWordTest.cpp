// GridToWordTest.cpp - a dialog's grid written into a word-processor table through the grid walk.
#include "GridToWordFixture.h"
#include "WriterTestSupport.h"

#include "writer/CGridToWord.h"
#include "writer/CWordWriter.h"

#include "office/WordDocument.h"

#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

// The tests of this file and the names they take from their suite's namespace.
namespace GridToWordCases {

using namespace writertest;

namespace {

class GridToWord : public WriterTest {};

} // namespace

TEST_F(GridToWord, cells_colours_alignment_and_widths_arrive_in_the_table) {
  RoomGrid grid;
  LoadColors colors;
  CWordWriter w;
  ASSERT_TRUE(w.Open(""));
  CWordTable t = w.InsertTable(grid.grid.GetRowCount() + 1, grid.grid.GetColumnCount(), 1);
  const office::Table& x = t.GetTable();
  office::TableBorder borders[6];
  for (int item = -6; item <= -1; ++item)
    borders[-item - 1] = x.Border(item);

  MessageBoxRecorder boxes;
  CGridToWord exporter(t, 0, 0);
  ASSERT_TRUE(exporter.GetFrom(&grid.grid, &colors));
  EXPECT_TRUE(boxes.Calls().empty());

  // Start row and column 0: the header is row 1, with the walk's header background 0xDEDEDE.
  const char* const header[] = {"房间", "面积(m²)", "负荷(W)", "备注"};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(x.CellText(1, c), header[c - 1]);
    EXPECT_EQ(x.CellFormatAt(1, c).shading, 0xDEDEDEu) << c;
  }
  // The tree in the first column, the rows from row 2.
  const char* const first[] = {"○一层", "├ 客厅", "└ 卧室", " 屋面"};
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(x.CellText(r + 2, 1), first[r]) << r;
  EXPECT_EQ(x.CellText(3, 3), "1785");
  // Colours of the colour source: a high load red on yellow, every other cell black on white.
  EXPECT_EQ(x.CellRange(3, 3).Color(), 0x0000FFu);
  EXPECT_EQ(x.CellFormatAt(3, 3).shading, 0xCCFFFFu);
  EXPECT_EQ(x.CellRange(4, 3).Color(), 0u);
  EXPECT_EQ(x.CellFormatAt(4, 3).shading, 0xFFFFFFu);
  // The centred column is centred, the others left.
  EXPECT_EQ(x.CellRange(3, 2).Alignment(), 1);
  EXPECT_EQ(x.CellRange(3, 1).Alignment(), 0);
  // Grid pixels times 0.95 (a single-precision factor) as points: 100 -> 95.
  EXPECT_NEAR(x.ColumnWidth(1), 95.0, 1e-5);
  EXPECT_DOUBLE_EQ(x.ColumnWidth(1), 100 * static_cast<double>(0.95f));
  EXPECT_NEAR(x.ColumnWidth(2), 76.0, 1e-5);
  // Grid lines leave the table's borders as they were made.
  for (int item = -6; item <= -1; ++item)
    EXPECT_EQ(x.Border(item), borders[-item - 1]) << item;
  // The walk merges nothing.
  EXPECT_EQ(x.CellCount(1), 4);
  // The grid's header heads every page the table goes on over, and no row is split between pages.
  EXPECT_EQ(x.HeadingRows(), 1);
  EXPECT_FALSE(x.AllowRowBreak());
}

// A table whose grid starts lower (a title above it) has no heading of the exporter's making: its
// first row is not the grid's header.
TEST_F(GridToWord, only_a_grid_written_from_the_first_row_makes_its_header_the_tables_heading) {
  RoomGrid grid;
  CWordWriter w;
  ASSERT_TRUE(w.Open(""));
  CWordTable t = w.InsertTable(grid.grid.GetRowCount() + 2, grid.grid.GetColumnCount(), 1);
  CGridToWord exporter(t, 1, 0);
  ASSERT_TRUE(exporter.GetFrom(&grid.grid, nullptr));
  EXPECT_EQ(t.GetTable().HeadingRows(), 0);
  EXPECT_EQ(t.GetTable().CellText(2, 1), "房间");
}

// Merged header cells: recorded through the sink, applied once when the merges are finished, the
// last recorded first (merging the first pair first would leave no cell 4 for the second).
TEST_F(GridToWord, merges_are_applied_once_at_the_end) {
  RoomGrid grid;
  CWordWriter w;
  ASSERT_TRUE(w.Open(""));
  CWordTable t = w.InsertTable(grid.grid.GetRowCount() + 1, 4, 1);
  MessageBoxRecorder boxes;
  CGridToWord exporter(t, 0, 0);
  ASSERT_TRUE(exporter.GetFrom(&grid.grid, nullptr));
  exporter.AddMergeCell(1, 1, 1, 2);
  exporter.AddMergeCell(1, 3, 1, 4);
  EXPECT_EQ(t.GetTable().CellCount(1), 4) << "recorded, not yet applied";
  EXPECT_EQ(t.GetMergeCount(), 0) << "the exporter keeps its own records";
  exporter.FinishMergeCells();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(t.GetTable().CellCount(1), 2);
  EXPECT_EQ(t.GetTable().CellFormatAt(1, 2).gridSpan, 2);
  EXPECT_EQ(exporter.Table().GetMergeCount(), 2);
  // Without a colour source every data cell is black on white.
  EXPECT_EQ(t.GetTable().CellFormatAt(2, 1).shading, 0xFFFFFFu);
}

// A grid with more rows than the table: cells beyond it are errors of the word processor, shown and
// skipped; the rest is written.
TEST_F(GridToWord, cells_outside_the_table_are_shown_and_skipped) {
  RoomGrid grid;
  CWordWriter w;
  ASSERT_TRUE(w.Open(""));
  CWordTable t = w.InsertTable(3, 4, 1);
  MessageBoxRecorder boxes;
  CGridToWord exporter(t, 0, 0);
  ASSERT_TRUE(exporter.GetFrom(&grid.grid, nullptr));
  EXPECT_FALSE(boxes.Calls().empty());
  EXPECT_EQ(t.GetTable().CellText(3, 1), "├ 客厅");
}

} // namespace GridToWordCases
