// SpaceSearchTest.cpp - spaces found from wall sides and their inside polygons.
#include "draftkernel/SSpaceSearchEngin.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Two 10 x 8 rooms side by side. Exterior walls keep the inside 1 away (on the side where the
// room is), the wall between the rooms keeps nothing. `bottomRight` is the distance kept from the
// right half of the first room's bottom wall (drawn as its own side).
SSpaceSearchEngin TwoRooms(double bottomRight) {
  SSpaceSearchEngin e;
  // Bottom walls run east: the rooms lie on their left.
  e.AddSide(SSpaceSide({0, 0}, {5, 0}, 1, 0));
  e.AddSide(SSpaceSide({5, 0}, {10, 0}, bottomRight, 0));
  e.AddSide(SSpaceSide({10, 0}, {20, 0}, 1, 0));
  // The east wall is drawn southwards: the room lies on its right.
  e.AddSide(SSpaceSide({20, 8}, {20, 0}, 0, 1));
  e.AddSide(SSpaceSide({20, 8}, {0, 8}, 1, 0));
  e.AddSide(SSpaceSide({0, 8}, {0, 0}, 1, 0));
  e.AddSide(SSpaceSide({10, 0}, {10, 8}, 0, 0));
  // A wall end sticking out into the second room bounds nothing.
  e.AddSide(SSpaceSide({15, 8}, {15, 6}, 0.5, 0.5));
  return e;
}

std::vector<double> InsideAreas(const SSpaceSearchEngin& e) {
  std::vector<double> areas;
  for (const SSpaceRegion& r : e.GetRegions()) {
    XPoly2D p;
    EXPECT_EQ(r.InternalPoly2D(p), 5100);
    EXPECT_FALSE(p.IsSelfIntersect());
    areas.push_back(p.Area());
  }
  std::sort(areas.begin(), areas.end());
  return areas;
}

void ExpectAreas(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-9);
}

TEST(SSpaceSearchEngin, inside_polygons_keep_each_walls_distance) {
  SSpaceSearchEngin e = TwoRooms(1.0);
  ASSERT_EQ(e.SearchSpaces(), 2);
  // 9 x 6 each: the exterior walls take 1 on three sides, the shared wall nothing.
  ExpectAreas(InsideAreas(e), {54.0, 54.0});
  for (const SSpaceRegion& r : e.GetRegions()) {
    XPoly2D p;
    r.InternalPoly2D(p);
    EXPECT_EQ(p.GetCount(), 4u); // the bottom wall drawn in two pieces leaves no corner
    EXPECT_NEAR(r.AxisPoly2D().Area(), 80.0, 1e-9);
  }
}

TEST(SSpaceSearchEngin, parallel_neighbours_with_different_distances_make_a_step) {
  SSpaceSearchEngin e = TwoRooms(2.0);
  ASSERT_EQ(e.SearchSpaces(), 2);
  // First room: x 1..5 keeps y >= 1, x 5..10 keeps y >= 2, top at 7: 24 + 25.
  ExpectAreas(InsideAreas(e), {49.0, 54.0});
}

TEST(SSpaceSearchEngin, open_walls_enclose_no_space) {
  SSpaceSearchEngin e;
  e.AddSide(SSpaceSide({0, 0}, {10, 0}, 1, 1));
  e.AddSide(SSpaceSide({10, 0}, {10, 10}, 1, 1));
  EXPECT_EQ(e.SearchSpaces(), 0);
  XPoly2D p;
  EXPECT_EQ(SSpaceRegion().InternalPoly2D(p), -5001);
}

} // namespace
