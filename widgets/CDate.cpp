// CDate.cpp - month/day dates of the 365-day schedule year.
#include "CDate.h"

#include "CSchException.h"

#include "base/StrFormat.h"

CDate::CDate(int month, int day) {
  if (!setDate(month, day))
    throw CSchException(SCH_EXC_INVALID_DATE);
}

bool CDate::setDate(int month, int day) {
  if (!isValidDate(month, day))
    return false;
  m_month = month;
  m_day = day;
  return true;
}

bool CDate::isValidDate(int month, int day) { return month >= 1 && month <= 12 && day >= 1 && day <= getMaxDay(month); }

int CDate::getMaxDay(int month) {
  switch (month) {
  case 1:
  case 3:
  case 5:
  case 7:
  case 8:
  case 10:
  case 12:
    return 31;
  case 2:
    return 28;
  default:
    return 30;
  }
}

int CDate::getDayNo(int month, int day) {
  if (!isValidDate(month, day))
    throw CSchException(SCH_EXC_INVALID_DATE);
  int n = day;
  for (int m = 1; m < month; ++m)
    n += getMaxDay(m);
  return n;
}

bool CDate::setDayNo(int n) {
  if (n < 1 || n > 365)
    return false;
  int month = 1;
  while (n > getMaxDay(month)) {
    n -= getMaxDay(month);
    ++month;
  }
  m_month = month;
  m_day = n;
  return true;
}

CDate CDate::NextDate() const {
  if (m_day + 1 > getMaxDay(m_month))
    return CDate(m_month + 1, 1, Unchecked{});
  return CDate(m_month, m_day + 1, Unchecked{});
}

CDate CDate::PerDate() const {
  if (m_day == 1)
    return CDate(m_month - 1, getMaxDay(m_month - 1), Unchecked{});
  return CDate(m_month, m_day - 1, Unchecked{});
}

std::string CDate::GetMonthStr(int month) {
  static const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  if (month < 1 || month > 12)
    return {};
  return names[month - 1];
}

std::string CDate::GetDayStr(int day) { return StrFormat("%d", day); }

std::string CDate::GetStr() const { return GetMonthStr(m_month) + " " + GetDayStr(m_day); }

std::string CDate::GetDigitStr() const { return StrFormat("%d.%d", m_month, m_day); }
