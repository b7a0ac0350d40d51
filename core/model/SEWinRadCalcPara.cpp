// SEWinRadCalcPara.cpp - the default periods of a window irradiation run.
#include "model/SEWinRadCalcPara.h"

#include <ctime>

namespace {

// The local calendar time of that instant; the system decides on daylight saving.
int64_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&t));
}

} // namespace

SEWinRadCalcPara::SEWinRadCalcPara()
    : m_tSummerStart(LocalTime(2014, 6, 1, 0, 0, 0)), m_tSummerEnd(LocalTime(2014, 8, 31, 23, 59, 59)),
      m_tWinterStart(LocalTime(2014, 11, 1, 0, 0, 0)), m_tWinterEnd(LocalTime(2014, 3, 31, 23, 59, 59)) {}
