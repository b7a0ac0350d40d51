// CScheduleTest.cpp - day, week and year schedules: values, equality, types and dumps.
#include "CDaySchedule.h"
#include "CSchException.h"
#include "CScheduleMgr.h"
#include "CWeekSchedule.h"
#include "CYearSchedule.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

SchExcType CScheduleThrownType(const std::function<void()>& f) {
  try {
    f();
  } catch (const CSchException& e) {
    return e.getSchExcType();
  }
  ADD_FAILURE() << "no CSchException";
  return SCH_EXC_NO_IMPL;
}

TEST(CDaySchedule, hours_outside_the_day_throw) {
  CDaySchedule day;
  EXPECT_EQ(day.getData(23), 0.0);
  EXPECT_TRUE(day.setData(0, 0.5));
  EXPECT_EQ(day.getData(0), 0.5);
  for (int hour : {-1, 24, 1000}) {
    EXPECT_EQ(CScheduleThrownType([&] { day.getData(hour); }), SCH_EXC_INVALID_HOUR) << hour;
    EXPECT_EQ(CScheduleThrownType([&] { day.setData(hour, 1.0); }), SCH_EXC_INVALID_HOUR) << hour;
  }
}

TEST(CDaySchedule, equal_allows_a_difference_of_one_ten_thousandth_and_needs_the_same_type) {
  struct Case {
    double a, b;
    TSchType typeA, typeB;
    bool equal;
  };
  const Case cases[] = {
      {1.0, 1.00009, 2, 2, true},
      {1.0, 1.0002, 2, 2, false},
      {1.0, 1.0, 2, 3, false},
      {-5.0, -5.00005, 3, 3, true},
  };
  for (const Case& c : cases) {
    CDaySchedule a, b;
    a.setData(7, c.a);
    b.setData(7, c.b);
    a.SetSchType(c.typeA);
    b.SetSchType(c.typeB);
    a.setName("A");
    b.setName("B"); // names never take part
    EXPECT_EQ(a.Equal(b), c.equal) << c.a << " vs " << c.b;
  }
}

TEST(CDaySchedule, type_three_is_a_temperature_schedule) {
  CDaySchedule day;
  EXPECT_EQ(day.GetSchType(), 2);
  EXPECT_FALSE(day.GetIsTemp());
  day.SetSchType(3);
  EXPECT_TRUE(day.GetIsTemp());
}

TEST(CDaySchedule, dump_truncates_values_toward_zero) {
  CDaySchedule day;
  day.setName("DaySch1");
  double values[24] = {};
  values[0] = 0.9;
  values[1] = -1.7;
  values[23] = 26.5;
  day.setData(values);
  std::string out;
  day.Dump(out);
  EXPECT_EQ(out, "Name:DaySch1\n0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 26");
}

TEST(CSchedule, names_compare_by_character_code) {
  CDaySchedule a, b;
  a.setName("DaySch10");
  b.setName("DaySch2");
  EXPECT_TRUE(a < b);
  b.setName("daysch10");
  EXPECT_FALSE(a == b);
  b.setName("DaySch10");
  EXPECT_TRUE(a == b);
}

TEST(CSchedule, a_kind_refuses_a_name_its_owner_already_holds) {
  CScheduleMgr mgr;
  CDaySchedule held(&mgr);
  held.setName("Office");
  ASSERT_TRUE(mgr.appendDaySchedule(held));

  CDaySchedule day(&mgr);
  day.setName("Mine");
  EXPECT_FALSE(day.setName("Office"));
  EXPECT_EQ(day.getName(), "Mine");
  // Other kinds do not collide with a day schedule's name.
  CWeekSchedule week(&mgr);
  EXPECT_TRUE(week.setName("Office"));
  CYearSchedule year(&mgr);
  EXPECT_TRUE(year.setName("Office"));
  // Without an owner there is nothing to collide with.
  CDaySchedule loose;
  EXPECT_TRUE(loose.setName("Office"));
}

