// PolygonShapeTest.cpp - narrow strips, holes bridged into outlines, containment and perimeter.
#include "model/PolygonShape.h"

#include "draftkernel/XPoly2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

XPoly2D PolygonShapePoly(const std::vector<XPoint>& pts) {
  XPoly2D p;
  for (const XPoint& pt : pts)
    p.AppendNode(pt);
  return p;
}
// Nodes run counter-clockwise from the lower left corner: 0 lower left, 1 lower right, 2 upper
// right, 3 upper left. The curve tests below depend on these indices, as an angle set on node i
// bends the edge leaving it.
XPoly2D PolygonShapeRect(double x, double y, double w, double h) { return PolygonShapePoly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}); }

// The isosceles triangle of the given area and perimeter (found by bisection on its base).
XPoly2D TriangleOf(double area, double perimeter) {
  // By the triangle inequality the base is shorter than half the perimeter, which bounds the
  // search from above.
  double lo = 1e-9, hi = perimeter / 2;
  const auto per = [&](double base) {
    const double h = 2 * area / base;
    return base + 2 * std::hypot(base / 2, h);
  };
  // The perimeter falls from infinity and rises again: take the long-base branch.
  double mid = 0;
  // The start must have a smaller perimeter than the target, so that only the rising branch
  // crosses it. For area 0.25 the base 0.5 gives about 2.56, below 10.1, and the upper end 5.05
  // gives about 10.104.
  lo = std::sqrt(area);
  // Each step keeps the target between the ends; 200 halvings go beyond the precision of a double.
  // For 0.25 and 10.1 the base settles near 5.048.
  for (int i = 0; i < 200; ++i) {
    mid = (lo + hi) / 2;
    (per(mid) < perimeter ? lo : hi) = mid;
  }
  const double h = 2 * area / mid;
  return PolygonShapePoly({{0, 0}, {mid, 0}, {mid / 2, h}});
}

} // namespace

