// SPubLoadTest.cpp - the time keys of the weather year and the day and month aggregates.
#include "weather/SPubLoad.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(WeatherTimeKeys, hour_is_kept_from_0_to_24_and_texts_count_from_one) {
  struct Case {
    int in, hour;
    const char* longText;
  };
  const Case cases[] = {{0, 0, "1时"}, {23, 23, "24时"}, {24, 24, "25时"}, {25, 0, "1时"}, {-1, 0, "1时"}};
  for (const Case& c : cases) {
    SHourCls h(c.in);
    EXPECT_EQ(h.GetHour(), c.hour) << c.in;
    EXPECT_EQ(h.GetLongText(), c.longText) << c.in;
    EXPECT_EQ(h.GetShortText(), std::to_string(c.hour + 1)) << c.in;
  }
  SHourCls h(23);
  h.NextHour();
  h.NextHour();
  EXPECT_EQ(h.GetHour(), 24);
}

TEST(WeatherTimeKeys, dates_out_of_range_fall_back_to_the_first) {
  struct Case {
    int month, day;
    const char* text;
  };
  const Case cases[] = {{3, 5, "3月5日"}, {2, 29, "2月1日"}, {13, 5, "1月5日"}, {0, 31, "1月31日"},
                        {4, 31, "4月1日"}, {12, 0, "12月1日"}};
  for (const Case& c : cases)
    EXPECT_EQ(SDateCls(c.month, c.day).GetLongText(), c.text) << c.month << "/" << c.day;
  EXPECT_EQ(SMonthCls(13).GetLongText(), "1月");
  EXPECT_EQ(SMonthCls(12).GetShortText(), "12");
}

TEST(WeatherTimeKeys, next_day_crosses_months_but_not_the_year_end) {
  SDateCls feb(2, 28);
  feb.NextDay();
  EXPECT_EQ(feb, SDateCls(3, 1));
  SDateCls dec(12, 31);
  dec.NextDay();
  EXPECT_EQ(dec.GetMonth(), 12);
  EXPECT_EQ(dec.GetDay(), 32);
  // Walking the whole year from 1 January reaches 31 December after 364 steps.
  SDateCls d(1, 1);
  int steps = 0;
  while (!(d == g_endDate)) {
    d.NextDay();
    ++steps;
  }
  EXPECT_EQ(steps, 364);
}

TEST(WeatherTimeKeys, holidays_are_new_year_and_the_three_golden_weeks) {
  const struct {
    int month, day;
    bool holiday;
  } cases[] = {{1, 1, true},  {1, 2, false}, {2, 1, true},  {2, 7, true},   {2, 8, false},
               {5, 1, true},  {5, 7, true},  {10, 7, true}, {10, 8, false}, {12, 25, false}};
  for (const auto& c : cases)
    EXPECT_EQ(SDateCls(c.month, c.day).IsHoliday(), c.holiday) << c.month << "/" << c.day;
}

TEST(WeatherTimeKeys, weekend_by_the_civil_calendar) {
  EXPECT_TRUE(SDateCls(1, 6).IsWeekend(2001));  // Saturday
  EXPECT_TRUE(SDateCls(1, 7).IsWeekend(2001));  // Sunday
  EXPECT_FALSE(SDateCls(1, 8).IsWeekend(2001)); // Monday
  EXPECT_FALSE(SDateCls(1, 1).IsWeekend(1900)); // 1 January 1900 was a Monday
  EXPECT_FALSE(SDateCls(3, 1).IsWeekend(2000)); // Wednesday, after a leap day
  EXPECT_TRUE(SDateCls(3, 4).IsWeekend(2000));  // Saturday
  EXPECT_THROW(SDateCls(1, 1).IsWeekend(1899), std::out_of_range);
  SDateCls past(12, 31);
  past.NextDay(); // December 32
  EXPECT_THROW(past.IsWeekend(2001), std::out_of_range);
}

TEST(WeatherTimeKeys, month_days_table_is_refilled_when_damaged) {
  const auto saved = g_monthDays;
  g_monthDays.erase(2);
  EXPECT_EQ(MonthDays(2), 28);
  EXPECT_EQ(g_monthDays.size(), 12u);
  EXPECT_EQ(MonthDays(13), 0);
  g_monthDays = saved;
}