TEST(CWeekSchedule, day_types_texts_and_equality) {
  const char* texts[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN", "HOL", "WD", "WE", "WEH", "HDD", "CDD", ""};
  for (int d = 0; d < 14; ++d)
    EXPECT_EQ(CWeekSchedule::GetDayTypeStr(d), texts[d]) << d;

  CWeekSchedule a, b;
  EXPECT_FALSE(a.setDaySchedule(14, "x"));
  EXPECT_FALSE(a.setDaySchedule(-1, "x"));
  EXPECT_TRUE(a.setDaySchedule(CWeekSchedule::UNNAMED, "x"));
  EXPECT_FALSE(a.Equal(b));
  b.setDaySchedule(13, "x");
  b.setName("other");
  EXPECT_TRUE(a.Equal(b));

  a.setName("WeekSch1");
  a.setDaySchedule(CWeekSchedule::WD, "DaySch1");
  a.setDaySchedule(CWeekSchedule::WEH, "DaySch2");
  std::string out;
  a.Dump(out);
  // Slot 13 has no text of its own.
  EXPECT_EQ(out, "Name:WeekSch1\nWD=DaySch1\nWEH=DaySch2\n=x\n");
}

TEST(CWeekSchedule, type_comes_from_the_first_day_schedule_the_owner_holds) {
  CScheduleMgr mgr;
  const std::string temp = mgr.InsureHasDaySchedule("24*18", 3);
  CWeekSchedule week(&mgr);
  EXPECT_EQ(week.GetSchType_1st(), 2); // all names empty
  week.setDaySchedule(CWeekSchedule::MON, "unknown");
  week.setDaySchedule(CWeekSchedule::WD, temp);
  EXPECT_EQ(week.GetSchType_1st(), 3);
  CWeekSchedule loose;
  loose.setDaySchedule(CWeekSchedule::WD, temp);
  EXPECT_EQ(loose.GetSchType_1st(), 2);
}

TEST(CYearSchedule, spans_stay_in_date_order_with_one_per_end_date) {
  CYearSchedule year;
  EXPECT_TRUE(year.insertSpan(CDate(12, 31), "Summer"));
  EXPECT_TRUE(year.insertSpan(CDate(3, 31), "Winter"));
  EXPECT_FALSE(year.insertSpan(CDate(12, 31), "Other"));
  ASSERT_EQ(year.getNumSpan(), 2u);
  EXPECT_EQ(year.getDate(0).GetStr(), "MAR 31");
  EXPECT_EQ(year.getWeekSchName(0), "Winter");
  EXPECT_EQ(year.getWeekSchName(1), "Summer");
  EXPECT_FALSE(year.deleteSpan(CDate(4, 1)));
  EXPECT_TRUE(year.deleteSpan(CDate(3, 31)));
  EXPECT_EQ(year.getNumSpan(), 1u);

  year.setName("YearSch1");
  year.insertSpan(CDate(6, 1), "W2");
  std::string out;
  year.Dump(out);
  EXPECT_EQ(out, "Name:YearSch1\n6.1W2\n12.31Summer\n");
}

TEST(CYearSchedule, copies_are_independent) {
  CYearSchedule a;
  a.insertSpan(CDate(12, 31), "W");
  CYearSchedule b(a);
  b.insertSpan(CDate(6, 30), "V");
  EXPECT_EQ(a.getNumSpan(), 1u);
  CYearSchedule c;
  c = b;
  b.deleteSpan(CDate(6, 30));
  EXPECT_EQ(c.getNumSpan(), 2u);
  EXPECT_EQ(b.getNumSpan(), 1u);
}

TEST(CYearSchedule, equal_needs_the_same_weeks_on_the_same_dates) {
  CYearSchedule a, b;
  a.insertSpan(CDate(6, 30), "W1");
  a.insertSpan(CDate(12, 31), "W2");
  b.insertSpan(CDate(6, 30), "W1");
  b.insertSpan(CDate(12, 31), "W2");
  EXPECT_TRUE(a.Equal(b));
  // Same weeks in the same order, switching on another day: another schedule.
  CYearSchedule c;
  c.insertSpan(CDate(7, 31), "W1");
  c.insertSpan(CDate(12, 31), "W2");
  EXPECT_FALSE(a.Equal(c));
  b.insertSpan(CDate(1, 31), "W1");
  EXPECT_FALSE(a.Equal(b));
}

TEST(CYearSchedule, type_comes_from_the_first_week_the_owner_holds) {
  CScheduleMgr mgr;
  const std::string name = mgr.appendSchedule("24*20", nullptr, 3);
  const CYearSchedule& stored = mgr.getYearSchedule(static_cast<unsigned>(mgr.findYearSchedule(name)));
  EXPECT_EQ(stored.GetSchType_1st(), 3);
  CYearSchedule year(&mgr);
  year.insertSpan(CDate(1, 31), "");
  year.insertSpan(CDate(2, 28), "nobody");
  EXPECT_EQ(year.GetSchType_1st(), 2);
  year.insertSpan(CDate(12, 31), stored.getWeekSchName(0));
  EXPECT_EQ(year.GetSchType_1st(), 3);
}

} // namespace
