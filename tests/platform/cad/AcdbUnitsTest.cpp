// AcdbUnitsTest.cpp - distance texts read in decimal mode.
#include "cad/AcdbUnits.h"

#include <gtest/gtest.h>

TEST(AcdbDisToF, decimal_texts) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"12", true, 12},      {"-0.5", true, -0.5},  {"+.5", true, 0.5},  {"3.", true, 3},
      {" 150 ", true, 150},  {"-0.0005", true, -0.0005}, {"1.0", true, 1},
      {"", false, 0},        {" ", false, 0},       {"-", false, 0},     {".", false, 0},
      {"1e3", false, 0},     {"1,5", false, 0},     {"1.2.3", false, 0}, {"abc", false, 0},
      {"1 2", false, 0},     {"--1", false, 0},     {"１", false, 0},
  };
  for (const auto& c : cases) {
    double v = -77;
    EXPECT_EQ(acdbDisToF(c.text, 2, &v), c.ok ? RTNORM : RTERROR) << "'" << c.text << "'";
    EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -77) << "'" << c.text << "'";
  }
  double v = 0;
  EXPECT_EQ(acdbDisToF("2.5", -1, &v), RTNORM);
  EXPECT_EQ(v, 2.5);
  EXPECT_EQ(acdbDisToF("2.5", 4, &v), RTERROR) << "architectural mode is not offered";
  EXPECT_EQ(acdbDisToF(nullptr, 2, &v), RTERROR);
}
