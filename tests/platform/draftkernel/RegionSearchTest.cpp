// RegionSearchTest.cpp - rooms found from wall-like curves; duplicate removal and curve cutting.
#include "GeomFixtures.h"

#include "draftkernel/CurveIntersect.h"
#include "draftkernel/CurveNetwork.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XSearchRegionFromCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

// The line from a to b cut at random places into pieces that run either way, some of them
// overlapping their neighbour (as walls drawn twice do).
void AddWallLine(std::mt19937& rng, const XPoint& a, const XPoint& b, std::vector<XCurveSegment>& out) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<double> cuts{0.0, 1.0};
  const int extra = static_cast<int>(u(rng) * 3);
  for (int i = 0; i < extra; ++i)
    cuts.push_back(u(rng));
  std::sort(cuts.begin(), cuts.end());
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double t1 = (u(rng) < 0.3 && i + 2 < cuts.size()) ? (cuts[i + 1] + cuts[i + 2]) / 2 : cuts[i + 1];
    XCurveSegment s(a + (b - a) * cuts[i], a + (b - a) * t1);
    if (u(rng) < 0.5)
      s.Reverse();
    out.push_back(s);
  }
}

TEST(XSearchRegionFromCurve, a_grid_of_walls_gives_every_room_exactly_once) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> count(1, 5), size(2000, 6000);
    const int nx = count(rng), ny = count(rng);
    std::vector<double> xs{0}, ys{0};
    for (int i = 0; i < nx; ++i)
      xs.push_back(xs.back() + size(rng));
    for (int j = 0; j < ny; ++j)
      ys.push_back(ys.back() + size(rng));
    std::vector<XCurveSegment> walls;
    for (double x : xs)
      AddWallLine(rng, XPoint(x, ys.front()), XPoint(x, ys.back()), walls);
    for (double y : ys)
      AddWallLine(rng, XPoint(xs.front(), y), XPoint(xs.back(), y), walls);
    // Dead ends: a wall sticking out of the building and a stub into the first room; a wall drawn
    // twice; and one wall stopping short of its neighbour by less than the snap distance.
    walls.emplace_back(XPoint(xs.back(), ys.front()), XPoint(xs.back() + 1500, ys.front() - 700));
    walls.emplace_back(XPoint(xs[0], (ys[0] + ys[1]) / 2), XPoint(xs[0] + 500, (ys[0] + ys[1]) / 2));
    walls.push_back(walls.front());
    walls.emplace_back(XPoint(xs[0], ys[0] - 0.0004), XPoint(xs[0] - 800, ys[0] - 0.0004));
    std::shuffle(walls.begin(), walls.end(), rng);

    XSearchRegionFromCurve search;
    ASSERT_EQ(search.InitStart(walls), 5100);
    const int found = search.SearchRegions();
    ASSERT_EQ(found, nx * ny + 1) << "seed " << seed;
    std::vector<XRegion> outside;
    ASSERT_EQ(search.GetOutsideRegions(outside), 1);
    // Ends closer than the snap merge into one node, which may move a corner by up to the snap: an
    // area may differ by its perimeter times the snap.
    auto areaTol = [](double w, double h) { return 2 * (w + h) * _distSnap; };
    const double w = xs.back() - xs.front(), h = ys.back() - ys.front();
    EXPECT_NEAR(outside[0].Area(), w * h, areaTol(w, h));
    EXPECT_GT(outside[0].Boundary().PathArea(), 0.0);
    EXPECT_EQ(search.RemoveOutsideRegions(), 1);
    std::vector<int> hits(static_cast<size_t>(nx * ny), 0);
    for (const XRegion& r : search.GetRegions()) {
      XPoly2D p;
      ASSERT_EQ(r.CenterPoly2D(p), 5100);
      EXPECT_LT(p.PathArea(), 0.0);
      EXPECT_EQ(p.GetCount(), 4u) << "seed " << seed; // rectangles, cut points compressed away
      const XPoint c = p.Center();
      const auto i = std::upper_bound(xs.begin(), xs.end(), c.x) - xs.begin() - 1;
      const auto j = std::upper_bound(ys.begin(), ys.end(), c.y) - ys.begin() - 1;
      ASSERT_TRUE(i >= 0 && i < nx && j >= 0 && j < ny);
      const double rw = xs[i + 1] - xs[i], rh = ys[j + 1] - ys[j];
      EXPECT_NEAR(p.Area(), rw * rh, areaTol(rw, rh));
      ++hits[static_cast<size_t>(j * nx + i)];
    }
    for (int h : hits)
      EXPECT_EQ(h, 1) << "seed " << seed;
  }
}

TEST(XSearchRegionFromCurve, bounded_regions_fill_exactly_what_the_outside_regions_enclose) {
  // Random crossing segments: however they cut each other, the faces of every group of curves
  // add up to the area inside that group's outline, so both sums agree.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> coord(0, 60), count(3, 25);
  for (int k = 0; k < 60; ++k) {
    std::vector<XCurveSegment> curves;
    const int n = count(rng);
    for (int i = 0; i < n; ++i)
      curves.emplace_back(XPoint(coord(rng), coord(rng)), XPoint(coord(rng), coord(rng)));
    XSearchRegionFromCurve search;
    search.InitStart(curves);
    search.SearchRegions();
    double bounded = 0.0, outside = 0.0;
    for (const XRegion& r : search.GetRegions())
      (r.IsOutside() ? outside : bounded) += r.Area();
    EXPECT_NEAR(bounded, outside, 1e-6 * std::max(1.0, outside)) << "case " << k;
  }
}

