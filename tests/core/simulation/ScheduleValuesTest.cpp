// ScheduleValuesTest.cpp - the schedule values of simulation input: hour sets from HOURS values, day
// sets from DAYS values, month-and-day dates with their day numbers and texts, and the list rule.
#include "simulation/CPr1Week.h"
#include "simulation/CPrDate.h"
#include "simulation/CPrHours.h"
#include "simulation/CPrPropertyClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The results of a run of SetHours / SetWeeks calls ("1" accepted, "0" refused) and the set after
// them (hour or day bits as a number).
std::string RunHours(std::initializer_list<const char*> values) {
  CPrHours hours;
  std::string out;
  for (const char* v : values)
    out += hours.SetHours(v) ? "1" : "0";
  return out + " " + std::to_string(hours.GetWord()) + (hours.Has1To24() ? " all" : "");
}

std::string RunWeeks(std::initializer_list<const char*> values) {
  CPr1Week week;
  std::string out;
  for (const char* v : values)
    out += week.SetWeeks(v) ? "1" : "0";
  return out + " " + std::to_string(week.GetWord()) + (week.HasALL() ? " all" : "");
}

std::string Date(const CPrDate& d) { return std::to_string(d.getMonth()) + "/" + std::to_string(d.getDay()); }

std::string SetStr(const char* text) {
  CPrDate d(6, 15);
  const bool ok = d.SetStr(text);
  return (ok ? "1 " : "0 ") + Date(d);
}

std::string SetDayNo(int n) {
  CPrDate d(6, 15);
  const bool ok = d.setDayNo(n);
  return (ok ? "1 " : "0 ") + Date(d);
}

std::string Split(const char* text, bool skipEmpty) {
  std::vector<std::string> list{"x"}; // the list is appended to, not emptied
  CPrPropertyClass::SplitString(text, list, ',', skipEmpty);
  std::string out;
  for (const std::string& piece : list)
    out += "[" + piece + "]";
  return out;
}

std::string Comb(std::vector<std::string> list, bool skipEmpty) {
  std::string result = "old";
  CPrPropertyClass::CombString(list, result, ',', skipEmpty);
  return result;
}

// Hour bits of hours a..b.
std::string Bits(int a, int b) {
  unsigned w = 0;
  for (int h = a; h <= b; ++h)
    w |= 1u << (h - 1);
  return std::to_string(w);
}

