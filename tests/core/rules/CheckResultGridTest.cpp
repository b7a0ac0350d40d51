// CheckResultGridTest.cpp - merged areas of a grid (which cell draws what, the text rectangle, the
// painting and invalidation) and the colours and tips of the check result grid.
#include "rules/framework/CBaseItmChkGrid.h"
#include "rules/framework/CGridMerge.h"
#include "rules/framework/CSRptGridRowData.h"

#include "model/SESpace.h"
#include "ui/CDC.h"

#include <gtest/gtest.h>

namespace {

// Columns 50, 60, 70 and 80 pixels wide (lefts 0, 50, 110, 180); rows under the 22-pixel header.
template <class Grid> struct Sheet {
  CWnd parent;
  Grid grid;
  explicit Sheet(int rows) {
    parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 400));
    grid.CreateChild(&parent, 500, CRect(0, 0, 300, 300));
    grid.AppendColumn("项目", 50);
    grid.AppendColumn("设计值", 60);
    grid.AppendColumn("要求", 70);
    grid.AppendColumn("结论", 80);
    for (int r = 0; r < rows; ++r)
      grid.AppendRow();
  }
};

TEST(CGridMerge, CellsOfAnAreaAndTheirDrawingModes) {
  Sheet<CGridMerge> s(6);
  CGridMerge& g = s.grid;
  g.SetGridLineWidth(1); // row pitch 21
  ASSERT_EQ(g.GetRowPitch(), 21);
  ASSERT_NE(g.AddMergeCell(g.GetRow(1), 4, 1, 2), nullptr); // rows 1-4, columns 1-2
  ASSERT_NE(g.AddMergeCell(g.GetRow(0), 1, 2, 2), nullptr); // row 0, columns 2-3: among the fixed rows
  EXPECT_EQ(g.AddMergeCell(nullptr, 2, 0, 1), nullptr);
  EXPECT_EQ(g.AddMergeCell(g.GetRow(5), 0, 0, 1), nullptr);
  g.SetFixRows(1);

  const struct {
    int row, col;
    int result, mode;
    CRect rect;
  } cases[] = {
      // The anchor: from its top-left to the bottom-right of row 4, column 2.
      {1, 1, 1, 1, CRect(50, 22 + 21, 180, 22 + 4 * 21 + 20)},
      {1, 2, 1, 0, CRect()}, // merged, not the anchor
      {4, 2, 1, 0, CRect()},
      {5, 1, 0, -1, CRect()}, // below the area: drawn as usual
      {2, 0, 0, -1, CRect()}, // beside it
      {2, 3, 0, -1, CRect()},
      {0, 2, 1, 2, CRect(110, 22, 260, 42)}, // an anchor among the fixed rows
      {0, 3, 1, 0, CRect()},
      {0, 0, 1, 2, CRect(0, 22, 50, 42)}, // a fixed row's plain cell: its own rectangle
  };
  for (const auto& c : cases) {
    CRect rect;
    int mode = -1;
    EXPECT_EQ(g.GetSpecilCellRect(*g.GetCell(c.row, c.col), rect, mode), c.result) << c.row << "," << c.col;
    EXPECT_EQ(mode, c.mode) << c.row << "," << c.col;
    EXPECT_EQ(rect, c.rect) << c.row << "," << c.col;
  }
  EXPECT_EQ(g.GetMergeCell(*g.GetCell(3, 2)), &g.GetMergeCells()[0]);
  EXPECT_EQ(g.GetMergeCell(*g.GetCell(5, 1)), nullptr);
  EXPECT_FALSE(g.OnBeforeEdit(*g.GetCell(5, 0)));
}

TEST(CGridMerge, TwoLinesStayTogetherInTheMiddleOfFourRows) {
  Sheet<CGridMerge> s(4);
  CGridMerge& g = s.grid;
  g.SetGridLineWidth(1);
  const CRect area(50, 22, 180, 22 + 3 * 21 + 20);
  // Four rows, one break: (21 x (4 - 1 - 1)) / 2 = 21 from the top and from the bottom; then 2 in
  // from the left, the line width down, 1 out at the right and the bottom.
  EXPECT_EQ(g.TextRect(area, "第一行\n第二行", 4), CRect(52, 22 + 21 + 1, 181, 22 + 83 - 21 + 1));
  // One line, or as many lines as rows: only the small insets.
  EXPECT_EQ(g.TextRect(area, "一行", 4), CRect(52, 23, 181, 106));
  EXPECT_EQ(g.TextRect(area, "a\nb\nc\nd", 4), CRect(52, 23, 181, 106));
  // Three rows, one break: (21 x 1) / 2 = 10 (whole-number division).
  EXPECT_EQ(g.TextRect(CRect(0, 0, 10, 62), "a\nb", 3), CRect(2, 11, 11, 53));
}

