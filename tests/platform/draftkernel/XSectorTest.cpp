// XSectorTest.cpp - overlaps of direction ranges, across the zero direction too.
#include "draftkernel/XSector.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(XSector, overlaps_of_direction_ranges) {
  struct Case {
    const char* name;
    XSector a, b;
    std::vector<std::pair<double, double>> expected; // (start, sweep)
  } cases[] = {
      {"inside", {0, kPi}, {kPi / 4, kPi / 4}, {{kPi / 4, kPi / 4}}},
      {"overlapping the end", {0, kPi / 2}, {kPi / 4, kPi}, {{kPi / 4, kPi / 4}}},
      {"across the zero direction", {7 * kPi / 4, kPi / 2}, {0, kPi}, {{0, kPi / 4}}},
      {"both ends", {0, 3 * kPi / 2}, {kPi, 3 * kPi / 2}, {{0, kPi / 2}, {kPi, kPi / 2}}},
      {"apart", {0, kPi / 4}, {kPi, kPi / 4}, {}},
      {"clockwise sweep", {kPi / 2, -kPi / 2}, {kPi / 4, kPi}, {{kPi / 4, kPi / 4}}},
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
  EXPECT_TRUE(XSector(7 * kPi / 4, kPi / 2).Contains(0.1));
  EXPECT_FALSE(XSector(7 * kPi / 4, kPi / 2).Contains(kPi));
  EXPECT_NEAR(XSector(7 * kPi / 4, kPi / 2).EndAngle(), kPi / 4, 1e-12);
}

} // namespace
