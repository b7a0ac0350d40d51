// GridToTableTest.cpp - the grid walk: placement, header, tree prefixes, folding, colours,
// alignment, grid lines and the text-list form.
#include "SheetTestGrid.h"

#include "CGridCellColor.h"

#include "cad/EdProgressMeter.h"

#include <gtest/gtest.h>

// The tests of this file and the names they take from their suite's namespace.
namespace GridToTableCases {

using namespace sheettest;

namespace {

TestGrid FlatGrid() {
  TestGrid grid({{"名称", 100, false}, {"面积", 60, true}});
  grid.AddRoot({"客厅", "25.5"});
  grid.AddRoot({"卧室", "14"});
  grid.AddRoot({"厨房", "8.25"});
  return grid;
}

// A tree: 甲 with children 乙 (children 丙, 丁) and 戊 (children 己, 庚); then 辛.
TestGrid TreeGrid() {
  TestGrid grid({{"项", 80, false}});
  TestRow* a = grid.AddRoot({"甲"});
  TestRow* b = a->Add({"乙"});
  b->Add({"丙"});
  b->Add({"丁"});
  TestRow* e = a->Add({"戊"});
  e->Add({"己"});
  e->Add({"庚"});
  grid.AddRoot({"辛"});
  return grid;
}

std::vector<std::string> FirstColumnTexts(const RecordingSink& sink, int col) {
  std::vector<std::string> texts;
  const std::string mark = " " + std::to_string(col) + " ";
  for (const std::string& c : sink.Of("value")) {
    const size_t at = c.find(mark, 6);
    if (at != std::string::npos)
      texts.push_back(c.substr(at + mark.size()));
  }
  return texts;
}

// Colours every cell by its row and column so that the indices asked for show in the output.
class IndexColor : public CGridCellColor {
public:
  unsigned long GetTextColor(int row, int col) override { return 0x010000ul * (row + 1) + col; }
  unsigned long GetBackColor(int row, int col) override { return 0x000100ul * (row + 1) + col; }
};

} // namespace

TEST(GridToTable, FlatGridLandsBelowAndRightOfTheTopLeftCorner) {
  TestGrid grid = FlatGrid();
  RecordingSink sink; // defaults: top row 3, left column 1, header on
  ASSERT_TRUE(sink.GetFrom(&grid, nullptr));
  const std::vector<std::string> expected = {
      "before",
      "value 4 2 名称", "back 4 2 DEDEDE", "width 0 2 100",
      "value 4 3 面积", "back 4 3 DEDEDE", "width 0 3 60",
      "value 5 2  客厅", "left 5 2", "text 5 2 000000", "back 5 2 FFFFFF",
      "value 5 3 25.5", "center 5 3", "text 5 3 000000", "back 5 3 FFFFFF",
      "value 6 2  卧室", "left 6 2", "text 6 2 000000", "back 6 2 FFFFFF",
      "value 6 3 14", "center 6 3", "text 6 3 000000", "back 6 3 FFFFFF",
      "value 7 2  厨房", "left 7 2", "text 7 2 000000", "back 7 2 FFFFFF",
      "value 7 3 8.25", "center 7 3", "text 7 3 000000", "back 7 3 FFFFFF",
      "grid 4 2 3 1", // the header and every row: rows 4 to 7
      "end"};
  EXPECT_EQ(sink.calls, expected);
  EXPECT_FALSE(EdProgress().running); // every meter shown is restored
}

TEST(GridToTable, TreeRowsArePrefixedWithBranchGlyphs) {
  TestGrid grid = TreeGrid();
  RecordingSink sink(0, 0);
  ASSERT_TRUE(sink.GetFrom(&grid, nullptr));
  const std::vector<std::string> expected = {
      "项",     "○甲",        "├○乙",        "︱├ 丙", "︱└ 丁",
      "└○戊",   "  ├ 己",     "  └ 庚",      " 辛"};
  EXPECT_EQ(FirstColumnTexts(sink, 1), expected);
  EXPECT_EQ(sink.Of("grid"), std::vector<std::string>{"grid 1 1 8 0"});
}

TEST(GridToTable, FoldedParentIsMarkedAndItsChildrenLeftOut) {
  TestGrid grid({{"项", 80, false}});
  TestRow* a = grid.AddRoot({"甲"});
  a->Add({"乙"})->Add({"丙"});
  a->Fold();
  TestRow* d = grid.AddRoot({"丁"});
  d->Add({"戊"})->Add({"己"});
  d->Children()[0]->Fold();
  RecordingSink sink(0, 0, false);
  ASSERT_TRUE(sink.GetFrom(&grid, nullptr));
  EXPECT_EQ(FirstColumnTexts(sink, 1), (std::vector<std::string>{"⊙甲", "○丁", "└⊙戊"}));
  EXPECT_TRUE(sink.Of("width").empty()); // no header, no widths
  EXPECT_EQ(sink.Of("grid"), std::vector<std::string>{"grid 1 1 2 0"}); // rows 1 to 3
}

// Colour callbacks and alignment get the output row counted from 0 below the header.
TEST(GridToTable, ColourCallbackGetsRowsCountedBelowTheHeader) {
  TestGrid grid = FlatGrid();
  IndexColor colors;
  RecordingSink sink(10, 4);
  ASSERT_TRUE(sink.GetFrom(&grid, &colors));
  EXPECT_EQ(sink.Of("text")[0], "text 12 5 010000");
  EXPECT_EQ(sink.Of("back")[2], "back 12 5 000100"); // after the two header fills
  EXPECT_EQ(sink.Of("text").back(), "text 14 6 030001");
  EXPECT_EQ(sink.GetTextColor(0, 0), 0x010000ul);
  EXPECT_EQ(sink.IsCenterAlign(0, 1), 1);
  RecordingSink unset;
  EXPECT_EQ(unset.IsCenterAlign(0, 1), 0); // no grid yet
  EXPECT_EQ(unset.GetBackColor(0, 0), 0xFFFFFFul);
}

TEST(GridToTable, EmptyGridsEndEarly) {
  TestGrid noRows({{"a", 10, false}});
  RecordingSink sink;
  EXPECT_TRUE(sink.GetFrom(&noRows, nullptr));
  EXPECT_EQ(sink.calls, std::vector<std::string>{"before"});

  TestGrid noCols({});
  noCols.AddRoot({"x"});
  RecordingSink sink2;
  EXPECT_FALSE(sink2.GetFrom(&noCols, nullptr));
  EXPECT_EQ(sink2.calls, std::vector<std::string>{"before"});
}

TEST(GridToTable, TextListFormCollectsHeaderAndRowTexts) {
  TestGrid grid = TreeGrid();
  grid.AddRoot({"壬"})->Add({"癸"});
  RecordingSink sink;
  std::vector<CGridToTable::TextRow> rows{{"already here"}};
  ASSERT_TRUE(sink.GetFrom(&grid, nullptr, rows));
  const std::vector<CGridToTable::TextRow> expected = {
      {"already here"}, {"项"},   {"○甲"},  {"├○乙"}, {"︱├ 丙"}, {"︱└ 丁"},
      {"└○戊"},         {"  ├ 己"}, {"  └ 庚"}, {" 辛"},  {"○壬"},   {"└ 癸"}};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"before", "end"})); // no cell operations

  RecordingSink noHeader(3, 1, false);
  std::vector<CGridToTable::TextRow> rows2;
  ASSERT_TRUE(noHeader.GetFrom(&grid, nullptr, rows2));
  EXPECT_EQ(rows2.front(), CGridToTable::TextRow{""}); // an empty header row all the same
  EXPECT_EQ(rows2.size(), 11u);
}

} // namespace GridToTableCases
