// CompareFloatTest.cpp - rounded comparison of reals at a number of decimals, byte-counted digits
// included, and the tolerant greater-or-equal test.
#include "library/CompareFloat.h"

#include <gtest/gtest.h>

TEST(CompareFloat, table_of_decimals_and_snapping) {
  struct Case {
    double a, b;
    unsigned char digits;
    int expected;
    const char* why;
  } cases[] = {
      {0.1, 0.1000004, 6, 0, "differs below the sixth decimal"},
      {0.1, 0.100001, 6, -1, "differs at the sixth decimal"},
      {2999.9999999, 3000.0, 2, 0, "the rest snaps to the next whole thousand"},
      {1234.6, 1234.4, 0, 1, "rounded to units: 1235 against 1234"},
      {1234.6, 1234.4, 253, 0, "digits 253 is -3: whole thousands"},
      {1234.6, 1400.0, 253, 0, "the same thousand"},
      {1234.6, 2100.0, 253, -1, "thousands differ"},
      {1249.0, 1234.6, 254, 0, "digits 254 is -2: hundreds, 12 against 12"},
      {1234.6, 1250.0, 254, -1, "1250 rounds half away from zero to 13 hundreds"},
      {-0.6, 0.0, 0, -1, "-0.6 rounds away from zero to -1"},
      {-0.4, 0.0, 0, 0, "-0.4 rounds to 0"},
      {-1234.6, -1234.4, 0, -1, "negative values keep their order"},
      {5.0, 5.004, 2, 0, "5.004 rounds to 5.00"},
      {5.0, 5.006, 2, -1, "5.006 rounds to 5.01"},
      {7.25, 7.25, 9, 0, "equal values"},
      {999.996, 1000.0, 2, 0, "both are 1000.00: rounding carries across the thousand"},
      {999.994, 1000.0, 2, -1, "999.99 against 1000.00 across the thousand"},
      {-999.996, -1000.0, 2, 0, "negative values carried across the thousand"},
      {1999.6, 2000.4, 0, 0, "both round to 2000 units"},
      {2999.4, 4000.0, 0, -1, "thousands two apart decide"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareFloat(c.a, c.b, c.digits), c.expected) << c.why;
    EXPECT_EQ(CompareFloat(c.b, c.a, c.digits), -c.expected) << c.why << " (swapped)";
  }
}

TEST(CompareFloat, a_negative_digit_count_passed_as_int_means_the_same_byte) {
  // Callers that compute the decimals as an int and pass -3 reach the byte 253.
  const int minusThree = -3;
  EXPECT_EQ(CompareFloat(1234.6, 1400.0, static_cast<unsigned char>(minusThree)), 0);
  EXPECT_EQ(CompareFloat(1234.6, 1400.0, static_cast<unsigned char>(minusThree)),
            CompareFloat(1234.6, 1400.0, 253));
}

TEST(IsGreaterOrEqual, greater_or_within_the_tolerance) {
  struct Case {
    double a, b, tol;
    bool expected;
  } cases[] = {
      {2.0, 1.0, 0.0, true},   {1.0, 1.05, 0.1, true},  {1.0, 1.2, 0.1, false},
      {1.0, 1.0, 0.0, false},  // the tolerance is strict: equal values need a tolerance above 0
      {1.0, 1.0, 1e-9, true}, {-3.0, -2.0, 0.5, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsGreaterOrEqual(c.a, c.b, c.tol), c.expected) << c.a << " >= " << c.b << " within " << c.tol;
}
