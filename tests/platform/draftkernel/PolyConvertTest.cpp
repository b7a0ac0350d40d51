// PolyConvertTest.cpp - a lightweight polyline as a plan polygon: world nodes, arc angles by the
// bulge and the normal, closure; and what Compress makes of it. An old-style polyline gives the
// polygon of its lightweight twin; a polygon becomes a new polyline and back unchanged.
#include "draftkernel/PolyConvert.h"
#include "draftkernel/HatchPatterns.h"
#include "draftkernel/XPoly2D.h"

#include "cad/AcDb2dPolyline.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbExtents.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace {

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
  EXPECT_DOUBLE_EQ(poly.GetAngle(1), std::numbers::pi);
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

TEST(PolyConvert, an_old_style_polyline_gives_the_polygon_of_its_lightweight_twin) {
  struct Case {
    const char* what;
    bool closed;
    AcGeVector3d normal;
  };
  const Case cases[] = {
      {"closed, seen from above", true, AcGeVector3d(0, 0, 1)},
      {"open", false, AcGeVector3d(0, 0, 1)},
      {"closed, seen from below", true, AcGeVector3d(0, 0, -1)},
  };
  const struct {
    double x, y, bulge;
  } verts[] = {{0, 0, 0.0}, {1000, 0, 0.4}, {1000, 600, 0.0}, {200, 600, -1.0}};
  for (const Case& c : cases) {
    AcDbPolyline lw;
    AcDb2dPolyline old;
    for (unsigned i = 0; i < 4; ++i) {
      lw.addVertexAt(i, AcGePoint2d(verts[i].x, verts[i].y), verts[i].bulge);
      old.appendVertex(new AcDb2dVertex(AcGePoint3d(verts[i].x, verts[i].y, 0), verts[i].bulge));
    }
    lw.setClosed(c.closed);
    if (c.closed)
      old.makeClosed();
    lw.setElevation(250);
    old.setElevation(250);
    lw.setNormal(c.normal);
    old.setNormal(c.normal);
    XPoly2D a, b;
    ASSERT_TRUE(PolyConvert(&lw, a)) << c.what;
    ASSERT_TRUE(PolylineToPoly(&old, b)) << c.what;
    ASSERT_EQ(a.GetCount(), b.GetCount()) << c.what;
    for (size_t i = 0; i < a.GetCount(); ++i) {
      EXPECT_TRUE(a[i].IsEqual(b[i])) << c.what << " node " << i;
      EXPECT_EQ(a.GetAngle(i), b.GetAngle(i)) << c.what << " node " << i;
    }
    EXPECT_EQ(a.IsClosed(), b.IsClosed()) << c.what;
    XPoly2D viaEntity;
    ASSERT_TRUE(PolylineToPoly(&lw, viaEntity)) << c.what;
    EXPECT_EQ(viaEntity.GetCount(), a.GetCount()) << c.what;
  }
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  XPoly2D poly;
  poly.AppendNode(XPoint(1, 1));
  EXPECT_FALSE(PolylineToPoly(&line, poly));
  EXPECT_TRUE(poly.IsEmpty());
  EXPECT_FALSE(PolylineToPoly(nullptr, poly));
}

TEST(PolyConvert, a_circle_is_two_half_circles_counter_clockwise_at_its_centres_height) {
  const AcDbCircle circle(AcGePoint3d(500.0, 200.0, 1500.0), AcGeVector3d::kZAxis, 300.0);
  XPoly2D poly;
  ASSERT_TRUE(CurveToPoly(&circle, poly));
  ASSERT_EQ(poly.GetCount(), 2u);
  EXPECT_TRUE(poly.IsClosed());
  EXPECT_TRUE(poly.IsValid());
  EXPECT_LT(poly.PathArea(), 0.0) << "counter-clockwise";
  EXPECT_NEAR(poly.Area(), std::numbers::pi * 300.0 * 300.0, 1e-6);
  EXPECT_DOUBLE_EQ(poly.GetElevation(), 1500.0);
  EXPECT_DOUBLE_EQ(poly[0].x, 200.0);
  // Polylines go as PolylineToPoly takes them; other entities give nothing.
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  pl.addVertexAt(1, AcGePoint2d(10, 0));
  pl.addVertexAt(2, AcGePoint2d(10, 10));
  pl.setClosed(true);
  ASSERT_TRUE(CurveToPoly(&pl, poly));
  EXPECT_EQ(poly.GetCount(), 3u);
  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  EXPECT_FALSE(CurveToPoly(&line, poly));
  EXPECT_TRUE(poly.IsEmpty());
}

