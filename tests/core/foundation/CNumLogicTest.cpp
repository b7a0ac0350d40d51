// CNumLogicTest.cpp - the numeric edit logic driven through a small fake edit control.
#include "foundation/CNumLogic.h"
#include "foundation/CSNumLogic.h"

#include "support/DecimalCommaLocale.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

constexpr unsigned kBackspace = 0x08;

// An edit control reduced to its text, a caret at the end and a whole-text selection.
template <class Logic> class FakeEdit : public Logic {
public:
  explicit FakeEdit(int precision, std::string initial = {}) : Logic(precision), text(std::move(initial)) {}

  void Type(const std::string& keys) {
    for (char c : keys)
      this->OnChar(static_cast<unsigned char>(c), 1, 0);
  }

  std::string text;
  bool allSelected = false;
  int peeks = 0;
  int keysSeen = 0;

  using Logic::CalcStrPre;
  using Logic::ConstructFormat;

protected:
  void OnBaseChar(unsigned nChar, unsigned, unsigned) override {
    ++keysSeen;
    if (nChar == kBackspace) {
      if (allSelected)
        text.clear();
      else if (!text.empty())
        text.pop_back();
    } else {
      if (allSelected)
        text.clear();
      text += static_cast<char>(nChar);
    }
    allSelected = false;
  }
  void GetWindowText(std::string& out) const override { out = text; }
  void SetWindowText(const std::string& t) override {
    text = t;
    allSelected = false;
  }
  void SetSel(long first, long last) override { allSelected = first == 0 && last == -1; }
  void PeekMessage() override { ++peeks; }
};

template <class Logic> class NumLogic : public ::testing::Test {};
using Logics = ::testing::Types<CNumLogic, CSNumLogic>;
TYPED_TEST_SUITE(NumLogic, Logics);

TYPED_TEST(NumLogic, a_fresh_logic_allows_every_finite_float_with_step_one) {
  const TypeParam logic(2);
  float lo = 0, hi = 0;
  logic.GetRange(lo, hi);
  EXPECT_EQ(lo, -FLT_MAX);
  EXPECT_EQ(hi, FLT_MAX);
  EXPECT_EQ(logic.GetDelta(), 1.0f);
  EXPECT_EQ(logic.Verbose(), 0);
  EXPECT_EQ(logic.GetPrecision(), 2);
  // The base hooks do nothing: no text, so the value is the minimum.
  EXPECT_EQ(logic.GetValue(), -FLT_MAX);
}

TYPED_TEST(NumLogic, validation_codes) {
  TypeParam logic(2);
  struct Case {
    const char* text;
    int code;
  };
  const Case unbounded[] = {
      {"-", 3}, {"+", 3}, {"", 2}, {"   ", 2}, {".", 2}, {"1.2.3", 2}, {"12x", 2}, {"1e", 2}, {"- 1", 2},
      {"+-1", 2}, {" 12.5 ", 0}, {"-3", 0}, {"1.", 0}, {".5", 0}, {"1e5", 0}, {"--", 2},
      {"1e39", 1}, // beyond the largest float
  };
  for (const Case& c : unbounded)
    EXPECT_EQ(logic.IsValid(c.text), c.code) << '"' << c.text << '"';
  logic.SetRange(0, 100);
  const Case bounded[] = {{"100", 0}, {"0", 0}, {"100.01", 1}, {"-1", 1}, {"-", 3}, {"50", 0}};
  for (const Case& c : bounded)
    EXPECT_EQ(logic.IsValid(c.text), c.code) << '"' << c.text << '"';
}

TYPED_TEST(NumLogic, values_are_written_with_the_decimals_they_need_up_to_the_precision) {
  struct Case {
    int precision;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {2, 0.1f, "0.1"},   {2, 1234.5678f, "1234.57"}, {2, 100.0f, "100"},  {2, 1.5e-7f, "0.00"},
      {4, 3.14159f, "3.1416"}, {0, 2.75f, "3"},      {6, -0.125f, "-0.125"}, {2, 1e7f, "10000000"},
  };
  for (const Case& c : cases) {
    FakeEdit<TypeParam> edit(c.precision);
    EXPECT_EQ(edit.SetValue(c.value), 1);
    EXPECT_EQ(edit.text, c.text) << c.value;
  }
  FakeEdit<TypeParam> edit(2);
  std::string format;
  EXPECT_EQ(edit.ConstructFormat(format, 0.25f), "%.2f");
  EXPECT_EQ(&edit.ConstructFormat(format, 5.0f), &format);
  EXPECT_EQ(format, "%.0f");
  EXPECT_EQ(edit.CalcStrPre("12."), 0);
  EXPECT_EQ(edit.CalcStrPre("1.5E-07"), 5);
  EXPECT_EQ(edit.CalcStrPre(""), 0);
}

TYPED_TEST(NumLogic, set_value_refuses_values_out_of_range) {
  FakeEdit<TypeParam> edit(2, "42");
  edit.SetRange(0, 100);
  EXPECT_EQ(edit.SetValue(101), 0);
  EXPECT_EQ(edit.SetValue(-0.5f), 0);
  EXPECT_EQ(edit.text, "42");
  EXPECT_EQ(edit.SetValue(100), 1);
  EXPECT_EQ(edit.text, "100");
}

