// CPrDate.cpp - month-and-day dates of the schedule year, their day numbers and their texts.
#include "simulation/CPrDate.h"

#include "CDate.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "foundation/ListText.h"
#include "foundation/MonthDayText.h"

#include <vector>

namespace {

// Keeps a month and day valid by sending constructor values, day numbers and texts through
// setDate, which stores both fields only after isValidDate accepts them. Day numbers are made by
// adding the lengths of the earlier months, and setDayNo subtracts them again. The text readers
// extract two numbers and leave the range check to setDate.
const char* const kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

} // namespace

// The fields start as 1 and 1 because setDate leaves them untouched when it refuses the pair, and
// its result is dropped here.
CPrDate::CPrDate(int month, int day) : m_month(1), m_day(1) { setDate(month, day); }

int CPrDate::getMaxDay(int month) { return CDate::getMaxDay(month); }

// The month needs its own test, since getMaxDay answers 30 even for month 13.
bool CPrDate::isValidDate(int month, int day) { return month >= 1 && month <= 12 && day >= 1 && day <= getMaxDay(month); }

bool CPrDate::setDate(int month, int day) {
  if (!isValidDate(month, day))
    return false;
  m_month = month;
  m_day = day;
  return true;
}

int CPrDate::getDayNo(int month, int day) {
  int n = day;
  for (int m = 1; m < month; ++m)
    n += getMaxDay(m);
  return n;
}

bool CPrDate::setDayNo(int n) {
  if (n < 1 || n > 365)
    return false;
  int month = 1;
  // Day 60 loses 31 for January, leaving 29, then 28 for February, leaving 1: 1 March. The limit
  // of 365 above ends the loop by December.
  while (n > getMaxDay(month)) {
    n -= getMaxDay(month);
    ++month;
  }
  return setDate(month, n);
}

bool CPrDate::operator<(const CPrDate& other) const {
  return m_month != other.m_month ? m_month < other.m_month : m_day < other.m_day;
}

int CPrDate::GetMonthInt(std::string_view name) {
  for (int m = 1; m <= 12; ++m)
    if (EqualsNoCase(name, kMonthNames[m - 1]))
      return m;
  return 12;
}

std::string CPrDate::GetMonthStr(int month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : ""; }

std::string CPrDate::GetDayStr(int day) { return StrFormat("%d", day); }

std::string CPrDate::GetStr() const { return GetMonthStr(m_month) + " " + GetDayStr(m_day); }

bool CPrDate::SetStr(std::string_view text) {
  std::vector<std::string> pieces;
  SplitListText(text, pieces, ' ', false);
  if (pieces.size() < 2)
    return false;
  int day = 0; // read whole: "31x" is no day 31
  if (!ParseWholeInt(pieces.back(), day))
    return false;
  // The size test above keeps this index from going below zero.
  const int month = GetMonthInt(pieces[pieces.size() - 2]);
  return setDate(month, day);
}

std::string CPrDate::GetDigitStr(char sep) const { return StrFormat("%d%c%d", m_month, sep, m_day); }

bool CPrDate::SetDigitStr(std::string_view text, char sep) {
  int month = 0, day = 0;
  return ReadMonthDayDigits(text, sep, month, day) && setDate(month, day);
}
