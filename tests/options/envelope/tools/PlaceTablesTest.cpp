// PlaceTablesTest.cpp - lists and grids turned into drawing tables: heads, cells and widths, a list
// of a header only, and the placement with its note or its cancel.
#include "tools/PlaceTables.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"

#include "draftkernel/ArchEntities.h"
#include "draftkernel/CSGrid.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/TDbText.h"

#include "ui/CListCtrl.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A fresh drawing made current for the test; the previous one comes back after it.
class PlaceTables : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
  }
  void TearDown() override {
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // What the drawing's model space holds: the tables' cell texts and the texts.
  struct SDrawn {
    std::vector<std::vector<std::string>> tables;
    std::vector<std::string> texts;
  };
  static SDrawn Drawn() {
    SDrawn out;
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids);
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        continue;
      if (const TDbSheet* s = TDbSheet::cast(e)) {
        std::vector<std::string> cells;
        for (int r = 0; r < s->GetRowCount(); ++r)
          for (int c = 0; c < s->GetColCount(); ++c)
            cells.push_back(s->GetText(r, c));
        out.tables.push_back(cells);
      } else if (const TDbText* t = TDbText::cast(e)) {
        out.texts.push_back(t->GetText());
      }
      e->close();
    }
    return out;
  }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

// A list of three columns and `lines` lines "r<i>c<j>".
void FillList(CListCtrl& list, int lines) {
  list.InsertColumn(0, "序号", LVCFMT_LEFT, 40);
  list.InsertColumn(1, "楼层", LVCFMT_LEFT, 80);
  list.InsertColumn(2, "面积", LVCFMT_LEFT, 80);
  for (int i = 0; i < lines; ++i) {
    list.InsertItem(i, "r" + std::to_string(i) + "c0");
    for (int c = 1; c < 3; ++c)
      list.SetItemText(i, c, "r" + std::to_string(i) + "c" + std::to_string(c));
  }
}

} // namespace

// The list's heads in row 0 and its lines below; the first column 10 mm, the others the 20 mm the
// program's table look gives them.
TEST_F(PlaceTables, a_list_becomes_a_table_of_its_heads_and_lines) {
  CListCtrl list;
  FillList(list, 2);
  std::unique_ptr<TDbSheet> sheet(SheetFromList(list, "-楼层数据表-"));
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->GetRowCount(), 3);
  ASSERT_EQ(sheet->GetColCount(), 3);
  EXPECT_EQ(sheet->GetTitle(), "-楼层数据表-");
  EXPECT_EQ(sheet->GetText(0, 1), "楼层");
  EXPECT_EQ(sheet->GetText(2, 2), "r1c2");
  EXPECT_EQ(sheet->GetColumnWidth(0, 1), 10.0);
  EXPECT_EQ(sheet->GetColumnWidth(1, 1), 20.0);
  EXPECT_EQ(sheet->GetColumnWidth(2, 1), 20.0);

  // Only a header: a table of one row. No columns: no table.
  CListCtrl headerOnly;
  FillList(headerOnly, 0);
  std::unique_ptr<TDbSheet> one(SheetFromList(headerOnly, nullptr));
  ASSERT_TRUE(one);
  EXPECT_EQ(one->GetRowCount(), 1);
  EXPECT_EQ(one->GetText(0, 2), "面积");
  CListCtrl empty;
  EXPECT_EQ(SheetFromList(empty, "t"), nullptr);
}

// Widths are a quarter of the grid's pixels: a 200-pixel column is 50 mm wide (and a column of no
// width keeps the table's own, a table column being never 0 wide).
TEST_F(PlaceTables, a_grid_becomes_a_table_with_a_quarter_of_its_column_widths) {
  CSGrid grid;
  grid.AppendColumn("编号", 200);
  grid.AppendColumn("数量", 37);
  grid.AppendColumn("备注", 0);
  for (int r = 0; r < 2; ++r) {
    grid.AppendRow();
    grid.SetCellText(r, 0, "C" + std::to_string(r + 1));
    grid.SetCellText(r, 1, std::to_string(r + 4));
  }
  std::unique_ptr<TDbSheet> sheet(SheetFromGrid(grid, "窗表"));
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->GetRowCount(), 3);
  EXPECT_EQ(sheet->GetText(0, 0), "编号");
  EXPECT_EQ(sheet->GetText(2, 0), "C2");
  EXPECT_EQ(sheet->GetText(1, 1), "4");
  EXPECT_EQ(sheet->GetColumnWidth(0, 1), 50.0);
  EXPECT_EQ(sheet->GetColumnWidth(1, 1), 9.25);
  EXPECT_EQ(sheet->GetColumnWidth(2, 1), 20.0);
}

// Placed, the table and its note are in the drawing; cancelled, the drawing is as it was (the table
// is deleted, which the sanitizer build would report otherwise).
TEST_F(PlaceTables, placing_adds_the_table_and_its_note_and_a_cancel_adds_nothing) {
  CListCtrl list;
  FillList(list, 1);
  CSGrid grid;
  grid.AppendColumn("编号", 100);
  grid.AppendRow();
  grid.SetCellText(0, 0, "C1");
  AdsOutCapture quiet;
  {
    EdScriptResponder script("^C\n^C\n");
    EdResponderScope scope(&script);
    PlaceListAsTable(list, "表", "说明文字");
    PlaceGridAsTable(grid, "表", nullptr);
  }
  SDrawn drawn = Drawn();
  EXPECT_TRUE(drawn.tables.empty());
  EXPECT_TRUE(drawn.texts.empty());
  {
    EdScriptResponder script("1000,2000\n5000,2000\n");
    EdResponderScope scope(&script);
    PlaceListAsTable(list, "表", "说明文字");
    PlaceGridAsTable(grid, "表", "");
  }
  drawn = Drawn();
  ASSERT_EQ(drawn.tables.size(), 2u);
  EXPECT_EQ(drawn.tables[0].size(), 6u);
  EXPECT_EQ(drawn.tables[0][3], "r0c0");
  EXPECT_EQ(drawn.tables[1], (std::vector<std::string>{"编号", "C1"}));
  EXPECT_EQ(drawn.texts, std::vector<std::string>{"说明文字"}) << "an empty note writes no text";
}
