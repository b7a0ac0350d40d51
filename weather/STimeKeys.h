// STimeKeys.h - the time keys of the hourly weather year: hour of the day, calendar date, month.
//
// The weather year has the calendar of a common year (365 days, February 28): DOE-2 weather files
// hold 8760 hours and a leap day is not kept. Each key is a small value object ordered as the
// containers of the year need it.
#pragma once

#include <map>
#include <string>

// The common base of the time keys; nothing of use but the virtual destructor.
class SCalcTypeCls {
public:
  virtual ~SCalcTypeCls() = default;
};

// Days of each month of the weather year, {1: 31, 2: 28, ... 12: 31}; filled on first use by
// MonthDays (refilled when it does not hold 12 entries).
extern std::map<int, int> g_monthDays;
// Days of `month` in the weather year; 0 for a month outside 1-12.
int MonthDays(int month);

// One hour of a day: 0 is the hour from 0:00 to 1:00.
class SHourCls : public SCalcTypeCls {
public:
  // A value below 0 or above 24 becomes 0 (24 itself is kept).
  explicit SHourCls(int hour = 0);
  int GetHour() const { return m_hour; }
  // The next hour; stops at 24.
  void NextHour();
  // hour + 1 followed by "时": "1时" to "24时".
  std::string GetLongText() const;
  // hour + 1.
  std::string GetShortText() const;
  bool operator<(const SHourCls& o) const { return m_hour < o.m_hour; }
  bool operator==(const SHourCls& o) const { return m_hour == o.m_hour; }

private:
  int m_hour = 0;
};

// A calendar date of the weather year.
class SDateCls : public SCalcTypeCls {
public:
  // A month outside 1-12 becomes 1; a day below 1 or above the days of the month becomes 1.
  SDateCls(int month = 1, int day = 1);
  int GetMonth() const { return m_month; }
  int GetDay() const { return m_day; }
  // The next day; after the last day of a month below 12 the first of the next month. After
  // 31 December the date stays in December (day 32): the weather filling stops before that.
  void NextDay();
  // 1 January and 1-7 February, May and October.
  bool IsHoliday() const;
  // Saturday or Sunday of the civil calendar in `year` (proleptic Gregorian, no time zone). Throws
  // std::out_of_range for a year before 1900 or a day outside 1-31.
  bool IsWeekend(int year) const;
  // month "月" day "日", e.g. "3月5日".
  std::string GetLongText() const;
  // The day.
  std::string GetShortText() const;
  bool operator<(const SDateCls& o) const {
    return m_month != o.m_month ? m_month < o.m_month : m_day < o.m_day;
  }
  bool operator==(const SDateCls& o) const { return m_month == o.m_month && m_day == o.m_day; }

private:
  int m_month = 1;
  int m_day = 1;
};

// A month of the weather year.
class SMonthCls : public SCalcTypeCls {
public:
  // A value outside 1-12 becomes 1.
  explicit SMonthCls(int month = 1);
  int GetMonth() const { return m_month; }
  // month followed by "月".
  std::string GetLongText() const;
  // The month.
  std::string GetShortText() const;
  bool operator<(const SMonthCls& o) const { return m_month < o.m_month; }
  bool operator==(const SMonthCls& o) const { return m_month == o.m_month; }

private:
  int m_month = 1;
};

// The last date the weather filling reaches, 31 December.
extern const SDateCls g_endDate;
