// DValidateValueTest.cpp - number texts, interval ranges and the data exchange of a checked double.
#include "CEditExchange.h"
#include "DValidateValue.h"

#include "support/DecimalCommaLocale.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(DValidateValue, is_number_takes_one_whole_number) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {" \t12.5  ", true, 12.5}, {"1e3", true, 1000}, {"0", true, 0},     {"-7", true, -7},
      {"+3.25", true, 3.25},     {"0.000", true, 0},  {"", false, 0},     {"   ", false, 0},
      {"12abc", false, 12},      {".0", false, 0},    {"-0", false, 0},   {"abc", false, 0},
      {"1 2", false, 1},         {"1.5\n", false, 1.5}, // only blanks and tabs may follow
  };
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(DValidateValue::IsNumber(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
  }
}

TEST(DValidateValue, ranges_in_interval_notation) {
  struct Case {
    const char* range;
    double value;
    bool allowed;
    const char* message;
  };
  const Case cases[] = {
      {"Width (0, 100]", 100, true, ""},
      {"Width (0, 100]", 50, true, ""},
      {"Width (0, 100]", 0, false, "Width is out of range. The valid value range is (0, 100]."},
      {"Width (0, 100]", 100.0001, false, "Width is out of range. The valid value range is (0, 100]."},
      {"[0, 100)", 100, false, "Value is out of range. The valid value range is [0, 100)."},
      {"[0, inf)", 0, true, ""},
      {"[0, INF)", 1e300, true, ""},
      {"[0, inf)", -0.5, false, "Value is out of range. The value should be greater than or equal to 0"},
      {"(0, ~)", -1, false, "Value is out of range. The value should be greater than 0"},
      {"(0, ~)", 0, false, "Value is out of range. The value should be greater than 0"},
      {"(-~, 5]", 6, false, "Value is out of range. The value should be less than or equal to 5"},
      {"(-~, 5]", 5, true, ""},
      {"( -Inf , 2.5e1 )", 25, false, "Value is out of range. The value should be less than 2.5e1"},
      {"(-inf, inf)", -1e300, true, ""},
      {"K值[ 0.1 ,  6.0 ]", 7, false, "K值is out of range. The valid value range is [ 0.1 ,  6.0 ]."},
      // The last bracket and the last comma count: a name may hold brackets of its own.
      {"Depth (mm) [10, 20]", 9, false, "Depth (mm) is out of range. The valid value range is [10, 20]."},
      {"0 to 100", 1000, true, ""},
      {"(0 100)", -5, true, ""},   // no comma
      {"(0, 100", -5, true, ""},   // no closing bracket
      {"100], (0", -5, true, ""},  // brackets in the wrong order
  };
  for (const Case& c : cases) {
    std::string message = "stale";
    EXPECT_EQ(DValidateValue::Validate(c.value, c.range, message), c.allowed) << c.range << " " << c.value;
    EXPECT_EQ(message, c.message) << c.range << " " << c.value;
  }
}

TEST(DValidateValue, a_value_out_of_range_is_shown_only_when_asked) {
  MessageBoxRecorder boxes;
  EXPECT_FALSE(DValidateValue::Validate(-1, "(0, 1]", false));
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_TRUE(DValidateValue::Validate(1, "(0, 1]", true));
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_FALSE(DValidateValue::Validate(-1, "(0, 1]", true));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Value is out of range. The valid value range is (0, 1].");
  EXPECT_EQ(boxes.Calls()[0].type & MB_TYPEMASK, MB_OK);
}

// A dialog of edit controls by id.
class FakeExchange : public CEditExchange {
public:
  bool saving = true;
  bool usable = true;
  std::map<int, std::string> texts;
  int failedAt = 0;

  bool IsSaving() const override { return saving; }
  std::string GetControlText(int id) const override { return texts.at(id); }
  void SetControlText(int id, const std::string& text) override { texts[id] = text; }
  bool IsControlUsable(int) const override { return usable; }
  void Fail(int id) override { failedAt = id; }
};

