// CGsPreviewCtrlTest.cpp - the headless preview window: its view and model come and go with
// init and clearAll, the view keeps the camera and the drawables it was given, and a paint draws
// the lines of a block drawable through the camera on the recording device context.
#include "draftkernel/CGsPreviewCtrl.h"

#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbText.h"
#include "draftkernel/ColorIndex.h"
#include "ui/CDC.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A new anonymous block of the database with a square polyline (colour 255) and a line (colour 1).
AcDbObjectId MakeBlock(AcDbDatabase& db) {
  AcDbBlockTable* bt = nullptr;
  EXPECT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbBlockTableRecord();
  rec->setName("*U");
  AcDbObjectId id;
  EXPECT_EQ(bt->add(id, rec), Acad::eOk);
  bt->close();
  auto* pl = new AcDbPolyline();
  const double xy[][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (unsigned i = 0; i < 4; ++i)
    pl->addVertexAt(i, AcGePoint2d(xy[i][0], xy[i][1]));
  pl->setClosed(true);
  pl->setColorIndex(255);
  rec->appendAcDbEntity(pl);
  pl->close();
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 100, 0));
  line->setColorIndex(1);
  rec->appendAcDbEntity(line);
  line->close();
  auto* text = new AcDbText(AcGePoint3d(0, 0, 0), "not drawn", AcDbObjectId(), 10.0, 0.0);
  rec->appendAcDbEntity(text);
  text->close();
  rec->close();
  return id;
}

TEST(CGsPreviewCtrl, init_and_clear_make_and_drop_the_view_and_model) {
  CGsPreviewCtrl ctrl(6);
  EXPECT_EQ(ctrl.GetFlags(), 6);
  EXPECT_TRUE(ctrl.IsKindOf(RUNTIME_CLASS(CGsPreviewCtrl)));
  EXPECT_EQ(ctrl.getView(), nullptr);
  ASSERT_TRUE(ctrl.init(true));
  ASSERT_NE(ctrl.getView(), nullptr);
  ASSERT_NE(ctrl.getModel(), nullptr);
  AcGsModel* model = ctrl.getModel();
  ctrl.init(false);
  EXPECT_EQ(ctrl.getModel(), model) << "a view without a new model keeps the model";
  EXPECT_TRUE(ctrl.getView()->drawables().empty());
  ctrl.clearAll();
  EXPECT_EQ(ctrl.getView(), nullptr);
  EXPECT_EQ(ctrl.getModel(), nullptr);
}

TEST(CGsPreviewCtrl, the_view_records_camera_and_drawables_and_a_paint_draws_the_block) {
  AcDbDatabase db;
  const AcDbObjectId block = MakeBlock(db);
  CWnd parent;
  parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 400));
  CGsPreviewCtrl ctrl(6);
  ASSERT_TRUE(ctrl.CreateChild(&parent, 100, CRect(0, 0, 200, 100)));
  ctrl.init(true);
  AcGsView* view = ctrl.getView();
  // A 200 x 100 field centred on (50, 50): one pixel per unit.
  view->setView(AcGePoint3d(50, 50, 1), AcGePoint3d(50, 50, 0), AcGeVector3d(0, 1, 0), 200, 100, AcGsView::kParallel);
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(view->add(rec, ctrl.getModel()));
  rec->close();
  EXPECT_FALSE(view->add(nullptr, ctrl.getModel()));
  ASSERT_EQ(view->drawables().size(), 1u);
  EXPECT_EQ(view->drawables()[0].id, block);
  EXPECT_EQ(view->drawables()[0].database, &db);
  EXPECT_EQ(ctrl.getModel()->drawableCount(), 1);
  EXPECT_DOUBLE_EQ(view->fieldWidth(), 200);
  EXPECT_EQ(view->projection(), AcGsView::kParallel);

  ctrl.Invalidate(true);
  ctrl.UpdateWindow();
  const CDCRecording* paint = ctrl.GetLastPaint();
  ASSERT_NE(paint, nullptr);
  const auto fills = paint->Of(CDCOp::kFill);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.front().color, CGsPreviewCtrl::kBackground);
  // The square: four lines in colour 255; the diagonal one line in colour 1; the text nothing.
  // World (x, y) lands on pixel (100 + x - 50, 50 - (y - 50)).
  const auto lines = paint->Of(CDCOp::kLine);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].from, CPoint(50, 100));
  EXPECT_EQ(lines[0].to, CPoint(150, 100));
  EXPECT_EQ(lines[2].to, CPoint(50, 0));
  EXPECT_EQ(lines[3].to, CPoint(50, 100)) << "closed outline";
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(lines[i].color, ColorToRGB(255));
  EXPECT_EQ(lines[4].from, CPoint(50, 100));
  EXPECT_EQ(lines[4].to, CPoint(150, 0));
  EXPECT_EQ(lines[4].color, ColorToRGB(1));
  ctrl.DestroyWindow();
  parent.DestroyWindow();
}

} // namespace
