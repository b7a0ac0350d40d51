// CSunCalDataTest.cpp - the sun of the model views: day of year and solar terms, declination and
// equation of time on and between the terms, the light direction against the textbook atan2 form
// and against suncalc (tests/viewer/data/sun_direction_reference.mjs), the zenith, and the display
// angles and their inverse.
#include "viewer/CSunCalData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

int Year2024() { return 2024; }
int Year2026() { return 2026; }

// Light direction from the altitude and azimuth of the sun in the usual form: sin h from the
// spherical cosine rule, the azimuth (from south, positive toward west) by atan2 of its sine and
// cosine parts, so that no quadrant needs fixing afterwards.
XPoint TextbookDirection(double declination, double latitude, double hourAngle) {
  const double d = declination * kDeg, p = latitude * kDeg, w = hourAngle * kDeg;
  const double h = std::asin(std::sin(p) * std::sin(d) + std::cos(p) * std::cos(d) * std::cos(w));
  const double a = std::atan2(std::sin(w) * std::cos(d),
                              std::cos(w) * std::cos(d) * std::sin(p) - std::sin(d) * std::cos(p));
  return {std::cos(h) * std::sin(a), std::cos(h) * std::cos(a), -std::sin(h)};
}

double Length(const XPoint& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

} // namespace

TEST(CSunCalData, day_of_year_counts_the_leap_day_after_february) {
  const struct { int month, day, year, n; } cases[] = {
      {1, 1, 2026, 1},   {2, 28, 2026, 59}, {3, 1, 2026, 60},    {3, 1, 2024, 61},
      {2, 29, 2024, 60}, {12, 31, 2026, 365}, {12, 31, 2024, 366}, {3, 1, 1900, 60},
      {3, 1, 2000, 61},  {6, 22, 2026, 173},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CSunCalData::DayOfYear(c.month, c.day, c.year), c.n) << c.month << "-" << c.day << " " << c.year;
}

TEST(CSunCalData, a_date_belongs_to_the_last_term_before_it) {
  const struct { int month, day, term; bool exact; } cases[] = {
      {1, 6, 0, true},    {1, 5, 23, false},  {1, 1, 23, false},  {12, 22, 23, true},
      {12, 23, 23, false}, {12, 31, 23, false}, {1, 19, 0, false}, {1, 20, 1, true},
      {6, 21, 10, false}, {6, 22, 11, true},  {12, 21, 22, false},
  };
  for (const auto& c : cases) {
    bool exact = !c.exact;
    EXPECT_EQ(CSunCalData::SolarTerm(c.month, c.day, &exact), c.term) << c.month << "-" << c.day;
    EXPECT_EQ(exact, c.exact) << c.month << "-" << c.day;
  }
}

TEST(CSunCalData, equation_of_time_from_the_table_and_between_terms) {
  const double e0 = -0.091111, e1 = -0.179444, e3 = -0.2325, e4 = -0.192222, e23 = 0.031389;
  const struct { int month, day, year; double e; } cases[] = {
      {1, 6, 2026, e0},
      {6, 22, 2026, -0.028889},
      {1, 10, 2026, e0 + (e1 - e0) * 4 / 14},
      {12, 25, 2026, e23 + (e0 - e23) * 3 / 15},
      {12, 23, 2026, e23 + (e0 - e23) * 1 / 15},
      {1, 3, 2026, e23 + (e0 - e23) * 12 / 15},
      {1, 5, 2026, e23 + (e0 - e23) * 14 / 15},
      // 2-19 to 3-6 is 15 days, 16 with a leap day
      {2, 25, 2026, e3 + (e4 - e3) * 6 / 15},
      {2, 25, 2024, e3 + (e4 - e3) * 6 / 16},
      {3, 5, 2024, e3 + (e4 - e3) * 15 / 16},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CSunCalData::EquationOfTime(c.month, c.day, c.year), c.e, 1e-12)
        << c.month << "-" << c.day << " " << c.year;
}

