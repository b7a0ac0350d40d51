// NumberTextTest.cpp - locale-independent number parsing and formatting.
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

TEST(NumberText, strict_parsing_takes_whole_numbers_only) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"0.5", true, 0.5},   {" -1.25 ", true, -1.25}, {"+3", true, 3.0}, {"1e3", true, 1000.0},
      {"", false, 0},       {"1,5", false, 0},        {"1.5x", false, 0}, {"abc", false, 0},
      {"++1", false, 0},    {"1e999", false, 0},
  };
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(ParseDouble(c.text, v), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -99) << c.text;
  }
  int i = 0;
  EXPECT_TRUE(ParseInt(" 42", i));
  EXPECT_EQ(i, 42);
  EXPECT_FALSE(ParseInt("4.2", i));
  EXPECT_FALSE(ParseInt("99999999999", i)); // beyond int
  long long ll = 0;
  EXPECT_TRUE(ParseInt64("99999999999", ll));
  EXPECT_EQ(ll, 99999999999LL);
}

TEST(NumberText, lenient_parsing_reads_like_atof_and_atoi) {
  EXPECT_DOUBLE_EQ(AtofC("12.5mm"), 12.5);
  EXPECT_DOUBLE_EQ(AtofC("  -0.75"), -0.75);
  EXPECT_DOUBLE_EQ(AtofC("外墙"), 0.0);
  EXPECT_DOUBLE_EQ(AtofC("2e"), 2.0);
  EXPECT_DOUBLE_EQ(AtofC(".5"), 0.5);
  EXPECT_EQ(AtoiC(" -3层"), -3);
  EXPECT_EQ(AtoiC("7.9"), 7);
  EXPECT_EQ(AtoiC("x"), 0);
  EXPECT_EQ(AtoiC("99999999999"), std::numeric_limits<int>::max());
}

TEST(NumberText, formatting_ignores_the_machine_locale) {
  // A locale with a decimal comma, where the machine has one; the result must not change.
  const ScopedLocale locale(LC_NUMERIC, "de_DE.UTF-8");
  const bool comma = locale.Ok();
  EXPECT_EQ(FormatFixed(0.126, 2), "0.13");
  EXPECT_EQ(FormatFixed(0.125, 2), "0.12"); // exactly representable: printf rounds half to even
  EXPECT_EQ(StrFormat("%s:<%f>", std::string("K"), 0.5), "K:<0.500000>");
  double v = 0;
  EXPECT_TRUE(ParseDouble("0.5", v));
  EXPECT_DOUBLE_EQ(v, 0.5);
  // Without such a locale on the machine the checks above ran in the C locale only.
  RecordProperty("decimal_comma_locale", comma ? "yes" : "no");
}

TEST(NumberText, fixed_and_general_forms) {
  EXPECT_EQ(FormatFixed(1.005, 0), "1");
  EXPECT_EQ(FormatFixed(-0.001, 2), "0.00"); // a rounded zero carries no sign
  EXPECT_EQ(FormatFixed(-0.5, 2), "-0.50");
  EXPECT_EQ(FormatGeneral(0.1 + 0.2), "0.3");
  EXPECT_EQ(FormatGeneral(1234567.0), "1.23457e+06");
}

TEST(StrFormat, formats_system_texts_as_they_stand) {
  EXPECT_EQ(StrFormat("%d层", 3), "3层");
  EXPECT_EQ(StrFormat("%s*%d*%.2f", std::string("加气混凝土"), 200, 0.19), "加气混凝土*200*0.19");
  EXPECT_EQ(StrFormat("QREncode%d.bmp", 1), "QREncode1.bmp");
  const std::string longText(1000, 'x'); // beyond the stack buffer
  EXPECT_EQ(StrFormat("[%s]", longText), "[" + longText + "]");
  EXPECT_EQ(StrFormat("100%%"), "100%");
}

} // namespace
