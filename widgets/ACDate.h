// ACDate.h - a month/day date as the settings hold it, unchecked.
//
// Plain data between the settings and the schedule builders; the builders turn it into a CDate,
// which refuses a pair that is no date.
#pragma once

struct ACDate {
  ACDate(int month, int day) : m_month(month), m_day(day) {}

  int m_month;
  int m_day;
};
