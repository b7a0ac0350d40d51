// CHeatInsulationResTest.cpp - the insulation results table and its recording switch.
#include "CHeatInsulationRes.h"

#include <gtest/gtest.h>

namespace {

struct RecordingOn {
  RecordingOn() { CHeatInsulationRes::m_bOn = true; }
  ~RecordingOn() { CHeatInsulationRes::m_bOn = false; }
};

TEST(InsulationResults, recording_off_changes_nothing) {
  CHeatInsulationRes t;
  double v = 34.5;
  int n = 7;
  t.AppendValue("t_e_max", v);
  t.AppendValue("n", n);
  EXPECT_EQ(t.Length(), 0);
  EXPECT_EQ(v, 34.5);
  EXPECT_EQ(n, 7);
}

TEST(InsulationResults, a_held_value_replaces_the_calculated_one) {
  RecordingOn on;
  CHeatInsulationRes t;
  double v = 34.5;
  t.AppendValue("t_e_max", v);
  double w = 40.0;
  t.AppendValue("t_e_max", w);
  EXPECT_EQ(w, 34.5);
  EXPECT_EQ(t.Length(), 1);
  EXPECT_EQ(t.GetValue(std::string("t_e_max")), 34.5);
}

TEST(InsulationResults, integer_form_rounds_half_away_from_zero) {
  RecordingOn on;
  struct Case {
    double held;
    int expected;
  };
  for (const Case& c : {Case{2.5, 3}, Case{-2.5, -3}, Case{2.4999, 2}, Case{-2.4999, -2}}) {
    CHeatInsulationRes t;
    t.SetValue("k", c.held);
    int n = 0;
    t.AppendValue("k", n);
    EXPECT_EQ(n, c.expected) << c.held;
  }
}

TEST(InsulationResults, keys_are_in_byte_order_and_positions_past_the_end_are_empty) {
  CHeatInsulationRes t;
  t.SetValue("I_avg", 1);
  t.SetValue("At_e", 2);
  t.SetValue("I_max", 3);
  ASSERT_EQ(t.Length(), 3);
  EXPECT_STREQ(t.GetKey(0), "At_e");
  EXPECT_STREQ(t.GetKey(1), "I_avg");
  EXPECT_STREQ(t.GetKey(2), "I_max");
  EXPECT_EQ(t.GetKey(3), nullptr);
  EXPECT_EQ(t.GetKey(-1), nullptr);
  EXPECT_EQ(t.GetValue(3), 0.0);
  double out = 9;
  EXPECT_FALSE(t.HasKey("x", out));
  EXPECT_EQ(out, 9);
  EXPECT_EQ(t.GetValue(std::string("x")), 0.0); // inserted
  EXPECT_EQ(t.Length(), 4);
  EXPECT_TRUE(t.HasKey("x", out));
  EXPECT_EQ(out, 0.0);
}

TEST(InsulationResults, dump_appends_one_line_per_entry) {
  CHeatInsulationRes t;
  t.SetValue("B", 0.5);
  t.SetValue("A", 1);
  std::string text = "head";
  t.Dump(text);
  EXPECT_EQ(text, "head\nA\t:1\nB\t:0.5");
}

TEST(InsulationResults, copies_are_independent) {
  CHeatInsulationRes a;
  a.SetValue("A", 1);
  CHeatInsulationRes b(a), c;
  c = a;
  b.SetValue("A", 2);
  c.Reset();
  EXPECT_EQ(a.GetValue(0), 1.0);
  EXPECT_EQ(b.GetValue(0), 2.0);
  EXPECT_EQ(c.Length(), 0);
  EXPECT_FALSE(CHeatInsulationRes::m_bOn);
}

} // namespace