TEST(XSearchRegionFromCurve, arcs_islands_and_open_networks) {
  // A 10 x 10 room whose top wall is a half circle bulging out, with a free-standing column
  // (a separate group) inside it.
  std::vector<XCurveSegment> curves{
      {{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}, std::numbers::pi}, {{0, 10}, {0, 0}},
      {{4, 4}, {5, 4}},  {{5, 4}, {5, 5}},    {{5, 5}, {4, 5}},         {{4, 5}, {4, 4}},
  };
  XSearchRegionFromCurve search;
  ASSERT_EQ(search.InitStart(curves), 5100);
  ASSERT_EQ(search.SearchRegions(), 4); // room, column, and the outside of each group
  search.RemoveOutsideRegions();
  std::vector<double> areas;
  for (const XRegion& r : search.GetRegions())
    areas.push_back(r.Area());
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 1.0, 1e-9);
  EXPECT_NEAR(areas[1], 100.0 + std::numbers::pi * 25 / 2, 1e-9); // the column is not cut out of the room

  // Lines that enclose nothing.
  ASSERT_EQ(search.InitStart({{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{5, -5}, {5, 5}}}), 5100);
  EXPECT_EQ(search.SearchRegions(), 0);
  EXPECT_EQ(search.InitStart({}), -5001);
  EXPECT_EQ(search.SearchRegions(), 0);
}

TEST(XSearchRegionFromCurve, two_rooms_joined_by_a_corridor_wall_stay_two) {
  // Two closed rooms and a single wall between them: the wall bounds nothing and is dropped.
  std::vector<XCurveSegment> curves;
  ExplodePoly2D(MakeRectangle(0, 0, 10, 10), curves);
  ExplodePoly2D(MakeRectangle(20, 0, 10, 10), curves);
  curves.emplace_back(XPoint(10, 5), XPoint(20, 5));
  XSearchRegionFromCurve search;
  ASSERT_EQ(search.InitStart(curves), 5100);
  search.SearchRegions();
  search.RemoveOutsideRegions();
  ASSERT_EQ(search.GetRegionCount(), 2u);
  for (const XRegion& r : search.GetRegions())
    EXPECT_NEAR(r.Area(), 100.0, 1e-9);
}

TEST(CurveCutParams, the_walls_of_a_wide_storey_are_cut_at_every_crossing_and_nowhere_else) {
  // A storey's wall lines, many more than a sweep along x passes cheaply, in no order and either
  // way round: each is cut where every line across it stands, at the fraction of its length the
  // grid's spacing gives, and at its ends.
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> count(60, 90), side(1000, 4000), coin(0, 1);
    std::vector<double> xs{0}, ys{0};
    for (int i = count(rng); i > 0; --i)
      xs.push_back(xs.back() + side(rng));
    for (int j = count(rng); j > 0; --j)
      ys.push_back(ys.back() + side(rng));
    struct Wall {
      XCurveSegment curve;
      const std::vector<double>* across; // the coordinates of the lines crossing it
      double from, to;                   // its own coordinate along that axis, start to end
    };
    std::vector<Wall> walls;
    for (double x : xs)
      walls.push_back({XCurveSegment(XPoint(x, ys.front()), XPoint(x, ys.back())), &ys, ys.front(), ys.back()});
    for (double y : ys)
      walls.push_back({XCurveSegment(XPoint(xs.front(), y), XPoint(xs.back(), y)), &xs, xs.front(), xs.back()});
    for (Wall& w : walls)
      if (coin(rng) == 1) {
        w.curve.Reverse();
        std::swap(w.from, w.to);
      }
    std::shuffle(walls.begin(), walls.end(), rng);
    std::vector<XCurveSegment> curves;
    for (const Wall& w : walls)
      curves.push_back(w.curve);
    const auto cuts = CurveCutParams(curves, _distSnap);
    ASSERT_EQ(cuts.size(), walls.size());
    for (size_t i = 0; i < walls.size(); ++i) {
      std::vector<double> expected;
      for (double c : *walls[i].across)
        expected.push_back((c - walls[i].from) / (walls[i].to - walls[i].from));
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(cuts[i].size(), expected.size()) << "seed " << seed << " wall " << i;
      for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(cuts[i][k], expected[k], 1e-12) << "seed " << seed << " wall " << i << " cut " << k;
    }
  }
}

TEST(CurveNetwork, duplicates_go_and_curves_are_cut_where_they_meet) {
  std::vector<XCurveSegment> curves{
      {{0, 0}, {10, 0}},
      {{10, 0}, {0, 0}},              // the same, reversed
      {{0, 0.0005}, {10, -0.0005}},   // the same within the snap
      {{0, 0}, {10, 0}, std::numbers::pi / 2},     // same ends, but an arc: kept
      {{3, 3}, {3, 3.0001}},          // shorter than the snap: dropped
      {{5, -5}, {5, 5}},
  };
  EXPECT_EQ(RemoveDupCurves(curves), 3);
  ASSERT_EQ(curves.size(), 3u);
  EXPECT_TRUE(curves[1].IsArc());
  ASSERT_EQ(IntersectCurves(curves, 0.0), 5100);
  // The line is cut by the vertical at (5, 0); the arc below meets the vertical once.
  EXPECT_EQ(curves.size(), 2u + 2u + 3u);
  double length = 0.0;
  for (const XCurveSegment& c : curves)
    length += c.Length();
  EXPECT_NEAR(length, 10 + 10 + 10 / std::sqrt(2.0) * std::numbers::pi / 2, 1e-9);
}

} // namespace
