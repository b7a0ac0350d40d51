// CDate.h - a month/day date of the schedule year.
//
// Schedules run over a year of 365 days: February always has 28 days, so a schedule is the same in
// every year and 29 February is no date here. Dates order by month, then by day.
#pragma once

#include <string>

class CDate {
public:
  // Throws CSchException(SCH_EXC_INVALID_DATE) for a pair that is no date.
  CDate(int month, int day);

  int getMonth() const { return m_month; }
  int getDay() const { return m_day; }

  // False (date unchanged) for a pair that is no date.
  bool setDate(int month, int day);

  static bool isValidDate(int month, int day);
  // Days in the month; 30 for a month outside 1..12.
  static int getMaxDay(int month);
  // Day of the 365-day year: 1 January is 1, 31 December is 365. Throws
  // CSchException(SCH_EXC_INVALID_DATE) for a pair that is no date.
  static int getDayNo(int month, int day);
  int getDayNo() const { return getDayNo(m_month, m_day); }
  // Inverse of getDayNo; false (date unchanged) for n outside 1..365.
  bool setDayNo(int n);

  // The next and the previous day. Neither wraps around the year: the day after 31 December is
  // month 13 day 1, the day before 1 January month 0 day 30; callers stay inside the year.
  CDate NextDate() const;
  CDate PerDate() const;

  // "JAN".."DEC" for 1..12, empty otherwise.
  static std::string GetMonthStr(int month);
  static std::string GetDayStr(int day);
  // "JAN 1".
  std::string GetStr() const;
  // "12.31".
  std::string GetDigitStr() const;

  bool operator<(const CDate& other) const {
    return m_month != other.m_month ? m_month < other.m_month : m_day < other.m_day;
  }
  bool operator==(const CDate& other) const { return m_month == other.m_month && m_day == other.m_day; }

private:
  struct Unchecked {};
  CDate(int month, int day, Unchecked) : m_month(month), m_day(day) {}

  int m_month = 1;
  int m_day = 1;
};
