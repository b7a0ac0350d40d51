// The preview's picture: a block of a 3D solid, a line and a hatch rendered from the top in the 2D
// wireframe, hidden and shaded-with-edges modes, probed where the camera puts them.
#include "draftkernel/CGsPreviewCtrl.h"
#include "draftkernel/GsViewRender.h"

#include "cad/AcDb3dSolid.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbLine.h"
#include "draftkernel/SWallBase.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/ColorIndex.h"
#include "ui/CBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

AcDbObjectId GsViewRenderMakeBlock(AcDbDatabase& db) {
  AcDbBlockTable* bt = nullptr;
  EXPECT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbBlockTableRecord();
  rec->setName("*U");
  AcDbObjectId id;
  EXPECT_EQ(bt->add(id, rec), Acad::eOk);
  bt->close();
  auto* box = new AcDb3dSolid();
  box->createBox(AcGePoint3d(10.5, 10.5, 0), AcGePoint3d(60.5, 60.5, 20));
  box->setColorIndex(1);
  rec->appendAcDbEntity(box);
  box->close();
  auto* line = new AcDbLine(AcGePoint3d(-40, 79.5, 0), AcGePoint3d(140, 79.5, 0));
  line->setColorIndex(3);
  rec->appendAcDbEntity(line);
  line->close();
  auto* hatch = new AcDbHatch();
  hatch->appendLoop({{80.5, 10.5, 0}, {130.5, 10.5, 0}, {130.5, 40.5, 0}, {80.5, 40.5, 0}});
  hatch->appendLoop({{100.5, 20.5, 0}, {110.5, 20.5, 0}, {110.5, 30.5, 0}, {100.5, 30.5, 0}}); // a hole
  hatch->setColorIndex(5);
  rec->appendAcDbEntity(hatch);
  hatch->close();
  rec->close();
  return id;
}

// A block holding one arc (colour 3) about (50, 50) of radius 30 from angle a0 to a1.
AcDbObjectId MakeArcBlock(AcDbDatabase& db, double a0, double a1) {
  AcDbBlockTable* bt = nullptr;
  EXPECT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbBlockTableRecord();
  rec->setName("*U");
  AcDbObjectId id;
  EXPECT_EQ(bt->add(id, rec), Acad::eOk);
  bt->close();
  auto* arc = new AcDbArc(AcGePoint3d(50, 50, 0), AcGeVector3d(0, 0, 1), 30, a0, a1);
  arc->setColorIndex(3);
  rec->appendAcDbEntity(arc);
  arc->close();
  rec->close();
  return id;
}

// Top view, field 200 x 100 at (50, 50) on 200 x 100 pixels: world (x, y) at .5 is pixel
// (x + 50, 99 - y) rounded down.
int Col(double x) { return static_cast<int>(std::floor(x + 50)); }
int Row(double y) { return static_cast<int>(std::floor(100 - y)); }

} // namespace