TYPED_TEST(NumLogic, keystrokes_that_spoil_the_number_are_undone) {
  struct Case {
    const char* what;
    float maximum;
    const char* initial;
    const char* keys;
    const char* text;
    bool selected;
    int undone; // keystrokes undone (queued characters dropped each time)
  };
  const Case cases[] = {
      {"backspace to empty brings the number back, selected", FLT_MAX, "5", "\b", "5", true, 1},
      {"a digit then replaces the selection", FLT_MAX, "5", "\b7", "7", false, 1},
      {"a second decimal point", FLT_MAX, "1.5", ".", "1.5", true, 1},
      {"a sign alone stays, a digit makes it negative", FLT_MAX, "", "-3", "-3", false, 0},
      {"decimals beyond the precision may be typed", FLT_MAX, "", "0.12345", "0.12345", false, 0},
      {"a blank changes nothing", FLT_MAX, "12", " ", "12", false, 0},
      {"a digit past the maximum", 100, "99", "9", "99", true, 1},
      // "2e" is no number: undone and selected, so the 3 then replaces the 2.
      {"an exponent being typed is no number yet", FLT_MAX, "2", "e3", "3", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeEdit<TypeParam> edit(2, c.initial);
    edit.SetRange(-FLT_MAX, c.maximum);
    edit.Type(c.keys);
    EXPECT_EQ(edit.text, c.text);
    EXPECT_EQ(edit.allSelected, c.selected);
    EXPECT_EQ(edit.peeks, c.undone);
  }
  FakeEdit<TypeParam> blank(2, "12");
  blank.Type("  ");
  EXPECT_EQ(blank.keysSeen, 0); // the control never sees a blank
}

TYPED_TEST(NumLogic, a_letter_in_an_empty_field_leaves_it_empty) {
  // Not the lower end of the range (-FLT_MAX, or -2.5 here), which nobody typed.
  FakeEdit<TypeParam> edit(2);
  edit.Type("x");
  EXPECT_EQ(edit.text, "");
  EXPECT_TRUE(edit.allSelected);
  FakeEdit<TypeParam> ranged(1);
  ranged.SetRange(-2.5f, 10);
  ranged.Type("x");
  EXPECT_EQ(ranged.text, "");
  ranged.Type("3x");
  EXPECT_EQ(ranged.text, "3") << "a number typed before the letter is kept";
}

TYPED_TEST(NumLogic, verbose_reports_bad_texts_in_a_stop_box) {
  MessageBoxRecorder boxes;
  FakeEdit<TypeParam> edit(2, "5");
  edit.Verbose(1);
  edit.SetRange(0, 10);
  edit.Type("a");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Characters must be a number.\n");
  EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONSTOP);
  boxes.Clear();
  edit.Type("1"); // the selected 5 becomes 1: fine
  edit.Type("1"); // 11: out of range
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Given value is out of range.\n");
  EXPECT_EQ(edit.text, "1");
  // A text that was already bad is reported when read, and again after the key.
  boxes.Clear();
  FakeEdit<TypeParam> bad(2, "abc");
  bad.Verbose(1);
  bad.SetRange(0, 10);
  bad.Type("d");
  EXPECT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(bad.text, "0");
  // Silent without the flag.
  boxes.Clear();
  bad.Verbose(0);
  bad.Type("z");
  EXPECT_TRUE(boxes.Calls().empty());
}

TYPED_TEST(NumLogic, precision_keeps_its_low_eight_bits) {
  TypeParam logic(2);
  logic.SetPrecision(258);
  EXPECT_EQ(logic.GetPrecision(), 2);
  logic.SetPrecision(-1);
  EXPECT_EQ(logic.GetPrecision(), 255);
  EXPECT_EQ(TypeParam(0x1FF).GetPrecision(), 255);
}

TYPED_TEST(NumLogic, stepping_clamps_to_the_range) {
  struct Case {
    const char* initial;
    float delta, lo, hi;
    int count;
    const char* text;
  };
  const Case cases[] = {
      {"1.5", 0.5f, -FLT_MAX, FLT_MAX, 3, "3"},
      {"99", 5, 0, 100, 1, "100"},
      {"2", 5, 0, 100, -1, "0"},
      {"oops", 1, 10, 20, 2, "12"}, // an invalid text starts from the minimum
      {"0.1", 0.2f, -1, 1, -1, "-0.1"},
  };
  for (const Case& c : cases) {
    FakeEdit<TypeParam> edit(2, c.initial);
    edit.SetDelta(c.delta);
    edit.SetRange(c.lo, c.hi);
    edit.ChangeAmount(c.count);
    EXPECT_EQ(edit.text, c.text) << c.initial << " + " << c.count << " x " << c.delta;
  }
}

TYPED_TEST(NumLogic, copies_carry_all_settings) {
  TypeParam a(3);
  a.SetRange(-1, 1);
  a.SetDelta(0.25f);
  a.Verbose(1);
  TypeParam b(a);
  TypeParam c(0);
  c = a;
  for (const TypeParam* logic : {&b, &c}) {
    float lo = 0, hi = 0;
    logic->GetRange(lo, hi);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 1);
    EXPECT_EQ(logic->GetDelta(), 0.25f);
    EXPECT_EQ(logic->Verbose(), 1);
    EXPECT_EQ(logic->GetPrecision(), 3);
  }
}

class NumLogicUnderDecimalComma : public DecimalCommaLocaleTest {};

TEST_F(NumLogicUnderDecimalComma, the_field_reads_and_writes_the_decimal_point) {
  FakeEdit<CNumLogic> edit(2);
  edit.SetRange(0, 10);
  edit.text = "0.5";
  EXPECT_EQ(edit.IsValid(), CNumLogic::NUM_VALID);
  EXPECT_EQ(edit.GetValue(), 0.5f) << "not 0 (stopped at '.') nor 5";
  EXPECT_EQ(edit.SetValue(2.25f), 1);
  EXPECT_EQ(edit.text, "2.25");
  edit.text = "";
  edit.Type("1.75");
  EXPECT_EQ(edit.text, "1.75") << "typing the decimal point is no fault";
  EXPECT_EQ(edit.GetValue(), 1.75f);
}

} // namespace