TEST(DDV_RangeDouble, saving_takes_a_number_in_range) {
  MessageBoxRecorder boxes;
  FakeExchange dx;
  dx.texts[1001] = " 42.5 ";
  double value = 0;
  EXPECT_TRUE(DDV_RangeDouble(dx, 1001, value, "Height (0, 100]"));
  EXPECT_EQ(value, 42.5);
  EXPECT_TRUE(DDV_RangeDouble(dx, 1001, value, nullptr));
  EXPECT_EQ(dx.failedAt, 0);
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST(DDV_RangeDouble, saving_refuses_a_text_that_is_no_number) {
  MessageBoxRecorder boxes;
  FakeExchange dx;
  dx.texts[1001] = "12abc";
  double value = 7;
  EXPECT_FALSE(DDV_RangeDouble(dx, 1001, value, "(0, 100]"));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(dx.failedAt, 1001);
  ASSERT_EQ(boxes.Calls().size(), 1u); // the prompt only, no range message after it
  EXPECT_EQ(boxes.Calls()[0].helpId, kPromptEnterNumberId);

  // Only the first 31 characters are read: a number followed by junk past them passes.
  dx.texts[1001] = std::string(31, '1') + "x";
  dx.failedAt = 0;
  EXPECT_TRUE(DDV_RangeDouble(dx, 1001, value, nullptr));
  EXPECT_EQ(value, 1111111111111111111111111111111.0);
}

TEST(DDV_RangeDouble, saving_refuses_a_value_out_of_range_with_the_message) {
  MessageBoxRecorder boxes;
  FakeExchange dx;
  dx.texts[1002] = "0";
  double value = 1;
  EXPECT_FALSE(DDV_RangeDouble(dx, 1002, value, "Width (0, 100]"));
  EXPECT_EQ(dx.failedAt, 1002);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Width is out of range. The valid value range is (0, 100].");
  EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
}

TEST(DDV_RangeDouble, a_hidden_or_disabled_control_is_never_refused) {
  MessageBoxRecorder boxes;
  FakeExchange dx;
  dx.usable = false;
  dx.texts[1003] = "12abc";
  double value = 0;
  EXPECT_TRUE(DDV_RangeDouble(dx, 1003, value, "(0, 10)"));
  EXPECT_EQ(value, 12); // the number read is kept, out of range or not
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(dx.failedAt, 0);
}

TEST(DDV_RangeDouble, loading_writes_fifteen_digits_and_reports_nothing) {
  MessageBoxRecorder boxes;
  FakeExchange dx;
  dx.saving = false;
  double value = 0.1 + 0.2;
  EXPECT_TRUE(DDV_RangeDouble(dx, 1004, value, "(1, 2)"));
  EXPECT_EQ(dx.texts[1004], "0.3");
  value = 1e-20;
  EXPECT_TRUE(DDV_RangeDouble(dx, 1004, value, nullptr));
  EXPECT_EQ(dx.texts[1004], "1e-20");
  value = 123456789012.25;
  DDV_RangeDouble(dx, 1004, value, nullptr);
  EXPECT_EQ(dx.texts[1004], "123456789012.25");
  EXPECT_TRUE(boxes.Calls().empty());
}

class DValidateValueUnderDecimalComma : public DecimalCommaLocaleTest {};

TEST_F(DValidateValueUnderDecimalComma, numbers_and_ranges_keep_the_decimal_point) {
  double v = -1;
  EXPECT_TRUE(DValidateValue::IsNumber(" 0.5 ", v));
  EXPECT_EQ(v, 0.5) << "not 0 (stopped at '.') nor 5";
  EXPECT_FALSE(DValidateValue::IsNumber("0,5", v));
  std::string message;
  EXPECT_TRUE(DValidateValue::Validate(0.3, "Ratio (0.25, 0.75]", message)) << message;
  EXPECT_FALSE(DValidateValue::Validate(0.2, "Ratio (0.25, 0.75]", message));

  MessageBoxRecorder boxes;
  FakeExchange dx;
  dx.saving = false;
  double value = 0.5;
  EXPECT_TRUE(DDV_RangeDouble(dx, 1005, value, nullptr));
  EXPECT_EQ(dx.texts[1005], "0.5");
  dx.saving = true;
  dx.texts[1005] = "0.75";
  EXPECT_TRUE(DDV_RangeDouble(dx, 1005, value, "(0.25, 1]"));
  EXPECT_EQ(value, 0.75);
  EXPECT_TRUE(boxes.Calls().empty());
}

} // namespace

