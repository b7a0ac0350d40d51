// GriddingTest.cpp - scattered points onto a grid: quadrant rules, exact hits, search radius.
#include "ScatData.h"
#include "SurfaceGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Pt {
  float x, y, z;
};

ScatData Points(const std::vector<Pt>& pts) {
  ScatData d(static_cast<int>(pts.size()));
  for (const Pt& p : pts) d.SetNext(p.x, p.y, p.z);
  return d;
}

// A one-node grid at (x, y), as the value at a query point is read.
float ValueAt(const ScatData& pts, float x, float y) {
  SurfaceGrid g(1, 1);
  g.xset(0, x);
  g.yset(0, y);
  Xpand(g, pts);
  return g.z(0, 0);
}

// Search radius: the radius of the mean area per point.
double Radius(const ScatData& d) {
  return std::sqrt((d.xMax() - d.xMin()) * (d.yMax() - d.yMin()) / d.Size() / 3.14159);
}

constexpr float kNoValue = -99999.0f;

} // namespace

TEST(ScatData, extents_follow_the_points_and_reset_starts_afresh) {
  ScatData d(3);
  d.SetNext(1, 5, -2);
  d.SetNext(-3, 7, 4);
  EXPECT_EQ(d.Size(), 2);
  EXPECT_EQ(d.xMin(), -3);
  EXPECT_EQ(d.xMax(), 1);
  EXPECT_EQ(d.yMin(), 5);
  EXPECT_EQ(d.yMax(), 7);
  EXPECT_EQ(d.zMin(), -2);
  EXPECT_EQ(d.zMax(), 4);
  EXPECT_TRUE(d.SetNext(0, 0, 0));
  EXPECT_FALSE(d.SetNext(9, 9, 9)); // beyond the capacity: refused, nothing overwritten
  EXPECT_EQ(d.Size(), 3);
  d.Reset();
  d.SetNext(10, 10, 10);
  EXPECT_EQ(d.xMin(), 10);
  EXPECT_EQ(d.zMax(), 10);
}

TEST(SurfaceGrid, construction_reading_outside_and_deep_assignment) {
  SurfaceGrid g(3, 2);
  EXPECT_EQ(g.x(2), 2);
  EXPECT_EQ(g.y(1), 1);
  EXPECT_EQ(g.z(1, 1), 0);
  g.zset(2, 1, 7.5f);
  EXPECT_EQ(g.z(2, 1), 7.5f);
  EXPECT_EQ(g.z(3, 0), 0); // outside on the high side
  EXPECT_EQ(g.z(0, 2), 0);
  g.xset(1, 4);
  EXPECT_EQ(g.GetXstep(), 4);
  g.xset(0, 10);
  EXPECT_EQ(g.GetXstep(), 6);
  EXPECT_EQ(SurfaceGrid(1, 5).GetXstep(), 0);
  SurfaceGrid copy;
  copy = g;
  g.zset(2, 1, 1.0f);
  EXPECT_EQ(copy.z(2, 1), 7.5f);
  EXPECT_EQ(copy.xsize(), 3);
  SurfaceGrid& self = copy;
  copy = self;
  EXPECT_EQ(copy.z(2, 1), 7.5f);
}

TEST(Xpand, two_points_leave_the_grid_untouched) {
  SurfaceGrid g(2, 2);
  g.zset(0, 0, 3.0f);
  Xpand(g, Points({{0, 0, 10}, {1, 1, 20}}));
  EXPECT_EQ(g.z(0, 0), 3.0f);
  EXPECT_EQ(g.z(1, 1), 0.0f);
}

TEST(Xpand, quadrant_rules_between_two_and_three_radii) {
  // Nearest points 70.7 from the node, between 2r = 65.1 and 3r = 97.7 (r from a 100 × 100
  // extent over three points): accepted only without two neighbouring empty quadrants.
  const ScatData east = Points({{50, 50, 20}, {50, -50, 10}, {150, 50, 30}});
  const ScatData opposite = Points({{50, 50, 20}, {-50, -50, 10}, {-50, -50, 10}});
  ASSERT_NEAR(Radius(opposite), 32.57, 0.01);
  ASSERT_GT(70.7, 2 * Radius(opposite));
  EXPECT_EQ(ValueAt(east, 0, 0), kNoValue);
  EXPECT_FLOAT_EQ(ValueAt(opposite, 0, 0), 15.0f); // equal distances: the plain mean
}