// Lines and arcs as open polygons: an arc runs from its start to its end point, counter-clockwise in
// plan; seen from below (normal down) the same arc turns the other way. Other curves as before.
TEST(PolyConvert, lines_and_arcs_are_open_polygons_from_start_to_end) {
  XPoly2D poly;
  const AcDbLine line(AcGePoint3d(0, 0, 5), AcGePoint3d(10, 0, 5));
  ASSERT_TRUE(AnyCurveToPoly(&line, poly));
  ASSERT_EQ(poly.GetCount(), 2u);
  EXPECT_FALSE(poly.IsClosed());
  EXPECT_DOUBLE_EQ(poly[1].x, 10.0);
  EXPECT_DOUBLE_EQ(poly[1].z, 5.0);
  EXPECT_EQ(poly.GetAngle(0), 0.0);
  for (double nz : {1.0, -1.0}) {
    SCOPED_TRACE(nz);
    // A quarter circle about (100, 0) of radius 50, from angle 3/2 pi through 0 in its own plane.
    const AcDbArc arc(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 0, nz), 50, 1.5 * std::numbers::pi, 2 * std::numbers::pi);
    ASSERT_TRUE(AnyCurveToPoly(&arc, poly));
    ASSERT_EQ(poly.GetCount(), 3u) << "start, middle, end";
    EXPECT_FALSE(poly.IsClosed());
    EXPECT_NEAR(poly.GetAngle(0), nz * std::numbers::pi / 4, 1e-12);
    EXPECT_NEAR(poly.GetAngle(1), nz * std::numbers::pi / 4, 1e-12);
    EXPECT_TRUE(poly[0].IsEqual(XPoint(arc.startPoint())));
    EXPECT_TRUE(poly[2].IsEqual(XPoint(arc.endPoint())));
    // The middle node is the middle of the arc: at 7/4 pi in the arc's plane, whose x axis runs
    // along -x in the world when the normal points down.
    EXPECT_NEAR(poly[1].x, 100 + nz * 50 * std::cos(1.75 * std::numbers::pi), 1e-9);
    EXPECT_NEAR(poly[1].y, 50 * std::sin(1.75 * std::numbers::pi), 1e-9);
    EXPECT_NEAR(poly.Length(), std::numbers::pi / 2 * 50, 1e-9);
  }
  const AcDbArc damaged(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0, 0.0, std::numeric_limits<double>::infinity());
  EXPECT_FALSE(AnyCurveToPoly(&damaged, poly));
  EXPECT_TRUE(poly.IsEmpty());
  const AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
  ASSERT_TRUE(AnyCurveToPoly(&circle, poly));
  EXPECT_TRUE(poly.IsClosed());
  const AcDbText text(AcGePoint3d(0, 0, 0), "A");
  EXPECT_FALSE(AnyCurveToPoly(&text, poly));
  EXPECT_TRUE(poly.IsEmpty());
}

// An arc whose end angle meets its start again, at the same angle or whole turns on, is the full
// circle (against the closed forms of its area, perimeter and box), whichever side the normal is on.
TEST(PolyConvert, an_arc_ending_where_it_starts_is_the_full_circle) {
  struct Case {
    double start, end, nz;
  };
  const Case cases[] = {{0.0, 2 * std::numbers::pi, 1.0}, {0.0, 0.0, 1.0},      {1.0, 1.0, 1.0},
                        {1.0, 1.0 + 2 * std::numbers::pi, 1.0}, {1.0, 1.0 - 4 * std::numbers::pi, 1.0}, {1.0, 1.0, -1.0}};
  const double r = 250.0, cx = 1000.0, cy = -400.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << " normal " << c.nz);
    const AcDbArc arc(AcGePoint3d(cx, cy, 0), AcGeVector3d(0, 0, c.nz), r, c.start, c.end);
    EXPECT_NEAR(arc.sweep(), 2 * std::numbers::pi, 1e-12);
    double area = 0.0;
    ASSERT_EQ(arc.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, std::numbers::pi * r * r, 1e-6);
    AcDbExtents ext;
    ASSERT_EQ(arc.getGeomExtents(ext), Acad::eOk);
    // The box of a polygon of the circle: at most r (1 - cos(pi / 64)) inside the circle's box.
    const double slack = r * (1 - std::cos(std::numbers::pi / 64)) + 1e-9;
    EXPECT_NEAR(ext.minPoint().x, cx - r, slack);
    EXPECT_NEAR(ext.maxPoint().x, cx + r, slack);
    EXPECT_NEAR(ext.minPoint().y, cy - r, slack);
    EXPECT_NEAR(ext.maxPoint().y, cy + r, slack);

    XPoly2D poly;
    ASSERT_TRUE(AnyCurveToPoly(&arc, poly));
    ASSERT_EQ(poly.GetCount(), 3u);
    EXPECT_NEAR(std::fabs(poly.GetAngle(0)), std::numbers::pi, 1e-12);
    EXPECT_NEAR(std::fabs(poly.GetAngle(1)), std::numbers::pi, 1e-12);
    EXPECT_NEAR(poly.Length(), 2 * std::numbers::pi * r, 1e-6);
    poly.SetClosed(true); // the ends meet: closing adds nothing
    EXPECT_NEAR(poly.Area(), std::numbers::pi * r * r, 1e-6);
    XPoint lo(1e300, 1e300), hi(-1e300, -1e300);
    for (const XPoint& p : poly.Polygon(64)) {
      EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), r, 1e-9);
      lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
      hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
    }
    EXPECT_NEAR(hi.x - lo.x, 2 * r, 2 * slack);
    EXPECT_NEAR(hi.y - lo.y, 2 * r, 2 * slack);
  }
  // Any other sweep stays what it was.
  const AcDbArc quarter(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0, 1.0, 1.0 + std::numbers::pi / 2 + 4 * std::numbers::pi);
  EXPECT_NEAR(quarter.sweep(), std::numbers::pi / 2, 1e-12);
  const AcDbArc back(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0, 1.0, 1.0 - std::numbers::pi / 2);
  EXPECT_NEAR(back.sweep(), 1.5 * std::numbers::pi, 1e-12);
}