TEST(GsViewRender, the_block_in_modes_0_3_and_7_shows_edges_fills_and_shading_where_the_camera_puts_them) {
  AcDbDatabase db;
  const AcDbObjectId block = GsViewRenderMakeBlock(db);
  CWnd parent;
  ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 400)));
  CGsPreviewCtrl ctrl(6);
  ASSERT_TRUE(ctrl.CreateChild(&parent, 100, CRect(0, 0, 200, 100)));
  CBitmap none;
  EXPECT_FALSE(ctrl.RenderPicture(none)) << "no view yet";
  ctrl.init(true);
  ctrl.getView()->setView(AcGePoint3d(50, 50, 100), AcGePoint3d(50, 50, 0), AcGeVector3d(0, 1, 0), 200, 100);
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForRead), Acad::eOk);
  ASSERT_TRUE(ctrl.getView()->add(rec, ctrl.getModel()));
  rec->close();

  const COLORREF black = CGsPreviewCtrl::kBackground;
  const COLORREF red = ColorToRGB(1), green = ColorToRGB(3), blue = ColorToRGB(5);
  struct Probe { double x, y; const char* what; };
  const Probe boxInside{35.5, 35.5, "inside the box"}, boxEdge{10.5, 35.5, "the box's west edge"},
      line{100.5, 79.5, "the line"}, hatchInside{90.5, 25.5, "inside the hatch"},
      hatchHole{105.5, 25.5, "in the hatch's hole"}, hatchEdge{80.5, 25.5, "the hatch's west edge"},
      empty{140.5, 60.5, "nothing"};
  struct Case { int mode; std::vector<std::pair<Probe, COLORREF>> probes; } cases[] = {
      {0, {{boxInside, black}, {boxEdge, red}, {line, green}, {hatchInside, black}, {hatchEdge, blue}, {empty, black}}},
      {3, {{boxInside, black}, {boxEdge, red}, {line, green}, {hatchInside, black}, {hatchEdge, blue}, {empty, black}}},
      {7, {{boxInside, red}, {boxEdge, red}, {line, green}, {hatchInside, blue}, {hatchHole, black}, {empty, black}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ctrl.setRenderMode(c.mode));
    CBitmap pic;
    ASSERT_TRUE(ctrl.RenderPicture(pic)) << c.mode;
    ASSERT_EQ(pic.Width(), 200);
    ASSERT_EQ(pic.Height(), 100);
    for (const auto& [p, colour] : c.probes)
      EXPECT_EQ(pic.GetPixel(Col(p.x), Row(p.y)), colour) << "mode " << c.mode << ": " << p.what;
  }
  EXPECT_FALSE(ctrl.setRenderMode(8));
  EXPECT_FALSE(ctrl.setRenderMode(-1));
  EXPECT_EQ(ctrl.renderMode(), 7);
  ctrl.DestroyWindow();
  parent.DestroyWindow();
}

TEST(GsViewRender, a_shaded_face_seen_at_an_angle_darkens_by_the_cosine) {
  AcDbDatabase db;
  const AcDbObjectId block = GsViewRenderMakeBlock(db);
  AcGsView view;
  // Looking down along (0, 1, -1): the box's top is seen at 45 degrees; its south side too.
  view.setView(AcGePoint3d(35.5, -64.5, 120), AcGePoint3d(35.5, 35.5, 20), AcGeVector3d(0, 0, 1), 200, 100);
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForRead), Acad::eOk);
  AcGsModel model;
  ASSERT_TRUE(view.add(rec, &model));
  rec->close();
  CBitmap pic;
  ASSERT_TRUE(RenderGsView(view, 4, 200, 100, RGB(0, 0, 0), pic));
  // The target (the top's centre) is at the picture's centre.
  const COLORREF c = pic.GetPixel(100, 50);
  EXPECT_NEAR(static_cast<int>(c & 0xFF), 255 * (0.3 + 0.7 * std::sqrt(0.5)), 1.5);
  EXPECT_EQ((c >> 8) & 0xFF, 0u);
}

TEST(GsViewRender, arcs_ending_before_their_start_run_on_and_wild_angles_draw_nothing_or_finish) {
  const double pi = std::numbers::pi, nan = std::numeric_limits<double>::quiet_NaN();
  // Probes on the circle (radius 30 about (50, 50)) at 45 degrees below east and above west.
  const double d = 30 * std::sqrt(0.5);
  struct Case { double a0, a1; bool southEast, northWest; const char* what; } cases[] = {
      {1.5 * pi, 0, true, false, "end before start: south round to east"},
      {1.5 * pi + 8 * pi, 0, true, false, "the same with the start a few turns on"},
      {0.5 * pi, 0.5 * pi, true, true, "end at start: a whole turn"},
      {nan, 0, false, false, "no start angle"},
      {0, std::numeric_limits<double>::infinity(), false, false, "no end angle"},
      {1e16, 0, false, false, "a start angle far beyond any turn count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase db;
    const AcDbObjectId block = MakeArcBlock(db, c.a0, c.a1);
    AcGsView view;
    view.setView(AcGePoint3d(50, 50, 100), AcGePoint3d(50, 50, 0), AcGeVector3d(0, 1, 0), 200, 100);
    AcDbBlockTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForRead), Acad::eOk);
    AcGsModel model;
    ASSERT_TRUE(view.add(rec, &model));
    rec->close();
    CBitmap pic;
    ASSERT_TRUE(RenderGsView(view, 0, 200, 100, RGB(0, 0, 0), pic));
    if (c.a0 == 1e16)
      continue; // where so large an angle lands is not pinned down: the picture finishing is enough
    const auto lit = [&](double x, double y) {
      // The pixel or one of its neighbours: a line on the circle may fall beside the probe.
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if (pic.GetPixel(Col(x) + dx, Row(y) + dy) != RGB(0, 0, 0))
            return true;
      return false;
    };
    EXPECT_EQ(lit(50 + d, 50 - d), c.southEast);
    EXPECT_EQ(lit(50 - d, 50 + d), c.northWest);
  }
}

