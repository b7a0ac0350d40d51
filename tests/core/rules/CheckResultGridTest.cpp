// CheckResultGridTest.cpp - merged areas of a grid (which cell draws what, the text rectangle, the
// painting and invalidation), the colours and tips of the check result grid, and the highlight of a
// result row's model element on a fixture drawing.
#include "rules/framework/CBaseItmChkGrid.h"
#include "rules/framework/CGridMerge.h"
#include "rules/framework/CSRptGridRowData.h"

#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "cad/AcApDocManager.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbPolyline.h"
#include "cad/EdResponder.h"
#include "draftkernel/FloorTable.h"
#include "ui/CDC.h"
#include "ui/HostFrame.h"

#include <gtest/gtest.h>

#include <numbers>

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

namespace {

// A fresh drawing and a one-storey building whose storey frame has its base point at (1000, 2000):
// model points of the storey lie 1000 mm east and 2000 mm north of their place in the drawing's
// plan (north straight up, so no turn).
class HighlightDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    m_ws.m_curEnvSetting.SetAngle(std::numbers::pi / 2);
    m_building.SetWorkSet(&m_ws);
    auto* row = new SFloorData3;
    row->m_nFloor = 1;
    row->m_sFloors = "1";
    row->m_ptBase = XPoint(1000.0, 2000.0, 0.0);
    m_building.GetLstNatureFloor2().Append(row);
    m_storey = new SEStorey;
    m_storey->SetBuilding(&m_building);
    m_storey->SetStoreyIndex(1);
    m_building.GetStoreys().Append(m_storey);
    m_frameWasEnabled = acedGetAcadFrame()->IsWindowEnabled();
  }
  void TearDown() override {
    CBaseItmChkGrid::EraseOld();
    acedGetAcadFrame()->EnableWindow(m_frameWasEnabled);
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // A row of the grid about the element.
  template <class E> CSGridRow* RowAbout(CBaseItmChkGrid& grid, E* element) {
    CSGridRow* row = grid.AppendRow();
    CRItemEObject object;
    object.SetObject(element);
    row->SetRowData(new CSRptGridRowData(object));
    return row;
  }
  static XPoly2D Rectangle(double w, double h) {
    XPoly2D r;
    r.AppendNode(XPoint(0, 0));
    r.AppendNode(XPoint(w, 0));
    r.AppendNode(XPoint(w, h));
    r.AppendNode(XPoint(0, h));
    r.SetClosed(true);
    return r;
  }
  template <class T> static T* Open(AcDbObjectId id) {
    T* e = nullptr;
    EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    return e;
  }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  TWorkSet m_ws;
  SEBuilding m_building;
  SEStorey* m_storey = nullptr;
  bool m_frameWasEnabled = true;
};

TEST_F(HighlightDrawing, ASpaceIsOutlinedHatchedAndZoomedTo) {
  Sheet<CBaseItmChkGrid> s(0);
  SESpace space;
  space.SetStorey(m_storey);
  space.SetBoundary(Rectangle(4000, 3000));
  CSGridRow* row = RowAbout(s.grid, &space);
  ASSERT_TRUE(s.grid.ZoomRow(*row));
  ASSERT_TRUE(CBaseItmChkGrid::g_idObject.isValid());
  ASSERT_TRUE(CBaseItmChkGrid::g_idObjectXY.isValid());
  AcDbPolyline* line = Open<AcDbPolyline>(CBaseItmChkGrid::g_idObject);
  ASSERT_NE(line, nullptr);
  AcGePoint3d p;
  line->getPointAt(2, p);
  EXPECT_DOUBLE_EQ(p.x, 5000.0); // (4000, 3000) of the storey, in the drawing
  EXPECT_DOUBLE_EQ(p.y, 5000.0);
  double w0 = 0, w1 = 0;
  line->getWidthsAt(0, w0, w1);
  EXPECT_EQ(w0, 50.0);
  EXPECT_EQ(line->colorIndex(), 1);
  line->close();
  AcDbHatch* hatch = Open<AcDbHatch>(CBaseItmChkGrid::g_idObjectXY);
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->colorIndex(), 2);
  double area = 0;
  hatch->getArea(area);
  EXPECT_DOUBLE_EQ(area, 4000.0 * 3000.0);
  EXPECT_DOUBLE_EQ(hatch->loopAt(0)[0].x, 1000.0);
  hatch->close();
  // Extents (1000, 2000)-(5000, 5000), d = (4000, 3000): the window reaches 1.5 d beyond each side,
  // 16000 wide and 12000 high, centred on the element.
  const EdViewState::View& view = m_doc->viewState().view();
  EXPECT_DOUBLE_EQ(view.centre.x, 3000.0);
  EXPECT_DOUBLE_EQ(view.centre.y, 3500.0);
  EXPECT_DOUBLE_EQ(view.height, 16000.0);

  // A second row replaces the highlight; erasing forgets it.
  const AcDbObjectId first = CBaseItmChkGrid::g_idObject;
  ASSERT_TRUE(s.grid.ZoomRow(*row));
  EXPECT_NE(CBaseItmChkGrid::g_idObject, first);
  AcDbEntity* old = nullptr;
  EXPECT_NE(acdbOpenObject(old, first, AcDb::kForRead), Acad::eOk); // erased
  CBaseItmChkGrid::EraseOld();
  EXPECT_TRUE(CBaseItmChkGrid::g_idObject.isNull());
  EXPECT_TRUE(CBaseItmChkGrid::g_idObjectXY.isNull());
}