TEST(PolyConvert, a_new_polyline_of_a_polygon_reads_back_as_the_polygon_with_its_width) {
  XPoly2D poly;
  poly.AppendNode(XPoint(0, 0, 1500));
  poly.AppendNode(XPoint(2000, 0, 1500), std::numbers::pi / 2); // a quarter circle bulging outwards
  poly.AppendNode(XPoint(2000, 1000, 1500));
  for (bool closed : {true, false}) {
    poly.SetClosed(closed);
    AcDbPolyline* pl = NewPolyline(poly, 10.0);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->isClosed(), closed);
    EXPECT_EQ(pl->elevation(), 1500.0);
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      double s = 0, e = 0;
      pl->getWidthsAt(i, s, e);
      EXPECT_EQ(s, 10.0);
      EXPECT_EQ(e, 10.0);
    }
    XPoly2D back;
    ASSERT_TRUE(PolyConvert(pl, back));
    delete pl;
    ASSERT_EQ(back.GetCount(), poly.GetCount());
    for (size_t i = 0; i < poly.GetCount(); ++i) {
      EXPECT_TRUE(back[i].IsEqual(poly[i])) << i;
      EXPECT_NEAR(back.GetAngle(i), poly.GetAngle(i), 1e-12) << i;
    }
    EXPECT_NEAR(back.PathArea(), poly.PathArea(), 1e-6);
  }
}

} // namespace

TEST(PolyConvert, a_patterned_hatch_needs_a_known_pattern_and_a_positive_scale) {
  XPointList pts;
  pts.Append(XPoint(0, 0));
  pts.Append(XPoint(100, 0));
  pts.Append(XPoint(100, 50));
  pts.Append(XPoint(0, 50));
  const XPoly2D band(pts, true);
  const struct {
    const char* pattern;
    double scale;
    bool made;
  } cases[] = {
      {"砖", 30.0, true},  {"粉刷", 1.0, true}, {"SOLID", 2.0, true}, {"solid", 2.0, false},
      {"无此图案", 30.0, false}, {"", 30.0, false}, {"砖", 0.0, false}, {"砖", -5.0, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<AcDbHatch> hatch(NewHatchFromPoly2D(band, c.pattern, c.scale, 0.25));
    EXPECT_EQ(hatch != nullptr, c.made) << c.pattern << " " << c.scale;
    if (!hatch)
      continue;
    EXPECT_EQ(hatch->patternName(), c.pattern);
    EXPECT_DOUBLE_EQ(hatch->patternScale(), c.scale);
    EXPECT_DOUBLE_EQ(hatch->patternAngle(), 0.25);
    ASSERT_EQ(hatch->numLoops(), 1);
    double area = 0.0;
    ASSERT_EQ(hatch->getArea(area), Acad::eOk);
    EXPECT_DOUBLE_EQ(area, 5000.0);
  }
  // Too few nodes: no hatch whatever the pattern.
  XPointList two;
  two.Append(XPoint(0, 0));
  two.Append(XPoint(1, 0));
  EXPECT_EQ(NewHatchFromPoly2D(XPoly2D(two, true), "砖", 1.0, 0.0), nullptr);
  for (const std::string& name : KnownHatchPatterns())
    EXPECT_TRUE(IsKnownHatchPattern(name)) << name;
}
