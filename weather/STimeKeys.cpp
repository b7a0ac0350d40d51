// STimeKeys.cpp - the time keys of the hourly weather year.
#include "weather/STimeKeys.h"

#include <stdexcept>

// Keeps hour, date and month keys within a year of 365 days and turns them into labels.
// Constructors replace values out of range, while NextHour and NextDay step one past the last hour
// or day without wrapping round. MonthDays fills this table on first use, and the date code takes
// its month lengths from there.
std::map<int, int> g_monthDays;
// Must stay below g_monthDays: this constructor calls MonthDays, which fills that map during
// static initialization.
const SDateCls g_endDate(12, 31);

int MonthDays(int month) {
  if (g_monthDays.size() != 12) {
    g_monthDays.clear();
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
      g_monthDays[m] = days[m - 1];
  }
  const auto it = g_monthDays.find(month);
  return it == g_monthDays.end() ? 0 : it->second;
}

SHourCls::SHourCls(int hour) : m_hour(hour < 0 || hour > 24 ? 0 : hour) {}

void SHourCls::NextHour() {
  if (m_hour < 24)
    ++m_hour;
}

std::string SHourCls::GetLongText() const { return std::to_string(m_hour + 1) + "时"; }
std::string SHourCls::GetShortText() const { return std::to_string(m_hour + 1); }

SDateCls::SDateCls(int month, int day) {
  // The month is settled first, as the day is checked against its length: month 2 and day 30 give
  // February 1.
  m_month = month < 1 || month > 12 ? 1 : month;
  m_day = day < 1 || day > MonthDays(m_month) ? 1 : day;
}

void SDateCls::NextDay() {
  ++m_day;
  // December 31 goes on to day 32, since there is no month to move to.
  if (m_day > MonthDays(m_month) && m_month < 12) {
    ++m_month;
    m_day = 1;
  }
}

bool SDateCls::IsHoliday() const {
  if (m_month == 1 && m_day == 1)
    return true;
  return (m_month == 2 || m_month == 5 || m_month == 10) && m_day >= 1 && m_day <= 7;
}

bool SDateCls::IsWeekend(int year) const {
  if (year < 1900)
    throw std::out_of_range("SDateCls::IsWeekend: year before 1900");
  if (m_day < 1 || m_day > 31)
    throw std::out_of_range("SDateCls::IsWeekend: day outside 1-31");
  // Days since 1970-01-01 of the civil date (H. Hinnant's days_from_civil), 1970-01-01 a Thursday.
  int y = year;
  const int m = m_month;
  // January and February count to the previous year, which puts the leap day at the end of the
  // counted year.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + m_day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = era * 146097 + doe - 719468;
  // Adding 7 lifts a negative remainder, and 4 stands for the Thursday of day 0: day 2 gives 13 %
  // 7 = 6, a Saturday.
  const long weekday = ((days % 7) + 7 + 4) % 7; // 0 Sunday ... 6 Saturday
  return weekday == 0 || weekday == 6;
}

std::string SDateCls::GetLongText() const {
  return std::to_string(m_month) + "月" + std::to_string(m_day) + "日";
}
std::string SDateCls::GetShortText() const { return std::to_string(m_day); }

SMonthCls::SMonthCls(int month) : m_month(month < 1 || month > 12 ? 1 : month) {}

std::string SMonthCls::GetLongText() const { return std::to_string(m_month) + "月"; }
std::string SMonthCls::GetShortText() const { return std::to_string(m_month); }
