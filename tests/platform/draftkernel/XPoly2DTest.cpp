// XPoly2DTest.cpp - signed areas, clean-up, relations, dispersion and inside points of polygons.
#include "GeomFixtures.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/XPushPrec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// 10 x 10 counter-clockwise square whose top edge (from (10,10) to (0,10)) is a half circle
// bulging up (angle +pi, counter-clockwise) or biting down (angle -pi).
XPoly2D SquareWithArcTop(double angle) {
  XPoly2D p;
  p.AppendNode(XPoint(0, 0));
  p.AppendNode(XPoint(10, 0));
  p.AppendNode(XPoint(10, 10), angle);
  p.AppendNode(XPoint(0, 10));
  return p;
}

XPoly2D Disc(double r) {
  XPoly2D p;
  p.AppendNode(XPoint(r, 0), std::numbers::pi);
  p.AppendNode(XPoint(-r, 0), std::numbers::pi);
  return p;
}

TEST(XPoly2D, path_area_is_negative_counter_clockwise_and_counts_arcs) {
  XPoly2D cw = MakeRectangle(0, 0, 10, 10);
  cw.Reverse();
  const double halfDisc = std::numbers::pi * 25.0 / 2.0;
  struct Case {
    const char* name;
    XPoly2D poly;
    double pathArea;
  } cases[] = {
      {"ccw square", MakeRectangle(0, 0, 10, 10), -100.0},
      {"cw square", cw, 100.0},
      {"ccw with outward half circle", SquareWithArcTop(std::numbers::pi), -(100.0 + halfDisc)},
      {"ccw with inward half circle", SquareWithArcTop(-std::numbers::pi), -(100.0 - halfDisc)},
      {"disc of two half circles", Disc(3.0), -std::numbers::pi * 9.0},
      {"quarter-circle sector (minor arc)",
       [] {
         XPoly2D p;
         p.AppendNode(XPoint(0, 0));
         p.AppendNode(XPoint(4, 0), std::numbers::pi / 2);
         p.AppendNode(XPoint(0, 4));
         return p;
       }(),
       -std::numbers::pi * 4.0},
      {"three-quarter sector (major arc)",
       [] {
         XPoly2D p;
         p.AppendNode(XPoint(0, 0));
         p.AppendNode(XPoint(4, 0), 3 * std::numbers::pi / 2);
         p.AppendNode(XPoint(0, -4));
         return p;
       }(),
       -std::numbers::pi * 12.0},
      {"degenerate two nodes", MakePoly({{0, 0}, {5, 5}}), 0.0},
  };
  for (Case& c : cases) {
    EXPECT_NEAR(c.poly.PathArea(), c.pathArea, 1e-9) << c.name;
    EXPECT_NEAR(c.poly.Area(), std::fabs(c.pathArea), 1e-9) << c.name;
    XPoly2D r = c.poly;
    r.Reverse();
    EXPECT_NEAR(r.PathArea(), -c.pathArea, 1e-9) << c.name << " reversed";
  }
}