// The search reaches 3r (1.5 times the diameter of the mean area per point): the nearest points
// 3 % inside it give a value, 3 % beyond it none. Two opposite points near the node, and eight
// far ones (four at each far corner) that set the extent and so r.
TEST(Xpand, the_search_distance_is_three_radii_to_within_three_percent) {
  const float far = 100.0f;
  for (const double k : {0.97, 1.03}) {
    // r = 2·far / sqrt(10π); the near points at (s, s) and (-s, -s) lie k·3r from the node.
    const double r = 2 * far / std::sqrt(10 * 3.14159);
    const float s = static_cast<float>(k * 3 * r / std::sqrt(2.0));
    std::vector<Pt> pts = {{s, s, 20}, {-s, -s, 10}};
    for (int m = 0; m < 4; ++m) {
      pts.push_back({far, far, 0});
      pts.push_back({-far, -far, 0});
    }
    const ScatData d = Points(pts);
    ASSERT_NEAR(Radius(d), r, 1e-3);
    const float v = ValueAt(d, 0, 0);
    if (k < 1)
      EXPECT_FLOAT_EQ(v, 15.0f) << k; // opposite quadrants, equal distances: the plain mean
    else
      EXPECT_EQ(v, kNoValue) << k;
  }
}

// The search of a node stops on a side once the next row lies more than four times the nearest
// point's distance away (16 times its square): a point in another quadrant four rows up counts
// when the nearest point lies 3 % beyond a quarter of that, and not when it lies 3 % short.
TEST(Xpand, a_side_stops_beyond_four_times_the_nearest_distance) {
  for (const float a : {1.03f, 0.97f}) {
    // One column of ten rows at y = 0..9; the node (0, 0) with A east of it at a, B four rows up
    // just west of the column (north-west), and C far away only to set a large search distance.
    SurfaceGrid g(1, 10);
    g.xset(0, 0);
    const ScatData d = Points({{a, 0, 10}, {-0.01f, 4, 20}, {-50, 100, 99}});
    ASSERT_GT(3 * Radius(d), 5.0) << "the search distance does not stop the rows first";
    Xpand(g, d);
    const double wa = 1.0 / (static_cast<double>(a) * a), wb = 1.0 / (0.01 * 0.01 + 16);
    const double withB = (10 * wa + 20 * wb) / (wa + wb);
    if (a > 1)
      EXPECT_NEAR(g.z(0, 0), withB, 1e-4) << a;
    else
      EXPECT_FLOAT_EQ(g.z(0, 0), 10.0f) << a;
  }
}

TEST(Xpand, one_node_takes_the_inverse_square_mean_of_the_nearest_point_per_quadrant) {
  const std::vector<Pt> pts = {{1, 1, 10}, {-2, 1, 20}, {-1, -1, 30}, {3, -3, 40}, {5, 5, 99}};
  // (5, 5) is north-east too but farther than (1, 1): it does not count.
  double sw = 0, sv = 0;
  for (int k = 0; k < 4; ++k) {
    const double d2 = pts[k].x * pts[k].x + pts[k].y * pts[k].y;
    sw += 1 / d2;
    sv += pts[k].z / d2;
  }
  EXPECT_NEAR(ValueAt(Points(pts), 0, 0), sv / sw, 1e-5);
}

TEST(Xpand, exact_hit_gives_the_points_value) {
  SurfaceGrid g(3, 3);
  for (int i = 0; i < 3; ++i) {
    g.xset(i, 10.0f * i);
    g.yset(i, 10.0f * i);
  }
  Xpand(g, Points({{10, 10, 7}, {0, 0, 1}, {20, 20, 3}, {0, 20, 5}, {20, 0, 9}}));
  EXPECT_EQ(g.z(1, 1), 7.0f);
  EXPECT_EQ(g.z(0, 2), 5.0f);
  EXPECT_EQ(g.z(2, 0), 9.0f);
}

TEST(Xpand, points_on_one_vertical_line_give_no_value_off_the_line) {
  // r = 0: nothing lies within the search distance of a node off the line.
  SurfaceGrid g(2, 3);
  g.xset(0, 0);
  g.xset(1, 5);
  for (int j = 0; j < 3; ++j) g.yset(j, 10.0f * j);
  Xpand(g, Points({{5, 0, 1}, {5, 10, 2}, {5, 20, 3}}));
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(g.z(0, j), kNoValue);
    const float on = g.z(1, j);
    EXPECT_TRUE(on == kNoValue || on == static_cast<float>(j + 1)) << on;
  }
}

TEST(Xpand, nodes_beyond_8192_rows_keep_their_own_points) {
  // Node keys once packed i·8192 + j, so node (0, 8192) met the points of node (1, 0).
  const int ys = 8200;
  SurfaceGrid g(2, ys);
  g.xset(0, 0);
  g.xset(1, 1000);
  ScatData d(2 * ys);
  for (int j = 0; j < ys; ++j)
    for (int i = 0; i < 2; ++i) d.SetNext(1000.0f * i, static_cast<float>(j), static_cast<float>(j) + 0.5f * i);
  Xpand(g, d);
  for (int j : {0, 1, 8191, 8192, 8193, ys - 1})
    for (int i = 0; i < 2; ++i) EXPECT_EQ(g.z(i, j), static_cast<float>(j) + 0.5f * i) << i << ", " << j;
}
