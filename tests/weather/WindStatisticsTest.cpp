// WindStatisticsTest.cpp - periods, collection across the year end, the counts of a period and the
// rule that makes the most frequent direction current.
#include "weather/WindStatistics.h"

#include "weather/SPubLoad.h"
#include "weather/STimeKeys.h"

#include <gtest/gtest.h>

namespace {

// Every hour of a common year, in calendar order; direction and speed from the hour's position.
std::vector<SWindHour> WindStatisticsYear(int (*dir)(int row) = [](int) { return 0; }) {
  std::vector<SWindHour> v;
  int row = 0;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= MonthDays(m); ++d)
      for (int h = 1; h <= 24; ++h, ++row)
        v.push_back({m, d, h, dir(row), 2.0});
  return v;
}

TEST(WindStatistics, periods_and_their_matching) {
  EXPECT_STREQ(WindPeriod(0).text, "[全年]");
  EXPECT_STREQ(WindPeriod(4).text, "[冬季]");
  EXPECT_STREQ(WindPeriod(16).text, "12月");
  EXPECT_STREQ(WindPeriod(17).text, "其他");
  EXPECT_EQ(MatchWindPeriod({12, 1, 1}, {2, 28, 24}), 4);
  EXPECT_EQ(MatchWindPeriod({2, 1, 1}, {2, 28, 24}), 6);
  EXPECT_EQ(MatchWindPeriod({1, 1, 1}, {12, 31, 24}), 0);
  EXPECT_EQ(MatchWindPeriod({1, 1, 2}, {12, 31, 24}), 17); // not from the first hour
  EXPECT_EQ(MatchWindPeriod({3, 1, 1}, {5, 30, 24}), 17);
}

TEST(WindStatistics, winter_runs_across_the_year_end) {
  const auto year = WindStatisticsYear();
  const auto winter = CollectWindHours(year, {12, 1, 1}, {2, 28, 24});
  EXPECT_EQ(winter.size(), (31u + 31 + 28) * 24);
  // December first, then January and February, each once, in input order.
  EXPECT_EQ(winter.front().month, 12);
  EXPECT_EQ(winter[31 * 24].month, 1);
  EXPECT_EQ(winter.back().month, 2);
  EXPECT_EQ(CollectWindHours(year, {1, 1, 1}, {12, 31, 24}).size(), 8760u);
  // An end day before the start day in one month takes nothing.
  EXPECT_TRUE(CollectWindHours(year, {5, 20, 1}, {5, 10, 24}).empty());
  // Hours inside a day count by the hour.
  EXPECT_EQ(CollectWindHours(year, {5, 20, 7}, {5, 20, 9}).size(), 3u);
}

TEST(WindStatistics, calm_and_unknown_codes_lower_every_frequency) {
  std::vector<SWindHour> hours = {{1, 1, 1, 0, 3.0}, {1, 1, 2, 0, 5.0}, {1, 1, 3, 4, 2.0},
                                  {1, 1, 4, 16, 0.0}, {1, 1, 5, 17, 9.0}, {1, 1, 6, -1, 9.0}};
  const SWindStats s = ComputeWindStats(hours);
  EXPECT_EQ(s.hours, 6);
  EXPECT_DOUBLE_EQ(s.frequency[0], 2.0 / 6);
  EXPECT_DOUBLE_EQ(s.frequency[4], 1.0 / 6);
  EXPECT_DOUBLE_EQ(s.calm, 1.0 / 6);
  EXPECT_DOUBLE_EQ(s.speed[0], 4.0);
  EXPECT_DOUBLE_EQ(s.speed[4], 2.0);
  EXPECT_EQ(s.speed[1], 0.0);
  double total = s.calm;
  for (double f : s.frequency)
    total += f;
  EXPECT_NEAR(total, 4.0 / 6, 1e-12); // codes 17 and -1 belong to nothing
}

TEST(WindStatistics, a_tie_makes_the_lower_code_current_and_the_table_sorts_stably) {
  std::vector<SWindHour> hours = {{1, 1, 1, 9, 1.0}, {1, 1, 2, 3, 1.0}, {1, 1, 3, 9, 1.0},
                                  {1, 1, 4, 3, 1.0}, {1, 1, 5, 12, 1.0}};
  const SWindStats s = ComputeWindStats(hours);
  EXPECT_EQ(MostFrequentDirection(s), 3);
  const auto order = WindDirectionsByFrequency(s);
  EXPECT_EQ(order[0], 3);
  EXPECT_EQ(order[1], 9);
  EXPECT_EQ(order[2], 12);
  EXPECT_EQ(MostFrequentDirection(ComputeWindStats({})), 0);
  EXPECT_STREQ(WindDirectionName(3), "东东北");
  EXPECT_STREQ(WindDirectionName(16), "");
}

} // namespace

namespace {

TEST(WindStatistics, hours_of_the_year_count_from_one_in_calendar_order) {
  CYearPubLoad year;
  for (const SDateCls& date : {SDateCls(12, 31), SDateCls(1, 1)})
    for (int h : {23, 0}) {
      SHourPubLoad& rec = year.GetMonth(SMonthCls(date.GetMonth())).GetDay(date).GetHour(SHourCls(h));
      rec.m_nWindDir = h == 0 ? 16 : 7;
      rec.m_dWindSpeed = h / 10.0;
    }
  const auto hours = WindHoursOfYear(year);
  ASSERT_EQ(hours.size(), 4u);
  EXPECT_EQ(hours[0].month, 1);
  EXPECT_EQ(hours[0].hour, 1);
  EXPECT_EQ(hours[0].direction, 16);
  EXPECT_EQ(hours[1].hour, 24);
  EXPECT_DOUBLE_EQ(hours[1].speed, 2.3);
  EXPECT_EQ(hours[3].month, 12);
  EXPECT_EQ(hours[3].day, 31);
}

} // namespace
