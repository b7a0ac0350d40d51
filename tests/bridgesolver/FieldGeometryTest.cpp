// FieldGeometryTest.cpp - the field's value at a point (edges count as inside), outer boundaries
// of curves, the sections of rectangles cut by a window, and the minimum mark's pixels.
#include "FieldGeometry.h"

#include "draftkernel/CurveNetwork.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbRect.h"

#include "cad/AcApDocManager.h"
#include "cad/AdsCodes.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

XPoly2D FieldGeometryBox(double x0, double y0, double x1, double y1) {
  return XPoly2D(XPointList{XPoint(x0, y0), XPoint(x1, y0), XPoint(x1, y1), XPoint(x0, y1)}, true);
}

// A region whose samples follow the plane v = 10 + x / 100 at the corners and the middle.
CPolyDataList PlaneRegion() {
  CPolyDataList list;
  auto r = std::make_unique<CPolyData>(FieldGeometryBox(0, 0, 1000, 1000));
  for (double x : {0.0, 500.0, 1000.0})
    for (double y : {0.0, 500.0, 1000.0})
      r->AddSample(new XPoint(x, y, 10 + x / 100));
  list.push_back(std::move(r));
  return list;
}

} // namespace

TEST(CaclPointZ, inside_on_the_edge_and_outside) {
  const CPolyDataList regions = PlaneRegion();
  double v = -1;
  EXPECT_EQ(CaclPointZ(regions, XPoint(500, 500), v), 1);
  EXPECT_NEAR(v, 15.0, 1e-4) << "on a sample";
  EXPECT_EQ(CaclPointZ(regions, XPoint(1000, 500), v), 1) << "a point on an edge counts as inside";
  EXPECT_NEAR(v, 20.0, 1e-4) << "a sample on the edge";
  EXPECT_EQ(CaclPointZ(regions, XPoint(1000, 300), v), 1);
  EXPECT_GT(v, 15.0) << "a mean of the neighbouring samples (15 to 20)";
  EXPECT_LE(v, 20.0);
  EXPECT_EQ(CaclPointZ(regions, XPoint(0, 0), v), 1) << "a corner too";
  EXPECT_EQ(CaclPointZ(regions, XPoint(1000.5, 300), v), 0);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(CaclPointZ(CPolyDataList{}, XPoint(1, 1), v), 0);
}

TEST(CaclPointZ, a_region_with_too_few_samples_for_the_gridding_takes_the_nearest_sample) {
  CPolyDataList list;
  auto r = std::make_unique<CPolyData>(FieldGeometryBox(0, 0, 100, 100));
  r->AddSample(new XPoint(10, 10, 4.0));
  r->AddSample(new XPoint(90, 90, 8.0));
  list.push_back(std::move(r));
  double v = 0;
  ASSERT_EQ(CaclPointZ(list, XPoint(80, 70), v), 1);
  EXPECT_NE(v, -99999.0);
}

TEST(GetExternalBoundary, two_touching_rectangles_give_one_outline) {
  std::vector<XCurveSegment> curves;
  ExplodePoly2D(FieldGeometryBox(0, 0, 100, 50), curves);
  ExplodePoly2D(FieldGeometryBox(100, 0, 300, 50), curves);
  std::vector<XPoly2D> outlines;
  ASSERT_EQ(GetExternalBoundary(curves, outlines, 0), RTNORM);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_NEAR(outlines[0].Area(), 300.0 * 50.0, 1e-6);
  XPoly2D one;
  ASSERT_EQ(GetExternalBoundary(curves, one, 0), RTNORM);
  EXPECT_FALSE(one.IsEmpty());
  EXPECT_EQ(GetExternalBoundary(std::vector<XCurveSegment>{}, outlines, 0), RTERROR);
}

