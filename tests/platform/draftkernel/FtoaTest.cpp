// FtoaTest.cpp - fixed-decimal number texts: rounding of the decimal reading, signs, bounds.
#include "draftkernel/Ftoa.h"

#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Ftoa, RoundsTheDecimalReadingHalfAwayFromZero) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.13"},   {2.675, 2, "2.68"},     {-0.125, 2, "-0.13"},  {1.005, 2, "1.01"},
      {0.5, 0, "1"},        {-0.5, 0, "-1"},        {1.5, 0, "2"},         {2.5, 0, "3"},
      {0.456, 2, "0.46"},   {0.5, 2, "0.50"},       {10, 2, "10.00"},      {0, 3, "0.000"},
      {-0.004, 2, "0.00"},  {-0.0, 1, "0.0"},       {9.995, 2, "10.00"},   {99.5, 0, "100"},
      {1e-7, 6, "0.000000"}, {5e-7, 6, "0.000001"}, {123456789.125, 2, "123456789.13"},
      {1e20, 1, "100000000000000000000.0"},         {0.1, 20, "0.100000000000000"},
      {3.7, -2, "4"},       {0.30000000000000004, 17, "0.300000000000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ftoa(c.value, c.decimals), c.text) << c.value << " at " << c.decimals;
  EXPECT_EQ(ftoa(std::numeric_limits<double>::infinity(), 2), "inf");
  EXPECT_EQ(ftoa(std::nan(""), 2), "nan");
}

class FtoaCommaLocaleTest : public DecimalCommaLocaleTest {};

TEST_F(FtoaCommaLocaleTest, WritesADecimalPoint) { EXPECT_EQ(ftoa(1234.5, 1), "1234.5"); }

} // namespace
