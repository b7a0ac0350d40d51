// SolarAnglesTest.cpp - the sun position of the summer design day against suncalc's positions for
// the same declination and hour angles (data/sun_position_reference.csv; how it was made is in
// data/sun_position_reference.mjs).
#include "SolarAngles.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDeg = 180.0 / 3.14159265358979323846;
// One tolerance for the whole table, degrees.
constexpr double kTolerance = 0.1;

double AngleGap(double a, double b) { // degrees, on the circle
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

TEST(SunPosition, agrees_with_an_independent_ephemeris_at_every_latitude_and_hour) {
  std::string text;
  ASSERT_TRUE(ReadFileBytes("data/sun_position_reference.csv", text));
  int rows = 0;
  for (const std::string& line : Split(text, "\n", false)) {
    if (line.empty() || line[0] == '#' || line[0] == 'l')
      continue;
    const std::vector<std::string> f = Split(line, ",");
    ASSERT_EQ(f.size(), 4u) << line;
    double latitude = 0, hour = 0, altitude = 0, azimuth = 0;
    ASSERT_TRUE(ParseDouble(f[0], latitude) && ParseDouble(f[1], hour) && ParseDouble(f[2], altitude) &&
                ParseDouble(f[3], azimuth))
        << line;
    double beta = 0, a = 0;
    CalSunVector(beta, a, latitude, static_cast<int>(hour));
    EXPECT_NEAR(beta * kDeg, altitude, kTolerance) << line;
    EXPECT_LE(AngleGap(a * kDeg, azimuth), kTolerance) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 130);
}

TEST(SunPosition, worked_values_of_the_design_day) {
  struct Case {
    double latitude;
    int hour;
    double altitude, azimuth; // degrees; azimuth from south, positive west
  };
  // Noon at 30 °N stands before solar noon (the 0.1 h shift); at 10 °N the sun is north.
  for (const Case& c : {Case{30, 12, 80.50, -8.62}, Case{10, 12, 79.30, -172.34}}) {
    double beta = 0, a = 0;
    CalSunVector(beta, a, c.latitude, c.hour);
    EXPECT_NEAR(beta * kDeg, c.altitude, 0.01) << c.latitude;
    EXPECT_NEAR(a * kDeg, c.azimuth, 0.01) << c.latitude;
  }
}

TEST(SunPosition, vector_points_at_the_sun_with_x_east_y_north_z_up) {
  for (double latitude : {10.0, 30.0, 45.0})
    for (int hour : {7, 12, 17}) {
      double beta = 0, a = 0;
      CalSunVector(beta, a, latitude, hour);
      const AcGeVector3d v = CalSunVector(latitude, hour);
      EXPECT_NEAR(v.length(), 1.0, 1e-12);
      EXPECT_NEAR(std::asin(v.z), beta, 1e-12);
      // Morning sun is east (x > 0), afternoon sun west; 12 o'clock is still before solar noon.
      EXPECT_EQ(v.x > 0, hour <= 12) << latitude << " " << hour;
      EXPECT_NEAR(std::atan2(-v.x, -v.y), a, 1e-12);
    }
  // At 30 °N the noon sun is south (y < 0); at 10 °N north of the zenith (y > 0).
  EXPECT_LT(CalSunVector(30.0, 12).y, 0);
  EXPECT_GT(CalSunVector(10.0, 12).y, 0);
}

} // namespace
