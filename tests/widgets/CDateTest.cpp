// CDateTest.cpp - month/day dates of the 365-day schedule year, checked against the C library's
// calendar.
#include "CDate.h"
#include "CSchException.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The civil date of day `yday` (0-based) of `year`, from the C library in UTC (no time zone).
std::tm CivilDay(int year, int yday) {
  std::tm jan1{};
  jan1.tm_year = year - 1900;
  jan1.tm_mday = 1;
  const std::time_t t = timegm(&jan1) + static_cast<std::time_t>(yday) * 86400;
  std::tm out{};
  gmtime_r(&t, &out);
  return out;
}

SchExcType ThrownType(int month, int day) {
  try {
    CDate date(month, day);
  } catch (const CSchException& e) {
    return e.getSchExcType();
  }
  ADD_FAILURE() << month << "/" << day << " did not throw";
  return SCH_EXC_NO_IMPL;
}

TEST(CDate, every_day_of_a_common_year_matches_the_c_library) {
  // 2023 is a common year: the schedule year is exactly its calendar.
  for (int yday = 0; yday < 365; ++yday) {
    const std::tm civil = CivilDay(2023, yday);
    const int month = civil.tm_mon + 1;
    const int day = civil.tm_mday;
    ASSERT_TRUE(CDate::isValidDate(month, day)) << month << "/" << day;
    EXPECT_EQ(CDate::getDayNo(month, day), yday + 1) << month << "/" << day;
    CDate fromNumber(1, 1);
    ASSERT_TRUE(fromNumber.setDayNo(yday + 1));
    EXPECT_EQ(fromNumber.getMonth(), month);
    EXPECT_EQ(fromNumber.getDay(), day);
    if (yday < 364) {
      const std::tm next = CivilDay(2023, yday + 1);
      const CDate n = CDate(month, day).NextDate();
      EXPECT_EQ(n.getMonth(), next.tm_mon + 1);
      EXPECT_EQ(n.getDay(), next.tm_mday);
      EXPECT_TRUE(n.PerDate() == CDate(month, day));
    }
  }
}

TEST(CDate, a_leap_day_is_no_schedule_date_although_the_calendar_has_one) {
  const std::tm leapDay = CivilDay(2024, 59); // day 60 of 2024
  ASSERT_EQ(leapDay.tm_mon + 1, 2);
  ASSERT_EQ(leapDay.tm_mday, 29);
  EXPECT_FALSE(CDate::isValidDate(2, 29));
  EXPECT_EQ(CDate::getMaxDay(2), 28);
  EXPECT_EQ(ThrownType(2, 29), SCH_EXC_INVALID_DATE);
  // Day 60 is 1 March in every year of the schedule.
  CDate d(1, 1);
  ASSERT_TRUE(d.setDayNo(60));
  EXPECT_EQ(d.GetStr(), "MAR 1");
  EXPECT_EQ(CDate(2, 28).NextDate().GetStr(), "MAR 1");
  EXPECT_EQ(CDate(3, 1).PerDate().GetStr(), "FEB 28");
}

TEST(CDate, pairs_that_are_no_date_are_refused) {
  struct Case {
    int month, day;
  };
  const Case bad[] = {{2, 29}, {13, 1}, {1, 0}, {0, 1}, {4, 31}, {6, 31}, {9, 31}, {11, 31}, {12, 32}, {-1, 5}};
  for (const Case& c : bad) {
    EXPECT_FALSE(CDate::isValidDate(c.month, c.day)) << c.month << "/" << c.day;
    EXPECT_EQ(ThrownType(c.month, c.day), SCH_EXC_INVALID_DATE);
    try {
      CDate::getDayNo(c.month, c.day);
      ADD_FAILURE() << "getDayNo " << c.month << "/" << c.day;
    } catch (const CSchException& e) {
      EXPECT_EQ(e.getSchExcType(), SCH_EXC_INVALID_DATE);
    }
  }
  CDate d(5, 6);
  EXPECT_FALSE(d.setDate(2, 30));
  EXPECT_FALSE(d.setDayNo(0));
  EXPECT_FALSE(d.setDayNo(366));
  EXPECT_EQ(d.GetDigitStr(), "5.6");
  EXPECT_EQ(CDate::getMaxDay(0), 30);
  EXPECT_EQ(CDate::getMaxDay(13), 30);
}

TEST(CDate, steps_past_the_year_ends_do_not_wrap) {
  const CDate after = CDate(12, 31).NextDate();
  EXPECT_EQ(after.getMonth(), 13);
  EXPECT_EQ(after.getDay(), 1);
  const CDate before = CDate(1, 1).PerDate();
  EXPECT_EQ(before.getMonth(), 0);
  EXPECT_EQ(before.getDay(), 30);
}

TEST(CDate, texts_and_order) {
  EXPECT_EQ(CDate(1, 1).GetStr(), "JAN 1");
  EXPECT_EQ(CDate(12, 31).GetDigitStr(), "12.31");
  EXPECT_EQ(CDate::GetMonthStr(9), "SEP");
  EXPECT_EQ(CDate::GetMonthStr(0), "");
  EXPECT_EQ(CDate::GetMonthStr(13), "");
  EXPECT_EQ(CDate::GetDayStr(7), "7");
  EXPECT_TRUE(CDate(1, 31) < CDate(2, 1));
  EXPECT_TRUE(CDate(3, 5) < CDate(3, 6));
  EXPECT_FALSE(CDate(3, 6) < CDate(3, 6));
}

} // namespace
