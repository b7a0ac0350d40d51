// SplitPoly2DTest.cpp - polygons cut in two along a line, and the outward direction of wall curves.
#include "GeomFixtures.h"

#include "draftkernel/SWallBase.h"
#include "draftkernel/SplitPoly2D.h"
#include "draftkernel/XLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

double SumArea(const std::vector<XPoly2D>& parts, size_t from, size_t to) {
  double a = 0.0;
  for (size_t i = from; i < to; ++i)
    a += parts[i].Area();
  return a;
}

// Signed distance of a point to the left of the line a-b.
double LeftOf(const XLine& l, const XPoint& p) {
  const XPoint d = l.EndPoint() - l.StartPoint();
  return (d.x * (p.y - l.StartPoint().y) - d.y * (p.x - l.StartPoint().x)) / std::hypot(d.x, d.y);
}

TEST(SplitPoly2D, cuts_into_the_pieces_left_then_right_of_the_line) {
  const XPoly2D square = MakeRectangle(0, 0, 10, 10);
  // A U open to the top: a line across its arms leaves two pieces above it.
  const XPoly2D u = MakePoly({{0, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 5}, {10, 5}, {10, 10}, {0, 10}});
  struct Case {
    const char* name;
    const XPoly2D& poly;
    XLine line;
    int left, right;
    double leftArea, rightArea;
  };
  const Case cases[] = {
      {"square across the middle, eastward", square, XLine(XPoint(-5, 4), XPoint(0, 4)), 1, 1, 60, 40},
      {"the same line westward swaps the sides", square, XLine(XPoint(0, 4), XPoint(-5, 4)), 1, 1, 40, 60},
      {"slanted through two corners", square, XLine(XPoint(0, 0), XPoint(1, 1)), 1, 1, 50, 50},
      {"U across both arms", u, XLine(XPoint(0, 7), XPoint(1, 7)), 2, 1, 60, 190},
      {"line along an edge: all on one side", square, XLine(XPoint(0, 0), XPoint(10, 0)), 1, 0, 100, 0},
      {"line missing the polygon", square, XLine(XPoint(0, 20), XPoint(10, 20)), 0, 1, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<XPoly2D> parts;
    ASSERT_EQ(SplitPoly2D(c.poly, c.line, parts), c.left);
    ASSERT_EQ(static_cast<int>(parts.size()), c.left + c.right);
    EXPECT_NEAR(SumArea(parts, 0, c.left), c.leftArea, 1e-6);
    EXPECT_NEAR(SumArea(parts, c.left, parts.size()), c.rightArea, 1e-6);
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_LT(parts[i].PathArea(), 0.0) << "piece " << i << " counter-clockwise";
      for (size_t k = 0; k < parts[i].GetCount(); ++k) {
        const double side = LeftOf(c.line, parts[i][k]);
        if (static_cast<int>(i) < c.left)
          EXPECT_GT(side, -1e-6);
        else
          EXPECT_LT(side, 1e-6);
      }
    }
  }
}

// The pieces cover the polygon exactly, whatever way the line crosses it.
TEST(SplitPoly2D, pieces_add_up_to_the_polygon) {
  const XPoly2D l = MakePoly({{0, 0}, {40, 0}, {40, 15}, {-10, 15}, {-10, -20}, {0, -20}});
  for (int k = 0; k < 12; ++k) {
    const double a = k * std::numbers::pi / 12 + 0.05;
    const XPoint p(3.0 * k - 8.0, 2.0 - k);
    std::vector<XPoly2D> parts;
    ASSERT_GE(SplitPoly2D(l, XLine(p, p + XPoint(std::cos(a), std::sin(a), 0.0)), parts), 0);
    EXPECT_NEAR(SumArea(parts, 0, parts.size()), l.Area(), 1e-6) << "angle " << a;
  }
}

TEST(SplitPoly2D, refuses_a_polygon_without_inside_or_a_line_without_length) {
  std::vector<XPoly2D> parts{MakeRectangle(0, 0, 1, 1)};
  EXPECT_EQ(SplitPoly2D(MakePoly({{0, 0}, {10, 0}}), XLine(XPoint(5, -1), XPoint(5, 1)), parts), -5001);
  EXPECT_TRUE(parts.empty());
  parts.push_back(MakeRectangle(0, 0, 1, 1));
  EXPECT_EQ(SplitPoly2D(MakeRectangle(0, 0, 10, 10), XLine(XPoint(5, 5), XPoint(5, 5)), parts), -5001);
  EXPECT_TRUE(parts.empty());
}

TEST(SWallBase, outward_direction_is_square_to_the_curve_on_the_exterior_side) {
  const double r = 10.0;
  struct Case {
    const char* name;
    SWallBase wall;
    XPoint at;
    double expected;
  };
  const Case cases[] = {
      {"eastward line, exterior left", SWallBase(XPoint(0, 0), XPoint(10, 0), 0.0, 0), XPoint(3, 1), std::numbers::pi / 2},
      {"eastward line, exterior right", SWallBase(XPoint(0, 0), XPoint(10, 0), 0.0, 1), XPoint(3, 1), 3 * std::numbers::pi / 2},
      {"eastward line, side not known: left", SWallBase(XPoint(0, 0), XPoint(10, 0), 0.0, -1), XPoint(3, -1), std::numbers::pi / 2},
      {"westward line, exterior left", SWallBase(XPoint(10, 0), XPoint(0, 0), 0.0, 0), XPoint(3, 0), 3 * std::numbers::pi / 2},
      {"northward line, exterior right", SWallBase(XPoint(0, 0), XPoint(0, 10), 0.0, 1), XPoint(0, 5), 0.0},
      // Counter-clockwise quarter arc about the origin: its left side faces the centre.
      {"arc, exterior left (towards the centre)", SWallBase(XPoint(r, 0), XPoint(0, r), std::numbers::pi / 2, 0),
       XPoint(r, r), 5 * std::numbers::pi / 4},
      {"arc, exterior right (away from the centre)", SWallBase(XPoint(r, 0), XPoint(0, r), std::numbers::pi / 2, 1),
       XPoint(r, r), std::numbers::pi / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.wall.ExtDirection(c.at), c.expected, 1e-9);
  }
}

} // namespace
