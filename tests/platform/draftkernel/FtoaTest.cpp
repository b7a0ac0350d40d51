// FtoaTest.cpp - fixed-decimal number texts: rounding of the decimal reading, signs, bounds.
#include "draftkernel/Ftoa.h"

#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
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

// 0.175 and 0.435 are held in binary just below the tie (0.17499999999999998..., 0.43499999999999999...):
// printf's "%.2f" writes 0.17 and 0.43. A figure is rounded on its decimal reading, so the stored and
// the worked-out figure (noise in the last digits of a sum) print alike: 0.18 and 0.44 everywhere.
TEST(Ftoa, TiesOfTheDecimalReadingRoundAwayFromZeroWhateverTheBinaryNoise) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.175, "0.18"}, {0.35 / 2, "0.18"}, {0.17499999999999993, "0.18"}, {0.1 + 0.075, "0.18"},
      {0.435, "0.44"}, {0.87 * 0.5, "0.44"}, {0.3 + 0.135, "0.44"},       {-0.175, "-0.18"},
      {0.1749, "0.17"}, {0.17499999, "0.17"}, // a figure truly below the tie stays below it
  };
  for (const auto& c : cases)
    EXPECT_EQ(ftoa(c.value, 2), c.text) << std::setprecision(17) << c.value;
}

// A failing figure is written with the decimals that tell it from its limit; a passing one as ftoa
// writes it.
TEST(Ftoa, AFailingFigureNeverReadsAsItsLimit) {
  const struct {
    double value, limit;
    int decimals;
    bool failed;
    const char* text;
  } cases[] = {
      {0.573858, 0.57, 2, true, "0.574"}, {0.5739, 0.57, 2, true, "0.574"}, {0.304, 0.30, 2, true, "0.304"},
      {0.5701, 0.57, 2, true, "0.5701"},  {0.58, 0.57, 2, true, "0.58"},    {0.5661, 0.57, 2, false, "0.57"},
      {1.8049, 1.8, 1, true, "1.805"},     {0.45, 0.45, 2, true, "0.45"}, // equal: nothing to tell apart
  };
  for (const auto& c : cases)
    EXPECT_EQ(ftoaAgainstLimit(c.value, c.limit, c.decimals, c.failed), c.text) << c.value << " against " << c.limit;
}

// A product printed beside its factors reads as their product: the factor takes the decimals that
// make the printed factors multiply to the printed product (Km = φ·K, φ printed with one decimal).
TEST(Ftoa, AFactorReadsSoThatThePrintedFactorsMultiplyToThePrintedProduct) {
  const struct {
    double value;
    int decimals;
    double other;
    const char* product;
    const char* text;
  } cases[] = {
      {0.2507, 2, 1.4, "0.351", "0.251"}, // 1.4 × 0.25 = 0.35, not 0.351
      {0.43071, 2, 1.4, "0.603", "0.431"}, // 1.4 × 0.43 = 0.602
      {0.25, 2, 1.4, "0.35", "0.25"},     // already the product
      {0.2502, 2, 1.2, "0.30", "0.25"},   // 1.2 × 0.25 = 0.30 at the product's decimals
      {0.125, 2, 2.0, "0.25", "0.125"},   // 2 × 0.13 = 0.26
      {0.25, 2, 1.4, "0.40", "0.25"},     // no decimals of this factor make 0.40: as ftoa writes it
  };
  for (const auto& c : cases)
    EXPECT_EQ(ftoaFactor(c.value, c.decimals, c.other, c.product), c.text) << c.other << " x " << c.value;
}

class FtoaCommaLocaleTest : public DecimalCommaLocaleTest {};

TEST_F(FtoaCommaLocaleTest, WritesADecimalPoint) { EXPECT_EQ(ftoa(1234.5, 1), "1234.5"); }

} // namespace