TEST(ScheduleValues, hours_weeks_dates_day_numbers_and_lists_follow_their_rules) {
  const struct {
    const char* what;
    std::function<std::string()> run;
    std::string expected;
  } cases[] = {
      // Hours: ranges fill the set hour by hour; a refused hour keeps those added before it.
      {"1,8 then 9,24 cover the day", [] { return RunHours({"1,8", "9,24"}); }, "11 " + Bits(1, 24) + " all"},
      {"8,12 overlaps 1,8", [] { return RunHours({"1,8", "8,12"}); }, "10 " + Bits(1, 8)},
      {"5 twice", [] { return RunHours({"5", "5"}); }, "10 " + Bits(5, 5)},
      {"0 and 25 are no hours", [] { return RunHours({"0", "25"}); }, "00 0"},
      {"a reversed range", [] { return RunHours({"8,1"}); }, "0 0"},
      {"three pieces", [] { return RunHours({"1,2,3"}); }, "0 0"},
      {"a range running past 24 keeps 23 and 24", [] { return RunHours({"23,26"}); }, "0 " + Bits(23, 24)},
      {"an empty text", [] { return RunHours({""}); }, "0 0"},
      // An hour is read whole: never hour 8 from "8x" nor 1..8 from "1,8x".
      {"hours that are no whole number", [] { return RunHours({"8x", "1,8x", "2.5", "nan", "1,5.0"}); }, "00000 0"},
      {"hours count of a range with no number", [] { return std::to_string(CPrHours::GetHoursCount("1,8x")); }, "0"},
      {"hours count 1,24", [] { return std::to_string(CPrHours::GetHoursCount("1,24")); }, "24"},
      {"hours count 7", [] { return std::to_string(CPrHours::GetHoursCount("7")); }, "1"},
      {"hours count empty", [] { return std::to_string(CPrHours::GetHoursCount("")); }, "0"},
      {"hours count 1,2,3", [] { return std::to_string(CPrHours::GetHoursCount("1,2,3")); }, "0"},
      // Weeks: a day word or group once, a forward range of days.
      {"MON,FRI SAT,SUN HOL", [] { return RunWeeks({"MON,FRI", "SAT,SUN", "HOL"}); }, "111 255 all"},
      {"WD then WEH", [] { return RunWeeks({"WD", "WEH"}); }, "11 255 all"},
      {"ALL alone", [] { return RunWeeks({"all"}); }, "1 255 all"},
      {"FRI,MON runs backwards", [] { return RunWeeks({"FRI,MON"}); }, "0 0"},
      {"HOL is no day of a range", [] { return RunWeeks({"MON,HOL"}); }, "0 0"},
      {"SAT overlaps WEH", [] { return RunWeeks({"WEH", "SAT"}); }, "10 224"},
      {"FRI overlaps MON,FRI", [] { return RunWeeks({"MON,FRI", "FRI"}); }, "10 31"},
      {"WED,SUN over THU keeps WED", [] { return RunWeeks({"THU", "WED,SUN"}); }, "10 12"},
      {"an unknown word", [] { return RunWeeks({"MONDAY"}); }, "0 0"},
      {"hol with only days", [] { return std::to_string(CPr1Week::GetWeek("hol", true)); }, "0"},
      {"hol with all words", [] { return std::to_string(CPr1Week::GetWeek("hol", false)); }, "128"},
      // Dates: month names, day numbers of the 365-day year, the input and digit forms.
      {"month jan", [] { return std::to_string(CPrDate::GetMonthInt("jan")); }, "1"},
      {"month of no name", [] { return std::to_string(CPrDate::GetMonthInt("JANUARY")); }, "12"},
      {"month 0 has no name", [] { return "[" + CPrDate::GetMonthStr(0) + "]"; }, "[]"},
      {"day number of 1 March", [] { return std::to_string(CPrDate::getDayNo(3, 1)); }, "60"},
      {"day number of 31 December", [] { return std::to_string(CPrDate(12, 31).getDayNo()); }, "365"},
      {"day 59", [] { return SetDayNo(59); }, "1 2/28"},
      {"day 31", [] { return SetDayNo(31); }, "1 1/31"},
      {"day 365", [] { return SetDayNo(365); }, "1 12/31"},
      {"day 366", [] { return SetDayNo(366); }, "0 6/15"},
      {"day 0", [] { return SetDayNo(0); }, "0 6/15"},
      {"DEC 31", [] { return SetStr("DEC 31"); }, "1 12/31"},
      {"THRU DEC 31: the last two pieces", [] { return SetStr("THRU DEC 31"); }, "1 12/31"},
      {"FEB 30 is no date", [] { return SetStr("FEB 30"); }, "0 6/15"},
      {"one word", [] { return SetStr("DEC"); }, "0 6/15"},
      {"an unknown month reads as December", [] { return SetStr("XYZ 5"); }, "1 12/5"},
      {"input form", [] { return CPrDate(1, 1).GetStr(); }, "JAN 1"},
      {"made from 2-30", [] { return Date(CPrDate(2, 30)); }, "1/1"},
      {"days of month 13", [] { return std::to_string(CPrDate::getMaxDay(13)); }, "30"},
      {"1 March before 2 March", [] { return std::string(CPrDate(3, 1) < CPrDate(3, 2) ? "1" : "0"); }, "1"},
      {"31 January before 1 February", [] { return std::string(CPrDate(1, 31) < CPrDate(2, 1) ? "1" : "0"); }, "1"},
      {"a date is not before itself", [] { return std::string(CPrDate(5, 5) < CPrDate(5, 5) ? "1" : "0"); }, "0"},
      // Lists: pieces are appended; the piece after the last separator always counts.
      {"split a,,b", [] { return Split("a,,b", false); }, "[x][a][][b]"},
      {"split a,,b skipping", [] { return Split("a,,b", true); }, "[x][a][b]"},
      {"split a, skipping", [] { return Split("a,", true); }, "[x][a][]"},
      {"split empty", [] { return Split("", false); }, "[x]"},
      {"split ,", [] { return Split(",", true); }, "[x][]"},
      {"split keeps blanks", [] { return Split(" a , b", false); }, "[x][ a ][ b]"},
      {"join a,,b skipping", [] { return Comb({"a", "", "b"}, true); }, "a,b"},
      {"join a,,b", [] { return Comb({"a", "", "b"}, false); }, "a,,b"},
      {"join trailing empty skipping", [] { return Comb({"", "a", ""}, true); }, "a"},
      {"join nothing", [] { return Comb({}, false); }, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.run(), c.expected) << c.what;
}

// Every day number names the date that gives it back: the two walks of the year agree.
TEST(ScheduleValues, day_numbers_and_dates_are_inverse_over_the_year) {
  for (int n = 1; n <= 365; ++n) {
    CPrDate d;
    ASSERT_TRUE(d.setDayNo(n)) << n;
    EXPECT_EQ(d.getDayNo(), n);
    CPrDate back;
    ASSERT_TRUE(back.SetStr(d.GetStr())) << d.GetStr();
    EXPECT_EQ(back.getDayNo(), n) << d.GetStr();
  }
}

TEST(ScheduleValues, single_hours_and_days_switch_on_and_off_once) {
  CPrHours hours;
  EXPECT_TRUE(hours.SetHour(24, true));
  EXPECT_FALSE(hours.SetHour(24, true));
  EXPECT_TRUE(hours.HasHour(24));
  EXPECT_FALSE(hours.HasHour(25));
  EXPECT_TRUE(hours.SetHour(24, false));
  EXPECT_FALSE(hours.SetHour(24, false));
  EXPECT_EQ(hours.GetWord(), 0u);

  CPr1Week week;
  EXPECT_FALSE(week.SetWeek(256, true)) << "no bit of the low eight";
  EXPECT_TRUE(week.SetWeek(CPr1Week::WD, true));
  EXPECT_FALSE(week.SetWeek(CPr1Week::FRI | CPr1Week::SAT, true)) << "Friday is in already";
  EXPECT_FALSE(week.SetWeek(CPr1Week::WE, false)) << "Saturday and Sunday are not both in";
  EXPECT_TRUE(week.HasWeek(CPr1Week::FRI | CPr1Week::SAT));
  EXPECT_FALSE(week.HasAllStatus(CPr1Week::FRI | CPr1Week::SAT));
  EXPECT_TRUE(week.SetWeek(CPr1Week::MON | CPr1Week::TUE, false));
  EXPECT_EQ(week.GetWord(), 28u);
  // The plain flag-set form of the model.
  week.SetStatus(CPr1Week::HOL, true);
  EXPECT_TRUE(week.HasStatus(CPr1Week::HOL | CPr1Week::SUN));
}

} // namespace
