// PolyConvertTest.cpp - a lightweight polyline as a plan polygon: world nodes, arc angles by the
// bulge and the normal, closure; and what Compress makes of it.
#include "draftkernel/PolyConvert.h"
#include "draftkernel/XPoly2D.h"

#include "cad/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(PolyConvert, nodes_are_world_points_and_bulges_become_included_angles) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  pl.addVertexAt(1, AcGePoint2d(1000, 0), 1.0); // a half circle, counter-clockwise
  pl.addVertexAt(2, AcGePoint2d(1000, 500));
  pl.setClosed(true);
  pl.setElevation(3000);
  XPoly2D poly;
  poly.AppendNode(XPoint(9, 9)); // replaced
  ASSERT_TRUE(PolyConvert(&pl, poly));
  ASSERT_EQ(poly.GetCount(), 3u);
  EXPECT_TRUE(poly.IsClosed());
  EXPECT_EQ(poly[1].x, 1000);
  EXPECT_EQ(poly[1].y, 0);
  EXPECT_EQ(poly[1].z, 3000) << "the elevation is the nodes' z";
  EXPECT_DOUBLE_EQ(poly.GetAngle(1), kPi);
  EXPECT_EQ(poly.GetAngle(0), 0.0);
  // The area agrees with the polyline's own (a half circle of radius 250 below the chord added to
  // the triangle), whatever the sign convention of each.
  double area = 0;
  pl.getArea(area);
  EXPECT_NEAR(poly.Area(), std::fabs(area), 1e-6);
}

TEST(PolyConvert, a_polyline_seen_from_below_keeps_its_arcs_sense_in_plan) {
  AcDbPolyline up, down;
  for (AcDbPolyline* pl : {&up, &down}) {
    pl->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
    pl->addVertexAt(1, AcGePoint2d(100, 0));
    pl->addVertexAt(2, AcGePoint2d(100, 100));
    pl->setClosed(true);
  }
  down.setNormal(AcGeVector3d(0, 0, -1));
  XPoly2D a, b;
  ASSERT_TRUE(PolyConvert(&up, a));
  ASSERT_TRUE(PolyConvert(&down, b));
  // Seen from below, x runs the other way in plan, and the arc turns the other way.
  EXPECT_EQ(b[1].x, -100);
  EXPECT_DOUBLE_EQ(b.GetAngle(0), -a.GetAngle(0));
  EXPECT_NEAR(a.Area(), b.Area(), 1e-9);
  double area = 0;
  down.getArea(area);
  EXPECT_NEAR(b.Area(), std::fabs(area), 1e-6);
}

TEST(PolyConvert, an_open_polyline_stays_open_and_null_gives_false) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  pl.addVertexAt(1, AcGePoint2d(10, 0));
  XPoly2D poly;
  ASSERT_TRUE(PolyConvert(&pl, poly));
  EXPECT_FALSE(poly.IsClosed());
  EXPECT_EQ(poly.GetCount(), 2u);
  EXPECT_FALSE(PolyConvert(nullptr, poly));
  EXPECT_TRUE(poly.IsEmpty());
}

TEST(PolyConvert, compress_then_drops_repeated_and_collinear_vertices) {
  AcDbPolyline pl;
  const AcGePoint2d pts[] = {{0, 0}, {250, 0}, {500, 0}, {500, 0}, {500, 300}, {0, 300}, {0, 0}};
  for (unsigned i = 0; i < 7; ++i)
    pl.addVertexAt(i, pts[i]);
  pl.setClosed(true);
  XPoly2D poly;
  ASSERT_TRUE(PolyConvert(&pl, poly));
  EXPECT_EQ(poly.GetCount(), 7u) << "nothing is simplified by the conversion";
  poly.Compress();
  EXPECT_EQ(poly.GetCount(), 4u);
}

} // namespace
