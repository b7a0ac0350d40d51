// PolyClipTest.cpp - cutting curves by polygons, and the relations of points and lines.
#include "GeomFixtures.h"

#include "draftkernel/PolyClip.h"
#include "draftkernel/XLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// An empty list sums to 0, so a kind with no pieces can be checked by length as well as by count.
double TotalLength(const std::vector<XCurveSegment>& pieces) {
  double len = 0.0;
  for (const XCurveSegment& s : pieces)
    len += s.Length();
  return len;
}

// The U rows show the sorting: at y = 7 from x = -1 to 31 the line lies outside for 1, inside for
// 10, outside for 10, inside for 10 and outside for 1, so two inner pieces total 20 and three
// outer ones 12. At y = 5 from x = 5 to 25 the middle 10 runs on the outline, between two inner
// pieces of 5.
TEST(PolyClip, sorts_the_pieces_of_a_line_by_where_they_lie) {
  const XPoly2D square = MakeRectangle(0, 0, 10, 10);
  // A U-shaped outline: a line across its arms is inside twice.
  const XPoly2D u = MakePoly({{0, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 5}, {10, 5}, {10, 10}, {0, 10}});
  struct Case {
    const char* name;
    // A reference, so the polygon must be declared before the table and outlive it.
    const XPoly2D& poly;
    XLine line;
    // Piece counts catch a needless cut, such as one at a merely touched corner, which the total
    // lengths would not show.
    size_t in, out, on;
    double inLen, outLen, onLen;
  } cases[] = {
      {"across", square, {{-5, 5}, {15, 5}}, 1, 2, 0, 10, 10, 0},
      {"wholly inside", square, {{2, 2}, {8, 8}}, 1, 0, 0, std::sqrt(72.0), 0, 0},
      {"wholly outside", square, {{20, 0}, {30, 0}}, 0, 1, 0, 0, 10, 0},
      {"along an edge and beyond", square, {{-5, 0}, {5, 0}}, 0, 1, 1, 0, 5, 5},
      {"through a corner only: one piece", square, {{-5, 5}, {5, -5}}, 0, 1, 0, 0, std::sqrt(200.0), 0},
      {"from a corner inward", square, {{0, 0}, {5, 5}}, 1, 0, 0, std::sqrt(50.0), 0, 0},
      {"across both arms of a U", u, {{-1, 7}, {31, 7}}, 2, 3, 0, 20, 12, 0},
      {"along the U's inner floor", u, {{5, 5}, {25, 5}}, 2, 0, 1, 10, 0, 10},
  };
  for (const Case& c : cases) {
    std::vector<XCurveSegment> in, out, on;
    // A wrong return code ends the whole test here, so the remaining cases do not run.
    ASSERT_EQ(PolyClip(c.line, c.poly, in, out, on), 5100) << c.name;
    EXPECT_EQ(in.size(), c.in) << c.name;
    EXPECT_EQ(out.size(), c.out) << c.name;
    EXPECT_EQ(on.size(), c.on) << c.name;
    EXPECT_NEAR(TotalLength(in), c.inLen, 1e-9) << c.name;
    EXPECT_NEAR(TotalLength(out), c.outLen, 1e-9) << c.name;
    EXPECT_NEAR(TotalLength(on), c.onLen, 1e-9) << c.name;
  }
}