TEST(IsStripPoly, short_side_of_the_rectangle_of_equal_area_and_perimeter) {
  XPoly2D hexagon;
  // Unit radius gives perimeter 6 and area about 2.598. Sides adding up to 3 enclose at most 2.25,
  // so no rectangle matches, however large the limit.
  for (int k = 0; k < 6; ++k)
    hexagon.AppendNode(XPoint(std::cos(k * M_PI / 3), std::sin(k * M_PI / 3)));
  struct Case {
    XPoly2D outline;
    double limit;
    bool strip;
    const char* what;
  } cases[] = {
      {PolygonShapeRect(0, 0, 5, 0.05), 0.08, true, "5 × 0.05"},
      {PolygonShapeRect(0, 0, 0.05, 0.05), 0.08, false, "a square has no such rectangle"},
      {TriangleOf(0.25, 10.1), 0.08, true, "triangle of the same area and perimeter as 5 × 0.05"},
      {PolygonShapeRect(0, 0, 5, 0.1), 0.08, false, "short side 0.1"},
      {PolygonShapeRect(100, 200, 5000, 50), 80, true, "millimetres"},
      {hexagon, 10, false, "rounder than a square"},
      {XPoly2D(), 0.08, false, "empty"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsStripPoly(c.outline, c.limit), c.strip) << c.what;
}

TEST(BridgePolygons, square_with_square_hole_gives_ten_vertices) {
  const XPoly2D outer = PolygonShapeRect(0, 0, 10, 10);
  XPoly2D hole = PolygonShapeRect(6, 6, 2, 2);
  hole.Reverse(); // clockwise: a hole
  XPoly2D result;
  // If this node were kept, the result would have eleven nodes.
  result.AppendNode(XPoint(99, 99)); // emptied first
  ASSERT_TRUE(BridgePolygons(outer, hole, result));
  // Four outer and four hole nodes, plus the two bridge ends, which each appear twice. The check
  // must stop the test here, since the loop below indexes ten nodes.
  ASSERT_EQ(result.GetCount(), 10u);
  // Nearest pair: outer (10, 10) and the hole's (8, 8).
  const XPoint expected[10] = {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {8, 8}, {8, 6}, {6, 6}, {6, 8}, {8, 8}};
  for (size_t i = 0; i < 10; ++i)
    EXPECT_TRUE(result[i].IsEqual(expected[i])) << i << ": " << result[i].x << "," << result[i].y;
  // The bridge is passed once each way and cancels out, while the clockwise hole takes its 4 away
  // from 100.
  EXPECT_NEAR(result.Area(), 100 - 4, 1e-9) << "the bridge adds no area";
}

TEST(BridgePolygons, curves_stay_with_their_nodes_and_the_bridge_is_straight) {
  XPoly2D outer = PolygonShapeRect(0, 0, 10, 10);
  outer.SetAngle(0, -0.5); // bottom edge bulges; node 0 is the nearest one below
  outer.SetAngle(3, 0.3);
  XPoly2D hole = PolygonShapeRect(1, 1, 2, 2);
  hole.SetAngle(0, 0.7);
  hole.SetAngle(3, -0.2);
  XPoly2D result;
  BridgePolygons(outer, hole, result);
  ASSERT_EQ(result.GetCount(), 10u);
  // Entries 0 to 3 are the outer nodes and 5 to 8 the hole's. Entries 4 and 9 repeat the bridge
  // ends, where the straight bridge edges leave, so they must be 0 and not copy -0.5 or 0.7.
  const double angles[10] = {-0.5, 0, 0, 0.3, 0, 0.7, 0, 0, -0.2, 0};
  for (size_t i = 0; i < 10; ++i)
    EXPECT_EQ(result.GetAngle(i), angles[i]) << i;
}

TEST(BridgePolygons, ties_keep_the_first_pair_found) {
  // A centred hole: every corner pair is as near; the first outer and first inner nodes win.
  XPoly2D result;
  // Each outer corner lies 4 * sqrt(2), about 5.66, from the hole corner next to it.
  BridgePolygons(PolygonShapeRect(0, 0, 10, 10), PolygonShapeRect(4, 4, 2, 2), result);
  ASSERT_EQ(result.GetCount(), 10u);
  EXPECT_TRUE(result[0].IsEqual(XPoint(0, 0)));
  EXPECT_TRUE(result[5].IsEqual(XPoint(4, 4)));
}

TEST(IsPolyInsidePoly, every_node_strictly_inside) {
  const XPoly2D outer = PolygonShapeRect(0, 0, 10, 10);
  // With no node to fail the test, an empty inner polygon counts as inside.
  EXPECT_TRUE(IsPolyInsidePoly(outer, XPoly2D())) << "no node";
  EXPECT_TRUE(IsPolyInsidePoly(outer, PolygonShapeRect(2, 2, 3, 3)));
  EXPECT_FALSE(IsPolyInsidePoly(outer, PolygonShapeRect(0, 2, 3, 3))) << "a node on the edge";
  EXPECT_FALSE(IsPolyInsidePoly(outer, PolygonShapeRect(8, 8, 3, 3))) << "a node outside";
  EXPECT_FALSE(IsPolyInsidePoly(XPoly2D(), PolygonShapeRect(2, 2, 3, 3))) << "nothing is inside an empty outline";
}

TEST(GetPolyPerimeter, straight_distances_with_the_closing_edge) {
  XPoly2D arc = PolygonShapeRect(0, 0, 3, 4);
  // The bent edge runs from (3, 0) to (3, 4) and still counts as its chord of 4.
  arc.SetAngle(1, M_PI / 2);
  XPoly2D open = PolygonShapeRect(0, 0, 3, 4);
  open.SetClosed(false);
  XPoly2D one;
  one.AppendNode(XPoint(5, 5));
  struct Case {
    XPoly2D outline;
    double perimeter;
    const char* what;
  } cases[] = {
      {PolygonShapeRect(0, 0, 3, 4), 14, "rectangle"},
      {arc, 14, "arcs count as chords"},
      {open, 14, "the closing edge counts for an open outline too"},
      {PolygonShapePoly({{0, 0}, {3, 4}}), 10, "two nodes: there and back"},
      {one, 0, "one node"},
      {XPoly2D(), 0, "empty"},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(GetPolyPerimeter(c.outline), c.perimeter) << c.what;
}
