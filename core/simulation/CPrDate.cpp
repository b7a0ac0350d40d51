// CPrDate.cpp - month-and-day dates of the schedule year and their digit texts.
#include "simulation/CPrDate.h"

#include "CDate.h"
#include "base/StrFormat.h"
#include "foundation/MonthDayText.h"

CPrDate::CPrDate(int month, int day) : m_month(1), m_day(1) { setDate(month, day); }

int CPrDate::getMaxDay(int month) { return CDate::getMaxDay(month); }

bool CPrDate::isValidDate(int month, int day) { return month >= 1 && month <= 12 && day >= 1 && day <= getMaxDay(month); }

bool CPrDate::setDate(int month, int day) {
  if (!isValidDate(month, day))
    return false;
  m_month = month;
  m_day = day;
  return true;
}

std::string CPrDate::GetDigitStr(char sep) const { return StrFormat("%d%c%d", m_month, sep, m_day); }

bool CPrDate::SetDigitStr(std::string_view text, char sep) {
  int month = 0, day = 0;
  return ReadMonthDayDigits(text, sep, month, day) && setDate(month, day);
}