// A wall (plan 0..100 x -10..10, 30 high) by layer on a layer of colour 1, and a column of colour 7
// (plan 120..140 x 0..20, from 5 up 25) in one block: both shown as prisms of their plan outline,
// the wall in its layer's colour, the column white on the black background.
TEST(GsViewRender, walls_and_columns_are_prisms_of_their_plan_in_their_shown_colour) {
  AcDbDatabase db;
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName("墙");
  layer->setColorIndex(1);
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  layer->close();
  layers->close();
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbBlockTableRecord();
  rec->setName("*U");
  AcDbObjectId block;
  ASSERT_EQ(bt->add(block, rec), Acad::eOk);
  bt->close();
  auto* wall = new TDbWall();
  wall->SetBaseCurve(SWallBase(XPoint(0, 0), XPoint(100, 0)));
  wall->SetWidths(10, 10);
  wall->SetHeight(30);
  wall->SetElevation(0);
  wall->setLayer(layerId);
  wall->setColorIndex(256);
  rec->appendAcDbEntity(wall);
  wall->close();
  auto* column = new TDbColumn();
  XPoly2D square;
  for (const XPoint& p : {XPoint(120, 0), XPoint(140, 0), XPoint(140, 20), XPoint(120, 20)})
    square.AppendNode(p);
  square.SetClosed(true);
  column->SetOutline(square);
  column->SetElevation(5);
  column->SetHeight(25);
  column->setColorIndex(7);
  rec->appendAcDbEntity(column);
  column->close();
  rec->close();

  AcGsModel model;
  auto render = [&](const AcGePoint3d& eye, const AcGePoint3d& target, const AcGeVector3d& up, CBitmap& pic) {
    AcGsView view;
    view.setView(eye, target, up, 200, 100);
    AcDbBlockTableRecord* r = nullptr;
    ASSERT_EQ(acdbOpenObject(r, block, AcDb::kForRead), Acad::eOk);
    ASSERT_TRUE(view.add(r, &model));
    r->close();
    ASSERT_TRUE(RenderGsView(view, 4, 200, 100, RGB(0, 0, 0), pic));
  };
  // From the top, centred on (70, 0): world (x, y) at pixel (x + 30, 49 - y) rounded down.
  CBitmap top;
  render(AcGePoint3d(70, 0, 100), AcGePoint3d(70, 0, 0), AcGeVector3d(0, 1, 0), top);
  EXPECT_EQ(top.GetPixel(50 + 30, 49 - 0), RGB(255, 0, 0)) << "the wall's top, square to the eye";
  EXPECT_EQ(top.GetPixel(130 + 30, 49 - 10), RGB(255, 255, 255)) << "the column's top";
  EXPECT_EQ(top.GetPixel(50 + 30, 49 - 15), RGB(0, 0, 0)) << "beside the wall";
  EXPECT_EQ(top.GetPixel(110 + 30, 49 - 10), RGB(0, 0, 0)) << "between wall and column";
  // From the south-west below 45 degrees: the wall's south face and top both at 45 degrees.
  CBitmap side;
  render(AcGePoint3d(50, -110, 100), AcGePoint3d(50, -10, 0), AcGeVector3d(0, 0, 1), side);
  const COLORREF face = side.GetPixel(100, 45); // just above the target on the south face
  EXPECT_NEAR(static_cast<int>(face & 0xFF), 255 * (0.3 + 0.7 * std::sqrt(0.5)), 1.5);
  EXPECT_EQ((face >> 8) & 0xFF, 0u);
}