TEST(CSunCalData, declination_on_term_dates_is_the_table) {
  EXPECT_DOUBLE_EQ(CSunCalData::Declination(6, 22, 2026), 23.45);
  EXPECT_DOUBLE_EQ(CSunCalData::Declination(12, 22, 2024), -23.45);
  EXPECT_DOUBLE_EQ(CSunCalData::Declination(1, 6, 2026), -22.583333);
  EXPECT_DOUBLE_EQ(CSunCalData::Declination(3, 21, 2026), -0.066667);
  // Off the terms the day count moves with the leap day.
  EXPECT_NE(CSunCalData::Declination(4, 1, 2024), CSunCalData::Declination(4, 1, 2026));
  EXPECT_EQ(CSunCalData::Declination(2, 1, 2024), CSunCalData::Declination(2, 1, 2026));
}

TEST(CSunCalData, noon_of_the_summer_term_at_beijing) {
  CSunCalData sun;
  sun.m_dLatitude = 39.95;
  sun.SetYearSource(&Year2026);
  const XPoint v = sun.SunDirectionAt(6, 22, 12.0);
  EXPECT_NEAR(Length(v), 1.0, 1e-12);
  // Hour angle 0.028889 h * 15 = 0.43 degrees past noon: the altitude is 90 - 39.95 + 23.45 less
  // a few thousandths of a degree, the light goes north and down, a little to the east.
  const double altitude = std::asin(-v.z) / kDeg;
  EXPECT_NEAR(altitude, 73.5, 0.01);
  EXPECT_LT(altitude, 73.5);
  EXPECT_GT(v.y, 0.0);
  EXPECT_LT(v.z, 0.0);
  EXPECT_GT(v.x, 0.0);
  EXPECT_LT(v.x, 0.01);
}

TEST(CSunCalData, direction_matches_the_textbook_form) {
  const double latitudes[] = {0.0, 10.0, 22.5, 23.45, 30.0, 39.95, 45.75, 53.0};
  const struct { int month, day; } dates[] = {{6, 22}, {12, 22}, {3, 21}, {1, 10}, {5, 1}, {8, 15}, {10, 30}};
  for (double lat : latitudes)
    for (const auto& d : dates)
      for (double clock = 5.0; clock <= 19.0; clock += 0.75) {
        const double dec = CSunCalData::Declination(d.month, d.day, 2026);
        const double e = CSunCalData::EquationOfTime(d.month, d.day, 2026);
        const XPoint got = CSunCalData::Direction(dec, e, lat, clock);
        const XPoint want = TextbookDirection(dec, lat, (clock - e - 12.0) * 15.0);
        const XPoint diff = got - want;
        EXPECT_LT(Length(diff), 1e-9) << "lat " << lat << " " << d.month << "-" << d.day << " at " << clock
                                      << ": (" << got.x << ", " << got.y << ", " << got.z << ") vs ("
                                      << want.x << ", " << want.y << ", " << want.z << ")";
      }
}

TEST(CSunCalData, sun_in_the_zenith_shines_straight_down) {
  const double e = -0.028889;
  const XPoint v = CSunCalData::Direction(23.45, e, 23.45, 12.0 + e);
  EXPECT_NEAR(v.x, 0.0, 1e-7);
  EXPECT_NEAR(v.y, 0.0, 1e-7);
  EXPECT_NEAR(v.z, -1.0, 1e-12);
  // North of the tropic the noon light goes north, south of the sun's latitude it goes south.
  EXPECT_GT(CSunCalData::Direction(23.45, e, 30.0, 12.0 + e).y, 0.0);
  EXPECT_LT(CSunCalData::Direction(23.45, e, 15.0, 12.0 + e).y, 0.0);
}