SHourPubLoad Hour(double dry, int snow = 0) {
  SHourPubLoad h;
  h.m_dDryBulb = dry;
  h.m_nSnow = snow;
  h.m_dWindSpeed = dry / 10;
  return h;
}

TEST(WeatherAggregates, constant_day_has_equal_mean_max_min_and_sum_of_24) {
  SDayPubLoad day;
  for (int h = 0; h < 24; ++h)
    day.GetHour(SHourCls(h)) = Hour(20.0);
  SBasePubData mean, max, min, sum;
  day.CalcMean(mean);
  day.CalcMax(max);
  day.CalcMin(min);
  day.CalcSum(sum);
  EXPECT_DOUBLE_EQ(mean.m_dDryBulb, 20.0);
  EXPECT_DOUBLE_EQ(max.m_dDryBulb, 20.0);
  EXPECT_DOUBLE_EQ(min.m_dDryBulb, 20.0);
  EXPECT_DOUBLE_EQ(sum.m_dDryBulb, 480.0);
  EXPECT_EQ(day.GetType(), 6);
  EXPECT_EQ(day.GetHour(SHourCls(0)).GetType(), 5);
}

TEST(WeatherAggregates, int_fields_truncate_and_extremes_take_each_field_apart) {
  SDayPubLoad day;
  for (int h = 0; h < 24; ++h)
    day.GetHour(SHourCls(h)) = Hour(h - 5.0, h < 5 ? 1 : 0); // 5 hours of snow
  SBasePubData mean, max, min, sum;
  day.CalcMean(mean);
  day.CalcMax(max);
  day.CalcMin(min);
  day.CalcSum(sum);
  EXPECT_EQ(mean.m_nSnow, 0); // 5 / 24 truncated
  EXPECT_EQ(sum.m_nSnow, 5);
  EXPECT_EQ(max.m_nSnow, 1);
  EXPECT_EQ(min.m_nSnow, 0);
  EXPECT_DOUBLE_EQ(max.m_dDryBulb, 18.0);
  EXPECT_DOUBLE_EQ(min.m_dDryBulb, -5.0);
  EXPECT_DOUBLE_EQ(mean.m_dDryBulb, 6.5);
  EXPECT_DOUBLE_EQ(max.m_dWindSpeed, 1.8);
}

TEST(WeatherAggregates, month_mean_is_the_mean_of_daily_means) {
  SMonthPubLoad month;
  // January: one day of 31.0 and thirty of 0.0, the one day with fewer hours than the others, so
  // that a mean over hours would differ from the mean of daily means.
  for (int d = 1; d <= 31; ++d) {
    SDayPubLoad& day = month.GetDay(SDateCls(1, d));
    const int hours = d == 1 ? 12 : 24;
    for (int h = 0; h < hours; ++h)
      day.GetHour(SHourCls(h)) = Hour(d == 1 ? 31.0 : 0.0, d <= 10 ? 1 : 0);
  }
  SBasePubData mean, sum, max;
  month.CalcMean(mean);
  month.CalcSum(sum);
  month.CalcMax(max);
  EXPECT_DOUBLE_EQ(mean.m_dDryBulb, 1.0);
  EXPECT_DOUBLE_EQ(sum.m_dDryBulb, 31.0 * 12);
  EXPECT_DOUBLE_EQ(max.m_dDryBulb, 31.0);
  EXPECT_EQ(mean.m_nSnow, 0); // each snowy day's mean is 1, the month's 10 / 31 truncates
  EXPECT_EQ(sum.m_nSnow, 12 + 9 * 24);
  EXPECT_EQ(month.GetType(), 7);
}

TEST(WeatherAggregates, access_creates_in_key_order_and_keeps_references) {
  CYearPubLoad year;
  SHourPubLoad& first = year.GetMonth(SMonthCls(3)).GetDay(SDateCls(3, 2)).GetHour(SHourCls(5));
  first.m_dDryBulb = 7;
  for (int m = 12; m >= 1; --m)
    year.GetMonth(SMonthCls(m)).GetDay(SDateCls(m, 1)).GetHour(SHourCls(0));
  EXPECT_DOUBLE_EQ(first.m_dDryBulb, 7);
  int expect = 1;
  for (const auto& [key, month] : year.Months())
    EXPECT_EQ(key.GetMonth(), expect++);
  EXPECT_EQ(year.GetType(), 8);
  year.Clear();
  EXPECT_TRUE(year.IsEmpty());
}

} // namespace