TEST(XPoly2D, compress_removes_repeated_and_collinear_nodes) {
  struct Case {
    const char* name;
    XPoly2D poly;
    size_t nodes;
  } cases[] = {
      {"repeated node", MakePoly({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}), 4},
      {"closing repeat of the first", MakePoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), 4},
      {"repeat within the snap", MakePoly({{0, 0}, {10, 0}, {10.0005, 0.0005}, {10, 10}, {0, 10}}), 4},
      {"collinear middle node", MakePoly({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}), 4},
      {"collinear run across the first node", MakePoly({{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), 4},
      {"several collinear nodes", MakePoly({{0, 0}, {2, 0}, {4, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}}), 4},
      {"a real corner stays", MakePoly({{0, 0}, {5, 0.01}, {10, 0}, {10, 10}, {0, 10}}), 5},
      {"a spike doubling back stays", MakePoly({{0, 0}, {10, 0}, {15, 0}, {10, 0.0}, {10, 10}, {0, 10}}), 5},
      {"nodes beside an arc stay", SquareWithArcTop(std::numbers::pi), 4},
  };
  for (Case& c : cases) {
    const double before = c.poly.PathArea();
    c.poly.Compress();
    EXPECT_EQ(c.poly.GetCount(), c.nodes) << c.name;
    EXPECT_NEAR(c.poly.PathArea(), before, 1e-2) << c.name;
  }
  // The curve leaving a removed repeat keeps its arc.
  XPoly2D p;
  p.AppendNode(XPoint(0, 0));
  p.AppendNode(XPoint(10, 0));
  p.AppendNode(XPoint(10, 10));
  p.AppendNode(XPoint(10, 10), std::numbers::pi);
  p.AppendNode(XPoint(0, 10));
  const double area = p.PathArea();
  p.Compress();
  EXPECT_EQ(p.GetCount(), 4u);
  EXPECT_NEAR(p.PathArea(), area, 1e-9);
}

TEST(XPoly2D, compress1_honours_the_snap_distance) {
  XPoly2D p = MakePoly({{0, 0}, {50, 3}, {100, 0}, {100, 100}, {0, 100}});
  XPoly2D kept = p;
  kept.Compress1();
  EXPECT_EQ(kept.GetCount(), 5u); // 3 units off the line with the default snap: a corner
  {
    XPushPrec prec(5.0, _angSnap);
    p.Compress1();
  }
  EXPECT_EQ(p.GetCount(), 4u);
  EXPECT_EQ(_distSnap, 0.001); // restored by the scope
}

TEST(XPoly2D, relation_codes_of_points) {
  const XPoly2D bulged = SquareWithArcTop(std::numbers::pi);   // half circle above y = 10, centre (5, 10)
  const XPoly2D bitten = SquareWithArcTop(-std::numbers::pi);  // half circle cut out below y = 10
  const double eps = 0.0004;                      // inside the default snap of 0.001
  const XPoly2D diamond = MakePoly({{0, -5}, {5, 0}, {0, 5}, {-5, 0}});
  const XPoly2D notched = MakePoly({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {3, 4}, {3, 10}, {0, 10}});
  struct Case {
    const char* name;
    const XPoly2D& poly;
    XPoint p;
    int code;
  } cases[] = {
      {"on a node", bulged, {10, 0}, XPoly2D::kOnNode},
      {"near a node", bulged, {10 + eps, -eps}, XPoly2D::kOnNode},
      {"on a straight edge", bulged, {5, 0}, XPoly2D::kOnLine},
      {"near a straight edge inside", bulged, {5, eps}, XPoly2D::kOnLine},
      {"on the arc", bulged, {5, 15}, XPoly2D::kOnArc},
      {"inside the square", bulged, {5, 5}, XPoly2D::kInside},
      {"inside the bulge", bulged, {5, 14}, XPoly2D::kInside},
      {"above the bulge", bulged, {5, 15.01}, XPoly2D::kOutside},
      {"beside the bulge, above the square", bulged, {0.5, 13}, XPoly2D::kOutside},
      {"on the chord of the bulge", bulged, {2, 10}, XPoly2D::kInside},
      {"outside left", bulged, {-1, 5}, XPoly2D::kOutside},
      {"level with a node, outside", bulged, {20, 0}, XPoly2D::kOutside},
      {"in the bite", bitten, {5, 9}, XPoly2D::kOutside},
      {"below the bite", bitten, {5, 4}, XPoly2D::kInside},
      {"beside the bite", bitten, {0.5, 5.5}, XPoly2D::kInside},
      {"on the bite's arc", bitten, {5, 5}, XPoly2D::kOnArc},
      // The rightward ray from these points runs exactly through nodes of the diamond.
      {"ray through a node, inside", diamond, {0, 0}, XPoly2D::kInside},
      {"ray through two nodes, outside", diamond, {-10, 0}, XPoly2D::kOutside},
      {"ray along a horizontal edge", notched, {-1, 4}, XPoly2D::kOutside},
      {"level with a horizontal edge, inside", notched, {1, 4}, XPoly2D::kInside},
      {"inside a disc", Disc(3), {0, 2.9}, XPoly2D::kInside},
      {"outside a disc near its box corner", Disc(3), {2.9, 2.9}, XPoly2D::kOutside},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.p & c.poly, c.code) << c.name;
    XPoly2D reversed = c.poly;
    reversed.Reverse();
    EXPECT_EQ(c.p & reversed, c.code) << c.name << " (reversed polygon)";
  }
  EXPECT_EQ(XPoint(1, 1) & XPoly2D(), XPoly2D::kOutside);
}

TEST(XPoly2D, disperse1_keeps_every_chord_within_the_tolerance) {
  for (double tol : {0.5, 0.01, 1e-4}) {
    XPoly2D p = SquareWithArcTop(std::numbers::pi);
    const double exact = p.Area();
    p.Disperse1(tol);
    EXPECT_FALSE(p.HasArc());
    const XPoint c(5, 10);
    // Every chord's midpoint is the farthest point from the arc: at most tol inside the circle.
    for (size_t i = 0; i < p.GetSegmentCount(); ++i) {
      const XCurveSegment s = p.GetSegment(i);
      if (s.StartPoint().y > 10 + 1e-9 || s.EndPoint().y > 10 + 1e-9) {
        EXPECT_NEAR(s.StartPoint().Distance2d(c), 5.0, 1e-9);
        EXPECT_LE(5.0 - s.MidPoint().Distance2d(c), tol + 1e-12) << tol;
      }
    }
    EXPECT_LT(exact - p.Area(), std::numbers::pi * 5.0 * tol + 1e-9) << tol; // lost area below perimeter x tol
    EXPECT_GE(exact - p.Area(), 0.0);
  }
  XPoly2D q = SquareWithArcTop(std::numbers::pi);
  q.Disperse(30);
  EXPECT_EQ(q.GetCount(), 4u + 29u);
}