// suncalc's positions at apparent solar time s are compared with the direction at clock time
// s + e, so that the equation of time drops out. The declination here is the fit
// 23.75 sin((1 - N/9500)(N - 80.25)) degrees; over every day of 2026 it stays within 0.62 degrees of
// suncalc's (largest in mid February, day 47; worked out with the reference script's method), hence
// 0.65 degrees. At one hour angle two suns whose declinations differ by d lie on one hour circle, d
// apart on the sky: the angle between the two light directions is checked against the same bound,
// and so is the altitude, which cannot differ by more.
TEST(CSunCalData, direction_between_terms_agrees_with_suncalc) {
  constexpr double kTol = 0.65;
  std::ifstream in(std::string(VESK_SOURCE_DIR) + "/tests/viewer/data/sun_direction_reference.csv");
  ASSERT_TRUE(in) << "reference file missing";
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == 'm')
      continue;
    std::istringstream ss(line);
    int month = 0, day = 0, hour = 0;
    double dec = 0, lat = 0, alt = 0, az = 0;
    char c = 0;
    ss >> month >> c >> day >> c >> dec >> c >> lat >> c >> hour >> c >> alt >> c >> az;
    ASSERT_FALSE(ss.fail()) << line;
    ++rows;
    CSunCalData sun;
    sun.m_dLatitude = lat;
    sun.SetYearSource(&Year2026);
    const double e = CSunCalData::EquationOfTime(month, day, 2026);
    const XPoint v = sun.SunDirectionAt(month, day, hour + e);
    const double declination = CSunCalData::Declination(month, day, 2026);
    const XPoint want(std::cos(alt * kDeg) * std::sin(az * kDeg), std::cos(alt * kDeg) * std::cos(az * kDeg),
                      -std::sin(alt * kDeg));
    const double apart = 2.0 * std::asin(std::min(1.0, Length(v - want) / 2.0)) / kDeg;
    EXPECT_NEAR(declination, dec, kTol) << line;
    EXPECT_NEAR(std::asin(-v.z) / kDeg, alt, kTol) << line;
    EXPECT_LT(apart, kTol) << line;
    // Nearly all of the distance is the declination's.
    EXPECT_NEAR(apart, std::fabs(declination - dec), 0.02) << line;
  }
  EXPECT_GT(rows, 400);
}

TEST(CSunCalData, display_angles_and_their_inverse) {
  // Noon light going north: its plan angle is 90 degrees, shown turned by half a circle.
  double az = 0, alt = 0;
  const double h = 60 * kDeg;
  CSunCalData::DisplayAngles({0.0, std::cos(h), -std::sin(h)}, az, alt);
  EXPECT_NEAR(az, 270.0, 1e-9);
  EXPECT_NEAR(alt, 60.0, 1e-9);
  const struct { double az, alt; } cases[] = {{0, 10}, {45, 30}, {90, 0}, {135.5, 45}, {180, 60},
                                              {270, 73.5}, {315, 5}, {359.5, 80}, {12.25, -5}};
  for (const auto& c : cases) {
    CSunCalData::DisplayAngles(CSunCalData::DirectionFromAngles(c.az, c.alt), az, alt);
    EXPECT_NEAR(az, c.az, 1e-9) << c.az << "/" << c.alt;
    EXPECT_NEAR(alt, c.alt, 1e-9) << c.az << "/" << c.alt;
  }
  // A computed direction shown and typed back is the same direction.
  CSunCalData sun;
  sun.m_dLatitude = 39.95;
  sun.SetYearSource(&Year2026);
  for (double clock = 7.0; clock <= 17.0; clock += 1.25) {
    const XPoint v = sun.SunDirectionAt(8, 15, clock);
    CSunCalData::DisplayAngles(v, az, alt);
    const XPoint w = CSunCalData::DirectionFromAngles(az, alt);
    const XPoint u = w / Length(w);
    EXPECT_LT(Length(u - v), 1e-9) << clock;
  }
}

TEST(CSunCalData, emulation_state_gives_the_date_and_the_clock_gives_the_year) {
  CSunEmulateState& state = GetSunEmulateState();
  const CSunEmulateState saved = state;
  EXPECT_EQ(state.m_nMonth, 6);
  EXPECT_EQ(state.m_nDay, 22);
  EXPECT_EQ(state.m_nStartHour, 8);
  EXPECT_EQ(state.m_nEndHour, 16);
  EXPECT_EQ(state.m_nHour, 10);
  EXPECT_EQ(state.m_nMinute, 0);
  EXPECT_FALSE(state.m_bShowShadow);

  CSunCalData sun;
  sun.m_dLatitude = 39.95;
  sun.SetYearSource(&Year2024);
  EXPECT_EQ(sun.CurrentYear(), 2024);
  state.m_nMonth = 4;
  state.m_nDay = 1;
  const XPoint leap = sun.SunDirection(9, 30);
  EXPECT_LT(Length(leap - sun.SunDirectionAt(4, 1, 9.5)), 1e-15);
  sun.SetYearSource(&Year2026);
  EXPECT_GT(Length(leap - sun.SunDirection(9, 30)), 1e-6) << "the leap day moves the declination";
  sun.SetYearSource(nullptr);
  EXPECT_GE(sun.CurrentYear(), 2024);
  state = saved;
}
