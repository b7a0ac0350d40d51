// GbXmlNamingTest.cpp - the formats, names and codes the gbXML export writes and the import reads:
// orientation sectors at their bounds, opening labels at the decimetre edges, storey numbers across
// 0, surface names of every place and mode.
#include "viewer/GbXmlNaming.h"

#include <gtest/gtest.h>

#include <limits>

// Pins the text and codes of the naming helpers to literal results, so a shift in rounding, a
// sector bound or a name part fails here. The tests share no state and run in any order. Where
// cases sit in a table, the loop prints the inputs, since the line number alone would not tell
// which row failed.
TEST(GbXmlNaming, numbers_with_a_fixed_count_of_decimals) {
  EXPECT_EQ(GbXmlNumber(1.23456789, 6), "1.234568");
  EXPECT_EQ(GbXmlNumber(0.5, 3), "0.500");
  EXPECT_EQ(GbXmlNumber(1.5, 1), "1.5");
  EXPECT_EQ(GbXmlNumber(18.4, 0), "18");
  EXPECT_EQ(GbXmlNumber(18.4, -2), "18") << "no decimals below 1";
  // The minus sign goes only when every printed digit is zero: at 3 decimals -0.0004 loses it,
  // -0.0006 keeps it.
  EXPECT_EQ(GbXmlNumber(-0.0, 6), "0.000000");
  EXPECT_EQ(GbXmlNumber(-1e-9, 6), "0.000000");
  EXPECT_EQ(GbXmlNumber(-0.5, 0), "0") << "rounds half to even, to zero, unsigned";
  EXPECT_EQ(GbXmlNumber(-0.0004, 3), "0.000");
  EXPECT_EQ(GbXmlNumber(-0.0006, 3), "-0.001");
}

// Tilt within tol of 0 or 180 decides alone; otherwise azimuth picks the sector. Bounds are
// widened by tol, so 44.9995 counts as 45, and a shared bound goes to the lower code: 135 gives 0,
// not 1.
TEST(GbXmlNaming, orientation_from_tilt_and_azimuth) {
  const double tol = 0.001;
  const struct {
    double tilt, azimuth;
    int code;
  } cases[] = {
      {0, 300, 4},       {0.0009, 90, 4},   {180, 0, 5},     {179.9995, 90, 5}, {90, 300, 2},
      {90, 10, 3},       {90, 45, 0},       {90, 44.9995, 0}, {90, 44.99, 3},    {90, 135, 0} /* east first */,
      {90, 180, 1},      {90, 225, 1},      {90, 225.0005, 1}, {90, 270, 2},     {90, 315, 2},
      {90, 315.01, 3},   {90, 0, 3},        {90, -90, 3},    {30, 180, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GbXmlOrientation(c.tilt, c.azimuth, tol), c.code) << c.tilt << " " << c.azimuth;
}

// Sides round to whole millimetres, then truncate to decimetres: 9999.4 becomes 9999, then 99. One
// side out of range or NaN drops both numbers.
TEST(GbXmlNaming, opening_labels_in_decimetres) {
  const struct {
    bool window;
    double w, h;
    const char* label;
  } cases[] = {
      {true, 1500, 1800, "C1518"},
      {false, 900, 2100, "M0921"},
      {true, 12000, 1500, "C"} /* 120 dm has no two digits */,
      {true, 99.5, 1500, "C0115"} /* 99.5 rounds to 100 mm */,
      {true, 99.4, 1500, "C"},
      {true, 9999.4, 1000, "C9910"},
      {true, 9999.5, 1000, "C"} /* 10 000 mm */,
      {false, 1000, std::numeric_limits<double>::quiet_NaN(), "M"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GbXmlOpeningLabel(c.window, c.w, c.h), c.label) << c.w << " x " << c.h;
}

TEST(GbXmlNaming, storey_numbers_skip_zero) {
  EXPECT_EQ(GbXmlNextStoreyNumber(-2), -1);
  EXPECT_EQ(GbXmlNextStoreyNumber(-1), 1);
  EXPECT_EQ(GbXmlNextStoreyNumber(1), 2);
}

TEST(GbXmlNaming, surface_names) {
  auto name = [](char mode, int orient, const char* a, const char* b, bool under, bool ext, int n) {
    return GbXmlSurfaceName({mode, orient, a, b, under, ext, n});
  };
  // An empty space id vanishes with its dash.
  EXPECT_EQ(name('W', 1, "1001", "1002", false, false, 7), "S-1001-1002-I-W-7");
  EXPECT_EQ(name('W', 0, "1001", "", false, true, 1), "E-1001-E-W-1");
  // Underground wins over exterior when both flags are set.
  EXPECT_EQ(name('W', 2, "", "1003", true, true, 2), "W-1003-U-W-2");
  EXPECT_EQ(name('W', 9, "1", "", false, false, 3), "N-1-I-W-3");
  EXPECT_EQ(name('F', 5, "2001", "1001", false, false, 8), "B-2001-1001-I-F-8");
  // With one space and no flags a floor gets E, whereas a wall gets I.
  EXPECT_EQ(name('F', 5, "1001", "", false, false, 9), "B-1001-E-F-9");
  EXPECT_EQ(name('R', 1, "", "2001", false, false, 10), "T-2001-E-R-10") << "roofs are always T";
  // The double dash is the separator plus the id's own minus.
  EXPECT_EQ(name('F', 4, "-1001", "", true, false, 11), "T--1001-U-F-11");
}
