// CPrDateTest.cpp - month-and-day dates of the schedule year and their digit texts.
#include "simulation/CPrDate.h"

#include <gtest/gtest.h>

namespace {

TEST(CPrDate, month_lengths_follow_the_365_day_year) {
  const int expected[] = {30, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 30}; // months 0 to 13
  for (int m = 0; m <= 13; ++m)
    EXPECT_EQ(CPrDate::getMaxDay(m), expected[m]) << m;
  EXPECT_EQ(CPrDate::getMaxDay(-5), 30);
}

TEST(CPrDate, made_empty_it_is_31_december_and_from_a_pair_it_starts_on_1_january) {
  CPrDate d;
  EXPECT_EQ(d.getMonth(), 12);
  EXPECT_EQ(d.getDay(), 31);
  CPrDate fine(2, 28), bad(2, 30);
  EXPECT_EQ(fine.GetDigitStr('-'), "2-28");
  EXPECT_EQ(bad.GetDigitStr('-'), "1-1");
  EXPECT_FALSE(fine.setDate(4, 31));
  EXPECT_EQ(fine.GetDigitStr('.'), "2.28") << "a refused date leaves the date";
}

TEST(CPrDate, set_digit_str_takes_the_last_two_pieces_as_month_and_day) {
  const struct {
    const char* text;
    char sep;
    bool ok;
    int month, day; // the date afterwards, from 6-15
  } cases[] = {
      {"3-1", '-', true, 3, 1},
      {"2024-03-15", '-', true, 3, 15},   // more pieces: the last two count
      {"THRU-12-31", '-', true, 12, 31},
      {" 7- 4 ", '-', true, 7, 4},        // blanks around the numbers
      {" 7- 4x", '-', false, 6, 15},      // each piece read whole: never day 4
      {"7a-4", '-', false, 6, 15},
      {"2-29", '-', false, 6, 15},        // no 29 February
      {"13-01", '-', false, 6, 15},
      {"12-", '-', false, 6, 15},         // an empty last piece is no day
      {"-5", '-', false, 6, 15},
      {"", '-', false, 6, 15},
      {"12", '-', false, 6, 15},          // one piece
      {"12/31", '-', false, 6, 15},
      {"12/31", '/', true, 12, 31},
  };
  for (const auto& c : cases) {
    CPrDate d(6, 15);
    EXPECT_EQ(d.SetDigitStr(c.text, c.sep), c.ok) << c.text;
    EXPECT_EQ(d.getMonth(), c.month) << c.text;
    EXPECT_EQ(d.getDay(), c.day) << c.text;
  }
}

} // namespace
