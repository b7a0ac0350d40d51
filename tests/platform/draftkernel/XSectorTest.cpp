// XSectorTest.cpp - overlaps of direction ranges, across the zero direction too.
#include "draftkernel/XSector.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

TEST(XSector, overlaps_of_direction_ranges) {
  struct Case {
    const char* name;
    XSector a, b;
    std::vector<std::pair<double, double>> expected; // (start, sweep)
  } cases[] = {
      {"inside", {0, std::numbers::pi}, {std::numbers::pi / 4, std::numbers::pi / 4}, {{std::numbers::pi / 4, std::numbers::pi / 4}}},
      {"overlapping the end", {0, std::numbers::pi / 2}, {std::numbers::pi / 4, std::numbers::pi}, {{std::numbers::pi / 4, std::numbers::pi / 4}}},
      {"across the zero direction", {7 * std::numbers::pi / 4, std::numbers::pi / 2}, {0, std::numbers::pi}, {{0, std::numbers::pi / 4}}},
      {"both ends", {0, 3 * std::numbers::pi / 2}, {std::numbers::pi, 3 * std::numbers::pi / 2}, {{0, std::numbers::pi / 2}, {std::numbers::pi, std::numbers::pi / 2}}},
      {"apart", {0, std::numbers::pi / 4}, {std::numbers::pi, std::numbers::pi / 4}, {}},
      {"clockwise sweep", {std::numbers::pi / 2, -std::numbers::pi / 2}, {std::numbers::pi / 4, std::numbers::pi}, {{std::numbers::pi / 4, std::numbers::pi / 4}}},
  };
  for (const Case& c : cases) {
    std::vector<XSector> out;
    EXPECT_EQ(c.a.IntersectWith(c.b, out), static_cast<int>(c.expected.size())) << c.name;
    ASSERT_EQ(out.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_NEAR(out[i].StartAngle(), c.expected[i].first, 1e-12) << c.name;
      EXPECT_NEAR(out[i].Bulge(), c.expected[i].second, 1e-12) << c.name;
    }
  }
  EXPECT_TRUE(XSector(7 * std::numbers::pi / 4, std::numbers::pi / 2).Contains(0.1));
  EXPECT_FALSE(XSector(7 * std::numbers::pi / 4, std::numbers::pi / 2).Contains(std::numbers::pi));
  EXPECT_NEAR(XSector(7 * std::numbers::pi / 4, std::numbers::pi / 2).EndAngle(), std::numbers::pi / 4, 1e-12);
}

} // namespace
