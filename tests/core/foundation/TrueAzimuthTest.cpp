// TrueAzimuthTest.cpp - drawing angles turned against the project's north.
#include "foundation/TrueAzimuth.h"

#include "../settings/ProjectTestUtil.h"
#include "foundation/FoundationContext.h"
#include "settings/SettingsContext.h"
#include "support/MissingProviderCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(TrueAzimuthTest, turns_the_angle_by_the_north_and_normalises_it) {
  struct Case {
    double north, angle, expected;
    const char* what;
  };
  const Case cases[] = {
      {std::numbers::pi / 2, 0.3, 0.3, "north up: unchanged"},
      {std::numbers::pi / 2, -std::numbers::pi / 2, 3 * std::numbers::pi / 2, "north up: a negative angle is normalised"},
      {std::numbers::pi / 2, 5 * std::numbers::pi / 2, std::numbers::pi / 2, "north up: more than a turn is normalised"},
      {std::numbers::pi / 2, 2 * std::numbers::pi, 0.0, "north up: a full turn reads as none"},
      {0.0, 0.0, std::numbers::pi / 2, "north to the right: the drawing's x axis is a quarter turn on"},
      {0.0, 3 * std::numbers::pi / 2, 0.0, "north to the right: straight down the drawing is the start"},
      {std::numbers::pi, std::numbers::pi / 2, 0.0, "north to the left: up the drawing is the start"},
      {3 * std::numbers::pi / 2, 0.0, std::numbers::pi, "north down: the x axis is half a turn on"},
      {std::numbers::pi / 4, std::numbers::pi / 4, std::numbers::pi / 2, "north tilted by an eighth turn"},
  };
  for (const Case& c : cases) {
    CCurEnvSetting env;
    env.SetAngle(c.north);
    CurrentProject project(env);
    EXPECT_NEAR(TrueAzimuth(c.angle), c.expected, 1e-12) << c.what;
  }
}

TEST(TrueAzimuthTest, without_a_current_project_north_points_up) {
  ASSERT_EQ(GetCurEnvSettingPtr(), nullptr);
  EXPECT_NEAR(TrueAzimuth(1.25), 1.25, 1e-12);
  EXPECT_NEAR(TrueAzimuth(-std::numbers::pi), std::numbers::pi, 1e-12);
}

// A missing provider is a fault of the program's assembly: it is reported, and the answer cannot
// pass for an angle.
TEST(TrueAzimuthTest, without_a_foundation_context_the_fault_is_reported_and_no_angle_given) {
  IFoundationContext* provider = g_FoundationContext.Install(nullptr);
  ExpectMissingProvider expect;
  const double angle = TrueAzimuth(1.25);
  g_FoundationContext.Install(provider);
  EXPECT_TRUE(std::isnan(angle));
  ASSERT_EQ(expect.Reports().size(), 1u);
  EXPECT_EQ(expect.Reports()[0], "no provider of the foundation context is installed (asked for the project's north)");
}

} // namespace