TEST_F(HighlightDrawing, NoZoomUpToADiagonalOfTen) {
  Sheet<CBaseItmChkGrid> s(0);
  const struct {
    double w, h;
    bool zooms;
  } cases[] = {{6.0, 8.0, false}, {6.0, 8.01, true}}; // a diagonal of exactly 10, and just above
  for (const auto& c : cases) {
    m_doc->viewState().zoomCentre(AcGePoint3d(0, 0, 0), 777.0);
    SEApartment unit;
    unit.SetStorey(m_storey);
    unit.SetBoundary(Rectangle(c.w, c.h));
    ASSERT_TRUE(s.grid.ZoomRow(*RowAbout(s.grid, &unit)));
    EXPECT_EQ(m_doc->viewState().view().height != 777.0, c.zooms) << c.h;
    EXPECT_TRUE(CBaseItmChkGrid::g_idObject.isValid()); // highlighted either way
  }
  s.grid.DestroyWindow(); // the highlight goes with the grid
  EXPECT_TRUE(CBaseItmChkGrid::g_idObject.isNull());
  EXPECT_TRUE(CBaseItmChkGrid::g_idObjectXY.isNull());
}

TEST_F(HighlightDrawing, AWallShowsItsFaceFlatAndRowsWithoutAnElementShowNothing) {
  Sheet<CBaseItmChkGrid> s(0);
  SEWall wall;
  wall.SetStorey(m_storey);
  AcDbPolyline& face = wall.GetPolygon();
  face.addVertexAt(0, AcGePoint2d(0, 0));
  face.addVertexAt(1, AcGePoint2d(3000, 0));
  face.addVertexAt(2, AcGePoint2d(3000, 0)); // a repeated vertex: dropped from the face highlight
  face.addVertexAt(3, AcGePoint2d(3000, 2800));
  face.addVertexAt(4, AcGePoint2d(0, 2800));
  face.setClosed(true);
  ASSERT_TRUE(s.grid.ZoomRow(*RowAbout(s.grid, &wall)));
  AcDbPolyline* flat = Open<AcDbPolyline>(CBaseItmChkGrid::g_idObjectXY);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->numVerts(), 4u);
  EXPECT_EQ(flat->colorIndex(), 2);
  double w0 = 0, w1 = 0;
  flat->getWidthsAt(0, w0, w1);
  EXPECT_EQ(w0, 100.0);
  EXPECT_EQ(flat->normal(), AcGeVector3d::kZAxis);
  flat->close();
  CBaseItmChkGrid::EraseOld();

  // No row data, row data about an item, a storey without frame: nothing drawn.
  CSGridRow* plain = s.grid.AppendRow();
  EXPECT_FALSE(s.grid.ZoomRow(*plain));
  CSGridRow* item = s.grid.AppendRow();
  item->SetRowData(new CSRptGridRowData(static_cast<const CReportItem*>(nullptr)));
  EXPECT_FALSE(s.grid.ZoomRow(*item));
  SEStorey loose;
  SESpace space;
  space.SetStorey(&loose);
  space.SetBoundary(Rectangle(100, 100));
  EXPECT_FALSE(s.grid.ZoomRow(*RowAbout(s.grid, &space)));
  EXPECT_TRUE(CBaseItmChkGrid::g_idObject.isNull());
}

TEST_F(HighlightDrawing, DoubleClickHidesTheDialogUntilTheUserReturns) {
  Sheet<CBaseItmChkGrid> s(0);
  SESpace space;
  space.SetStorey(m_storey);
  space.SetBoundary(Rectangle(4000, 3000));
  CSGridRow* row = RowAbout(s.grid, &space);
  s.parent.ShowWindow(SW_SHOW);
  // The user presses Enter at the prompt; meanwhile the dialog is hidden and the highlight shown.
  struct Enter : EdResponder {
    CWnd* dialog = nullptr;
    int asked = 0;
    bool hidden = false, shown = false;
    bool Answer(EdAskKind, std::string_view prompt, std::string& answer) override {
      ++asked;
      hidden = !dialog->IsWindowVisible();
      shown = CBaseItmChkGrid::g_idObject.isValid() && prompt.find("<返回>") != std::string_view::npos;
      answer.clear();
      return true;
    }
  } enter;
  enter.dialog = &s.parent;
  EdResponder* previous = EdSetResponder(&enter);
  {
    AdsOutCapture out;
    s.grid.OnDblClick(row->GetCell(1));
  }
  EdSetResponder(previous);
  EXPECT_EQ(enter.asked, 1);
  EXPECT_TRUE(enter.hidden);
  EXPECT_TRUE(enter.shown);
  EXPECT_TRUE(CBaseItmChkGrid::g_idObject.isNull()); // erased after the prompt
  EXPECT_TRUE(s.parent.IsWindowVisible());
  EXPECT_TRUE(s.parent.IsWindowEnabled());
}

} // namespace