TEST(CGridMerge, PaintingDrawsAnAreaOnceAndInvalidationReachesAboveIt) {
  Sheet<CGridMerge> s(5);
  CGridMerge& g = s.grid;
  g.AddMergeCell(g.GetRow(1), 4, 1, 1);
  g.GetCell(1, 1)->SetText("甲\n乙");
  g.GetCell(2, 1)->SetText("隐藏");
  g.GetCell(0, 0)->SetText("普通");
  g.Invalidate();
  g.UpdateWindow();
  ASSERT_NE(g.GetLastPaint(), nullptr);
  const auto texts = g.GetLastPaint()->Of(CDCOp::kText);
  const auto rects = g.GetLastPaint()->Of(CDCOp::kRectangle);
  int anchorTexts = 0;
  for (const CDCOp& t : texts) {
    EXPECT_NE(t.text, "隐藏"); // cells under an anchor are not drawn
    if (t.text == "甲\n乙") {
      ++anchorTexts;
      // Rows 1-4 of pitch 20 (no grid lines): 20 x (4 - 2) / 2 = 20 in from top and bottom.
      EXPECT_EQ(t.rect, CRect(52, 42 + 20, 111, 42 + 80 - 20 + 1));
      EXPECT_EQ(t.format & DT_SINGLELINE, 0u);
      EXPECT_NE(t.format & DT_CENTER, 0u);
      EXPECT_EQ(t.bkMode, TRANSPARENT);
    }
  }
  EXPECT_EQ(anchorTexts, 1);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].rect, CRect(50, 42, 110, 122));
  bool plainDrawn = false;
  for (const CDCOp& t : texts)
    plainDrawn = plainDrawn || t.text == "普通";
  EXPECT_TRUE(plainDrawn); // cells outside the areas: as the grid draws them

  g.InvalideMergedCells();
  EXPECT_EQ(g.GetLastInvalidRect(), CRect(50, 42 - 5 * 20, 110, 122));
  EXPECT_FALSE(g.GetLastInvalidErase());
}

TEST(CBaseItmChkGrid, ColoursByConclusionAndRowData) {
  Sheet<CBaseItmChkGrid> s(0);
  CBaseItmChkGrid& g = s.grid;
  EXPECT_TRUE(g.IsReadOnly());
  EXPECT_TRUE(g.IsTreeGrid());
  const struct {
    std::vector<const char*> texts;
    bool rowData;
    std::vector<COLORREF> colours;
  } rows[] = {
      {{"外墙", "0.45", "≤0.50", "满足"}, false, {0, 0, 0, 0}},
      {{"外墙", "0.60", "≤0.50", "不满足"}, true, {RGB(0, 0, 255), 0, 0, RGB(255, 0, 0)}},
      {{"不满足", "x", "y", "不满足"}, true, {RGB(0, 0, 255), 0, 0, RGB(255, 0, 0)}}, // blue over red
      {{"屋顶", "超限值", "不可", "不需要"}, false,
       {RGB(168, 168, 168), RGB(255, 127, 0), RGB(255, 0, 0), RGB(168, 168, 168)}},
      {{"地面", "无", "", "无"}, false, {RGB(168, 168, 168), RGB(168, 168, 168), RGB(168, 168, 168), RGB(168, 168, 168)}},
  };
  SESpace space;
  for (const auto& r : rows) {
    CSGridRow* row = g.AppendRow();
    for (int c = 0; c < 4; ++c)
      row->SetText(c, r.texts[c]);
    if (r.rowData) {
      CRItemEObject object;
      object.SetObject(&space);
      row->SetRowData(new CSRptGridRowData(object));
    }
  }
  for (int i = 0; i < 5; ++i)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(g.GetTextColor(i, c), rows[i].colours[c]) << i << "," << c;
  EXPECT_EQ(g.GetTextColor(9, 0), RGB(0, 0, 0));

  std::string tip;
  EXPECT_FALSE(g.OnCellTip(0, 0, tip));
  EXPECT_FALSE(g.OnCellTip(1, 1, tip));
  EXPECT_TRUE(g.OnCellTip(1, 0, tip));
  EXPECT_EQ(tip, "双击可查看对应图形位置");

  // The paint writes each cell in its colour.
  g.Invalidate();
  g.UpdateWindow();
  ASSERT_NE(g.GetLastPaint(), nullptr);
  int found = 0;
  for (const CDCOp& t : g.GetLastPaint()->Of(CDCOp::kText)) {
    if (t.text == "超限值") {
      ++found;
      EXPECT_EQ(t.color, RGB(255, 127, 0));
    }
  }
  EXPECT_EQ(found, 1);
}

TEST(CSRptGridRowData, AboutAnElementOrAnItem) {
  SESpace space;
  CRItemEObject object;
  object.SetObject(&space);
  const CSRptGridRowData byObject(object);
  EXPECT_TRUE(byObject.HasObject());
  EXPECT_EQ(byObject.GetObject().GetType(), CRItemEObject::kSpace);
  EXPECT_EQ(byObject.GetItem(), nullptr);
  const CSRptGridRowData byItem(static_cast<const CReportItem*>(nullptr));
  EXPECT_FALSE(byItem.HasObject());
  const CSRptGridRowData copy(byObject);
  EXPECT_EQ(copy.GetObject().GetObject(), &space);
}

} // namespace