TEST(PolyClip, cuts_arcs_and_refuses_polygons_without_inside) {
  const XPoly2D square = MakeRectangle(0, 0, 10, 10);
  // Half circle of radius 5 about (10, 5), from (10, 0) round through (15, 5) to (10, 10)... and
  // the other half through (5, 5) lies inside the square.
  const XCurveSegment arc(XPoint(10, 0), XPoint(10, 10), -std::numbers::pi); // clockwise: through (5, 5)
  std::vector<XCurveSegment> in, out, on;
  ASSERT_EQ(PolyClip(arc, square, in, out, on), 5100);
  // Must hold before in[0] is read below.
  ASSERT_EQ(in.size(), 1u);
  EXPECT_TRUE(in[0].IsArc());
  EXPECT_NEAR(in[0].Length(), 5 * std::numbers::pi, 1e-9);
  // Radius 6 about (5, 5), counter-clockwise from below the square to above it: in through the
  // bottom, out through the right side, in again, out through the top.
  const XCurveSegment wide(XPoint(5, -1), XPoint(5, 11), std::numbers::pi);
  // The lists still hold the first arc's pieces; the counts below come out right only if the call
  // replaces them.
  ASSERT_EQ(PolyClip(wide, square, in, out, on), 5100);
  EXPECT_EQ(in.size(), 2u);
  EXPECT_EQ(out.size(), 3u);
  EXPECT_NEAR(TotalLength(in) + TotalLength(out), 6 * std::numbers::pi, 1e-9);
  // Outside: below y = 0, right of x = 10 and above y = 10, each a sweep of acos(5/6) per side.
  EXPECT_NEAR(TotalLength(out), 6 * 4 * std::acos(5.0 / 6.0), 1e-9);
  EXPECT_EQ(PolyClip(XLine({0, 0}, {1, 1}), MakePoly({{0, 0}, {5, 0}}), in, out, on), -5001);
  EXPECT_TRUE(in.empty() && out.empty() && on.empty());
}

// Code 3 means on the segment, ends included and within the snap; 1 is on its extension before the
// start, 2 beyond the end, and 0 off the line, even for a point such as (-2, 1) that also lies
// before the start.
TEST(XLine, relation_of_a_point_to_a_line) {
  const XLine l({0, 0}, {10, 0});
  struct Case {
    XPoint p;
    int code;
  } cases[] = {
      {{5, 0}, 3},  {{0, 0}, 3},      {{10, 0.0005}, 3}, {{-2, 0}, 1},
      {{12, 0}, 2}, {{5, 0.01}, 0},   {{-2, 1}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.p & l, c.code) << c.p.x << "," << c.p.y;
  // A line of no length has no direction, hence no before or beyond: a point is either on it (3)
  // or off it (0).
  EXPECT_EQ(XPoint(0, 0) & XLine({0, 0}, {0, 0}), 3);
  EXPECT_EQ(XPoint(1, 0) & XLine({0, 0}, {0, 0}), 0);
}

// Code 3 needs some part of the line inside; contact with the boundary alone gives 1, and no
// contact 0.
TEST(XLine, relation_of_a_line_to_a_polygon) {
  const XPoly2D square = MakeRectangle(0, 0, 10, 10);
  struct Case {
    const char* name;
    XLine line;
    int code;
  } cases[] = {
      {"through the inside", {{-5, 5}, {15, 5}}, 3},
      {"inside only", {{1, 1}, {2, 2}}, 3},
      {"along an edge", {{2, 0}, {8, 0}}, 1},
      {"touching a corner", {{-5, 5}, {5, -5}}, 1},
      {"ending on an edge from outside", {{-5, 5}, {0, 5}}, 1},
      {"apart", {{20, 20}, {30, 30}}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.line & square, c.code) << c.name;
}

} // namespace

namespace {

// Parallel and overlapping segments both count as not meeting, since neither pair has a single
// crossing point.
TEST(XLine, intersection_of_two_segments) {
  struct Case {
    const char* name;
    XLine other;
    bool meets;
    XPoint at;
  } cases[] = {
      {"crossing", {{5, -5}, {5, 5}}, true, {5, 0}},
      {"touching with an end", {{10, 0}, {10, 5}}, true, {10, 0}},
      {"end within the snap", {{3, 0.0005}, {3, 5}}, true, {3, 0}},
      {"short of it", {{5, 1}, {5, 5}}, false, {}},
      {"parallel", {{0, 1}, {10, 1}}, false, {}},
      {"overlapping run", {{5, 0}, {15, 0}}, false, {}},
  };
  // Elevation 7 differs from that of the other lines, so the check on p.z shows that the result
  // takes its height from the left-hand line.
  const XLine l({0, 0, 7}, {10, 0, 7});
  for (const Case& c : cases) {
    XPoint p;
    EXPECT_EQ(l.Intersection(c.other, p), c.meets) << c.name;
    if (c.meets) {
      // The tolerance is as wide as the snap because the end at (3, 0.0005) is accepted as
      // touching (3, 0).
      EXPECT_NEAR(p.Distance2d(c.at), 0.0, 1e-3) << c.name;
      EXPECT_DOUBLE_EQ(p.z, 7.0) << c.name;
    }
  }
}

} // namespace