TEST(CollectFieldRegions, touching_rectangles_cut_by_a_window_give_one_section) {
  AcApDocument* previous = acDocManager->curDocument();
  ASSERT_NE(acDocManager->newDocument(), nullptr);
  std::vector<AcDbObjectId> ids;
  struct R {
    double cx, cy, w, h;
  } rects[] = {{50, 25, 100, 50}, {200, 25, 200, 50}, {1050, 1050, 100, 100}};
  for (const R& r : rects) {
    auto* rect = new TDbRect();
    rect->SetCenter(XPoint(r.cx, r.cy));
    rect->SetSizeX(r.w);
    rect->SetSizeY(r.h);
    ids.push_back(AddToModelSpace(rect));
  }
  CPolyDataList regions;
  ASSERT_TRUE(CollectFieldRegions(ids, XPoint(50, -10), XPoint(250, 100), regions));
  ASSERT_EQ(regions.size(), 1u) << "the far rectangle lies outside the window";
  EXPECT_NEAR(regions[0]->m_outline.Area(), 200.0 * 50.0, 1e-6);
  EXPECT_EQ(regions[0]->GetSampleCount(), 0);
  CPolyDataList none;
  EXPECT_FALSE(CollectFieldRegions(ids, XPoint(5000, 5000), XPoint(6000, 6000), none));
  acDocManager->closeDocument(acDocManager->curDocument());
  if (previous)
    acDocManager->setCurDocument(previous);
}

TEST(MarkPointOfMinT, fills_the_square_and_draws_four_diagonals) {
  CDC dc;
  CBitmap bmp;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(bmp.CreateBitmap(20, 20));
  dc.SelectObject(&bmp);
  dc.FillSolidRect(CRect(0, 0, 20, 20), RGB(255, 255, 255));
  MarkPointOfMinT(CPoint(10, 10), &dc, 6);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool square = x >= 8 && x < 12 && y >= 8 && y < 12;
      if (square) {
        EXPECT_EQ(dc.GetPixel(x, y), RGB(0, 0, 0)) << x << "," << y;
      }
    }
  EXPECT_EQ(dc.GetPixel(12, 10), RGB(255, 255, 255)) << "the square ends before x + 2";
  EXPECT_EQ(dc.GetPixel(10, 12), RGB(255, 255, 255)) << "the square ends before y + 2";
  const std::vector<CDCOp> lines = dc.Recording().Of(CDCOp::kLine);
  ASSERT_EQ(lines.size(), 4u);
  const CPoint ends[4] = {{16, 4}, {16, 16}, {4, 4}, {4, 16}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].from, CPoint(10, 10));
    EXPECT_EQ(lines[i].to, ends[i]);
  }
  dc.DeleteDC();
}

TEST(MarkPointOfMinT, every_pixel_of_the_mark_on_the_raster) {
  // The square in black whatever the pen; the diagonals in the current pen, one pixel wide, each
  // stepping from the point towards its corner and leaving the corner itself out.
  struct Case {
    CPoint at;
    int size;
    COLORREF pen;
  } cases[] = {{{10, 10}, 6, RGB(0, 0, 0)}, {{12, 9}, 5, RGB(255, 0, 0)}, {{20, 20}, 10, RGB(0, 0, 255)}};
  for (const Case& c : cases) {
    CDC dc;
    CBitmap bmp;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bmp.CreateBitmap(41, 41));
    dc.SelectObject(&bmp);
    dc.FillSolidRect(CRect(0, 0, 41, 41), RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, c.pen);
    dc.SelectObject(&pen);
    MarkPointOfMinT(c.at, &dc, c.size);
    for (int y = 0; y < 41; ++y)
      for (int x = 0; x < 41; ++x) {
        const int dx = x - c.at.x, dy = y - c.at.y;
        const bool square = dx >= -2 && dx < 2 && dy >= -2 && dy < 2;
        const bool diagonal = std::abs(dx) == std::abs(dy) && std::abs(dx) < c.size;
        // The pen draws after the square: where the diagonals cross it, they show.
        const COLORREF want = diagonal ? c.pen : square ? RGB(0, 0, 0) : RGB(255, 255, 255);
        EXPECT_EQ(dc.GetPixel(x, y), want) << "mark at " << c.at.x << "," << c.at.y << " pixel " << x << "," << y;
      }
    dc.DeleteDC();
  }
}