TEST(XPoly2D, inside_point_lies_inside_awkward_shapes) {
  struct Case {
    const char* name;
    XPoly2D poly;
  } cases[] = {
      {"L shape", MakePoly({{0, 0}, {10, 0}, {10, 1}, {1, 1}, {1, 10}, {0, 10}})},
      {"C shape whose centre is outside", MakePoly({{0, 0}, {10, 0}, {10, 1}, {1, 1}, {1, 9}, {10, 9}, {10, 10}, {0, 10}})},
      {"thin sliver", MakePoly({{0, 0}, {1000, 0}, {1000, 0.01}})},
      {"disc", Disc(2)},
      {"bitten square", SquareWithArcTop(-std::numbers::pi)},
  };
  for (Case& c : cases) {
    XPoint p;
    ASSERT_TRUE(c.poly.GetInsidePoint(p)) << c.name;
    EXPECT_EQ(p & c.poly, XPoly2D::kInside) << c.name;
  }
  XPoint p;
  EXPECT_FALSE(MakePoly({{0, 0}, {1, 1}}).GetInsidePoint(p));
}

TEST(XPoly2D, self_intersection) {
  struct Case {
    const char* name;
    XPoly2D poly;
    bool crosses;
  } cases[] = {
      {"square", MakeRectangle(0, 0, 10, 10), false},
      {"bow tie", MakePoly({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), true},
      {"touching itself at a node", MakePoly({{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}}), true},
      {"a node on another edge", MakePoly({{0, 0}, {10, 0}, {10, 10}, {5, 0.0}, {0, 10}}), true},
      {"running back over itself", MakePoly({{0, 0}, {10, 0}, {15, 0}, {12, 0}, {12, 10}, {0, 10}}), true},
      {"concave but simple", MakePoly({{0, 0}, {10, 0}, {10, 10}, {5, 2}, {0, 10}}), false},
      {"arc crossing an edge",
       [] {
         XPoly2D p = MakeRectangle(0, 0, 10, 2);
         p.SetAngle(2, -std::numbers::pi); // top edge bites down 5 below y = 2, through the bottom edge
         return p;
       }(),
       true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.poly.IsSelfIntersect(), c.crosses) << c.name;
}

TEST(XPoly2D, extents_include_the_bulge_and_elevation_is_set) {
  XPoly2D p = SquareWithArcTop(std::numbers::pi);
  p.SetElevation(300.0);
  XPoint lo, hi;
  p.GetExtend(lo, hi);
  EXPECT_NEAR(hi.y, 15.0, 1e-9);
  EXPECT_NEAR(lo.x, 0.0, 1e-9);
  EXPECT_NEAR(hi.x, 10.0, 1e-9);
  EXPECT_DOUBLE_EQ(p.GetElevation(), 300.0);
  EXPECT_DOUBLE_EQ(lo.z, 300.0);
  EXPECT_NEAR(p.Length(), 30.0 + std::numbers::pi * 5.0, 1e-9);
  EXPECT_EQ(p.HitTestOnCurve(XPoint(5, 15)), 2);
  EXPECT_EQ(p.HitTestOnCurve(XPoint(5, 5)), -1);
}

TEST(XPoly2D, mirroring_turns_arcs_the_other_way) {
  XPoly2D p = SquareWithArcTop(std::numbers::pi);
  const double area = p.PathArea();
  AcGeMatrix3d mirror;
  mirror.entry[0][0] = -1.0; // x -> -x
  p.TransformBy(mirror);
  EXPECT_NEAR(p.PathArea(), -area, 1e-9); // same shape, opposite sense
  EXPECT_EQ(XPoint(-5, 14) & p, XPoly2D::kInside);
}

} // namespace

namespace {

TEST(XPoly2D, offset_moves_curves_to_their_left) {
  XPoly2D cwSquare = MakeRectangle(0, 0, 10, 10);
  cwSquare.Reverse();
  XPoly2D cwDisc = Disc(5);
  cwDisc.Reverse();
  struct Case {
    const char* name;
    XPoly2D poly;
    double dist;
    double area;
  } cases[] = {
      {"ccw square shrinks", MakeRectangle(0, 0, 10, 10), 1, 64},
      {"ccw square grows", MakeRectangle(0, 0, 10, 10), -1, 144},
      {"cw square grows", cwSquare, 1, 144},
      {"ccw disc shrinks", Disc(5), 1, std::numbers::pi * 16},
      {"cw disc grows", cwDisc, 1, std::numbers::pi * 36},
      {"square with a bulge grows", SquareWithArcTop(std::numbers::pi), -1, 12 * 11 + std::numbers::pi * 36 / 2},
      {"square with a bite grows", SquareWithArcTop(-std::numbers::pi), -1, 12 * 11 - std::numbers::pi * 16 / 2},
  };
  for (Case& c : cases) {
    ASSERT_EQ(c.poly.Offset(c.dist), 5100) << c.name;
    EXPECT_NEAR(c.poly.Area(), c.area, 1e-9) << c.name;
    EXPECT_FALSE(c.poly.IsSelfIntersect()) << c.name;
  }
  XPoly2D disc = Disc(5);
  EXPECT_EQ(disc.Offset(6), -5001);
  EXPECT_NEAR(disc.Area(), std::numbers::pi * 25, 1e-9); // unchanged
}

} // namespace
