// LineIntersectPolyTest.cpp - crossings of a line with a polygon, counted beside the line's ends.
#include "foundation/LineIntersectPoly.h"

#include "draftkernel/XLine.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XSortedVertexList.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

XPoly2D LineIntersectPolySquare() { return XPoly2D(XPointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }

// A circle of radius 5 about the origin: two half circles from (5,0) over the top and back.
XPoly2D Disc() {
  XPoly2D p;
  p.AppendNode(XPoint(5, 0), kPi);
  p.AppendNode(XPoint(-5, 0), kPi);
  return p;
}

XPoly2D OpenU() {
  XPoly2D p(XPointList{{0, 10}, {0, 0}, {10, 0}, {10, 10}});
  p.SetClosed(false);
  return p;
}

int Count(const XLine& line, const XPoly2D& poly) {
  XSortedVertexList list(line.StartPoint(), line.EndPoint());
  return LineIntersectPoly(line, poly, list);
}

TEST(LineIntersectPolyTest, counts_the_points_met_besides_the_line_ends) {
  struct Case {
    XLine line;
    XPoly2D poly;
    int expected;
    const char* what;
  };
  const Case cases[] = {
      {XLine({-5, 5}, {15, 5}), LineIntersectPolySquare(), 2, "across two opposite edges"},
      {XLine({2, 2}, {8, 8}), LineIntersectPolySquare(), 0, "wholly inside"},
      {XLine({20, 0}, {30, 10}), LineIntersectPolySquare(), 0, "wholly outside"},
      {XLine({5, 5}, {5, 15}), LineIntersectPolySquare(), 1, "from inside out through one edge"},
      {XLine({-5, -5}, {15, 15}), LineIntersectPolySquare(), 2, "through two corners, each shared by two edges"},
      {XLine({0, 5}, {5, 5}), LineIntersectPolySquare(), 0, "starting on an edge: the meeting is the start"},
      {XLine({0, 0}, {20, 20}), LineIntersectPolySquare(), 1, "starting on a corner"},
      {XLine({-5, 0}, {15, 0}), LineIntersectPolySquare(), 2, "along an edge: the ends of the common run"},
      {XLine({0, -10}, {0, 10}), Disc(), 2, "across a circle"},
      {XLine({-10, 5}, {10, 5}), Disc(), 1, "touching a circle"},
      {XLine({-10, 6}, {10, 6}), Disc(), 0, "passing a circle"},
      {XLine({5, 5}, {5, 15}), OpenU(), 0, "through the gap of an open polygon"},
      {XLine({-5, 10}, {15, 10}), OpenU(), 2, "across the open polygon's two ends"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Count(c.line, c.poly), c.expected) << c.what;
}

TEST(LineIntersectPolyTest, adds_the_crossings_in_order_along_the_line) {
  const XLine line({15, 5}, {-5, 5});
  XSortedVertexList list(line.StartPoint(), line.EndPoint());
  ASSERT_EQ(LineIntersectPoly(line, LineIntersectPolySquare(), list), 2);
  const double expectedX[] = {15, 10, 0, -5};
  ASSERT_EQ(list.GetCount(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(list[i].x, expectedX[i], 1e-9) << i;
    EXPECT_NEAR(list[i].y, 5, 1e-9) << i;
  }
}

TEST(LineIntersectPolyTest, collects_over_several_polygons_into_one_list) {
  // A line from a corner of one triangle to a corner of another, as when two outlines are
  // joined: the ends count for neither; the line crosses the second triangle's far edge.
  const XLine line({0, 0}, {30, 0});
  XSortedVertexList list(line.StartPoint(), line.EndPoint());
  EXPECT_EQ(LineIntersectPoly(line, XPoly2D(XPointList{{0, 0}, {-5, 0}, {-5, -5}}), list), 0);
  EXPECT_EQ(LineIntersectPoly(line, XPoly2D(XPointList{{30, 0}, {20, 5}, {20, -5}}), list), 1);
  EXPECT_NEAR(list[1].x, 20, 1e-9);
}

TEST(LineIntersectPolyTest, a_polygon_without_curves_leaves_the_list_as_it_is) {
  const XLine line({0, 0}, {10, 0});
  XSortedVertexList list(line.StartPoint(), line.EndPoint());
  list.Insert(XPoint(4, 0), 0.0);
  EXPECT_EQ(LineIntersectPoly(line, XPoly2D(), list), 1);
  XPoly2D single;
  single.AppendNode(XPoint(4, 0));
  EXPECT_EQ(LineIntersectPoly(line, single, list), 1) << "one node has no curve";
  EXPECT_EQ(list.GetCount(), 3u);
}

} // namespace
