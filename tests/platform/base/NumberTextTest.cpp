// NumberTextTest.cpp - locale-independent number parsing and formatting.
#include "base/NumberText.h"
#include "base/FileIO.h"
#include "base/IniFile.h"
#include "base/StrFormat.h"
#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

TEST(NumberText, strict_parsing_takes_whole_numbers_only) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"0.5", true, 0.5},   {" -1.25 ", true, -1.25}, {"+3", true, 3.0}, {"1e3", true, 1000.0},
      {"", false, 0},       {"1,5", false, 0},        {"1.5x", false, 0}, {"abc", false, 0},
      {"++1", false, 0},    {"+-1", false, 0},        {"1e999", false, 0},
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

// The readers of numbers a user can edit: every hostile text refused with the word their messages
// print, the int's output untouched.
TEST(NumberText, refusals_of_finite_and_whole_numbers_give_the_reason) {
  struct Case {
    const char* text;
    const char* realReason; // nullptr: read
    const char* intReason;
  } cases[] = {
      {"1.5abc", "数值后有多余字符", "数值后有多余字符"},
      {"abc", "不是数值", "不是数值"},
      {"", "不是数值", "不是数值"},
      {"  ", "不是数值", "不是数值"},
      {"-", "不是数值", "不是数值"},
      {"+-1", "不是数值", "不是数值"},
      {"1,5", "数值后有多余字符", "数值后有多余字符"},
      {"nan", "不是有限数值", "不是有限数值"},
      {"-inf", "不是有限数值", "不是有限数值"},
      {"1e400", "不是有限数值", "不是有限数值"},
      {"1.5", nullptr, "不是整数"},
      {" -2 ", nullptr, nullptr},
      {"+7", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const char* why = FiniteNumberRefusal(c.text);
    EXPECT_EQ(why == nullptr, c.realReason == nullptr) << c.text;
    EXPECT_EQ(ParseFiniteDouble(c.text).has_value(), c.realReason == nullptr) << c.text;
    if (why && c.realReason) {
      EXPECT_STREQ(why, c.realReason) << c.text;
    } else if (!c.realReason) {
      EXPECT_EQ(*ParseFiniteDouble(c.text), std::strtod(c.text, nullptr)) << c.text;
    }
    int i = -99;
    std::string reason = "old";
    EXPECT_EQ(ParseWholeInt(c.text, i, &reason), c.intReason == nullptr) << c.text;
    if (c.intReason) {
      EXPECT_EQ(reason, c.intReason) << c.text;
      EXPECT_EQ(i, -99) << c.text;
    } else {
      EXPECT_EQ(i, std::atoi(c.text)) << c.text;
    }
  }
}

// A typed field's number: the hostile texts a user types refused with a line naming the field and
// the text as typed; a number read whole and the refusal left as it was.
TEST(NumberText, a_typed_field_is_read_whole_or_refused_naming_field_and_text) {
  struct Case {
    const char* text;
    const char* real; // the refusal of ReadFieldNumber; nullptr: read
    const char* whole; // ReadFieldInt's
  } cases[] = {
      {"abc", "周边屋顶宽“abc”不是数值", "周边屋顶宽“abc”不是数值"},
      {"1,5", "周边屋顶宽“1,5”数值后有多余字符", "周边屋顶宽“1,5”数值后有多余字符"},
      {"", "周边屋顶宽“”不是数值", "周边屋顶宽“”不是数值"},
      {"nan", "周边屋顶宽“nan”不是有限数值", "周边屋顶宽“nan”不是有限数值"},
      {"1e400", "周边屋顶宽“1e400”不是有限数值", "周边屋顶宽“1e400”不是有限数值"},
      {"30度", "周边屋顶宽“30度”数值后有多余字符", "周边屋顶宽“30度”数值后有多余字符"},
      {"2.5", nullptr, "周边屋顶宽“2.5”不是整数"},
      {" -300 ", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    std::string refusal = "kept";
    const std::optional<double> v = ReadFieldNumber("周边屋顶宽", c.text, &refusal);
    EXPECT_EQ(v.has_value(), c.real == nullptr) << c.text;
    EXPECT_EQ(refusal, c.real ? c.real : "kept") << c.text;
    if (v)
      EXPECT_EQ(*v, std::strtod(c.text, nullptr)) << c.text;
    refusal = "kept";
    const std::optional<int> n = ReadFieldInt("周边屋顶宽", c.text, &refusal);
    EXPECT_EQ(n.has_value(), c.whole == nullptr) << c.text;
    EXPECT_EQ(refusal, c.whole ? c.whole : "kept") << c.text;
    if (n)
      EXPECT_EQ(*n, std::atoi(c.text)) << c.text;
  }
  EXPECT_FALSE(ReadFieldNumber("x", "abc")); // no refusal line asked for
  // A grid column's two-line header names the field on one line.
  std::string refusal;
  EXPECT_FALSE(ReadFieldNumber("气密性\n 等级", "x", &refusal));
  EXPECT_EQ(refusal, "气密性等级“x”不是数值");
  // A form's fields read in turn: the refused ones NaN, named in order.
  FieldNumberReader form;
  EXPECT_EQ(form.Number("室内计算温度(℃)", "18"), 18.0);
  EXPECT_FALSE(form.Refused());
  EXPECT_EQ(form.Joined(), "");
  EXPECT_TRUE(std::isnan(form.Number("室外计算温度(℃)", "-9度")));
  EXPECT_TRUE(std::isnan(form.Number("室内相对湿度(%)", "")));
  EXPECT_TRUE(form.Refused());
  EXPECT_EQ(form.Joined(), "室外计算温度(℃)“-9度”数值后有多余字符；室内相对湿度(%)“”不是数值");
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

// One text read by a Scan helper and by the C library's conversion of the same type.
template <class T>
void ExpectReadsLikeTheCLibrary(const char* t, NumberPrefix<T> (*scan)(std::string_view),
                                T (*strto)(const char*, char**)) {
  char* end = nullptr;
  errno = 0;
  const T c = strto(t, &end);
  const bool range = errno == ERANGE;
  const NumberPrefix<T> s = scan(t);
  EXPECT_EQ(s.length, static_cast<size_t>(end - t)) << '"' << t << '"';
  EXPECT_EQ(s.outOfRange, range) << '"' << t << '"';
  if (std::isnan(c)) {
    EXPECT_TRUE(std::isnan(s.value)) << '"' << t << '"';
  } else {
    EXPECT_EQ(s.value, c) << '"' << t << '"';
  }
}

TEST(NumberText, prefix_scan_reads_what_the_c_library_reads_in_the_c_locale) {
  // The oracle is the C library itself: the tests run in the C locale, where strtod and strtof read
  // exactly what ScanDouble and ScanFloat must read under any locale.
  const char* texts[] = {"0.5",   " \t-1.25e3x", "+.5",    "5.",      "1,5",    "0x1p3",  "-inf",    "nan",
                         "abc",   "",             "-",      ".",       "1e",     "1e+",    "2e-3mm",  "1e999",
                         "-1e999", "1e-400",      "3.4e38", "3.5e38",  "1e-50",  "\n7",    "  ",      "0.000"};
  for (const char* t : texts) {
    ExpectReadsLikeTheCLibrary<double>(t, ScanDouble, std::strtod);
    ExpectReadsLikeTheCLibrary<float>(t, ScanFloat, std::strtof);
  }
  // The view's end is the text's end, even when more bytes follow in memory.
  const std::string_view part = std::string_view("12345").substr(0, 2);
  EXPECT_EQ(ScanDouble(part).value, 12.0);
  EXPECT_EQ(ScanDouble(part).length, 2u);
}

// Numbers are written with '.' in every file and dialog of the system; a machine whose locale
// writes a decimal comma must still read and write them so.
class NumberTextUnderDecimalComma : public DecimalCommaLocaleTest {};

TEST_F(NumberTextUnderDecimalComma, reading_and_formatting_keep_the_decimal_point) {
  EXPECT_EQ(FormatFixed(0.126, 2), "0.13");
  EXPECT_EQ(FormatFixed(0.125, 2), "0.12"); // exactly representable: printf rounds half to even
  EXPECT_EQ(FormatGeneral(0.5), "0.5");
  EXPECT_EQ(StrFormat("%s:<%f>", std::string("K"), 0.5), "K:<0.500000>");
  double v = 0;
  EXPECT_TRUE(ParseDouble("0.5", v));
  EXPECT_EQ(v, 0.5);
  EXPECT_FALSE(ParseDouble("0,5", v)) << "the comma is no decimal separator in our files";
  EXPECT_EQ(AtofC("0.5"), 0.5);
  EXPECT_EQ(ScanDouble("0.5").value, 0.5);
  EXPECT_EQ(ScanDouble("0.5").length, 3u);
  EXPECT_EQ(ScanFloat("0.5").value, 0.5f);
  EXPECT_EQ(ScanDouble("0,5").length, 1u);
}

TEST_F(NumberTextUnderDecimalComma, a_settings_file_number_reads_as_written) {
  const std::string path = MakeTempFile("vesk-locale", ".ini");
  ASSERT_TRUE(WriteFileAtomic(path, "[Calc]\nRatio=0.5\nHeight = 2.75 m\n"));
  IniFile ini;
  ASSERT_TRUE(ini.Load(path)) << ini.Error();
  EXPECT_EQ(ini.GetDouble("Calc", "Ratio"), 0.5) << "not 0 (stopped at '.') nor 5";
  EXPECT_EQ(ini.GetDouble("Calc", "Height"), 2.75);
  ASSERT_TRUE(ini.Set("Calc", "Ratio", FormatGeneral(0.25)));
  ASSERT_TRUE(ini.Save(path)) << ini.Error();
  IniFile again;
  ASSERT_TRUE(again.Load(path)) << again.Error();
  EXPECT_EQ(again.GetString("Calc", "Ratio"), "0.25");
  EXPECT_EQ(again.GetDouble("Calc", "Ratio"), 0.25);
  std::remove(path.c_str());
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

// A field the format allows blank: blanks only read as the given value, anything else exactly as the
// strict reader reads it (refused with the same line).
TEST(NumberText, blank_fields_read_as_given_and_everything_else_as_the_strict_reader) {
  for (const char* blank : {"", " ", "\t", " \r\n"}) {
    EXPECT_EQ(ReadFieldNumberOrBlank("密度", blank, 7.5), 7.5) << "[" << blank << "]";
    EXPECT_EQ(ReadFieldIntOrBlank("颜色", blank, -1), -1) << "[" << blank << "]";
  }
  for (const char* text : {"abc", "1,5", "nan", "1e400", "2.5e2x", " 12 ", "+3", "1.5", "3e9"}) {
    SCOPED_TRACE(text);
    std::string strict, blankable;
    const std::optional<double> a = ReadFieldNumber("密度", text, &strict);
    const std::optional<double> b = ReadFieldNumberOrBlank("密度", text, 7.5, &blankable);
    EXPECT_EQ(a, b);
    EXPECT_EQ(strict, blankable);
    strict.clear();
    blankable.clear();
    EXPECT_EQ(ReadFieldInt("颜色", text, &strict), ReadFieldIntOrBlank("颜色", text, -1, &blankable));
    EXPECT_EQ(strict, blankable);
  }
  std::string why;
  EXPECT_FALSE(ReadFieldNumberOrBlank("导热系数", "1,5", 0.0, &why));
  EXPECT_EQ(why, "导热系数“1,5”数值后有多余字符");
}
