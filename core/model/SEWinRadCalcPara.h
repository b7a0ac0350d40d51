// SEWinRadCalcPara.h - the periods of a window irradiation run: the summer and the winter of the
// year the radiation gains are summed over.
#pragma once

#include <cstdint>

struct SEWinRadCalcPara {
  // Summer 1 June 00:00:00 to 31 August 23:59:59, winter 1 November 00:00:00 to 31 March
  // 23:59:59, all of 2014 in local time (the winter wraps over the new year).
  SEWinRadCalcPara();

  // Not read by the shading runs.
  int m_i1 = 0;
  int m_i2 = 0;
  int m_i3 = 0;
  // Civil instants of the local clock (CivilSeconds: seconds since 1970-01-01 00:00 of that
  // clock, no time zone). A season whose end lies before its start wraps over the new year.
  int64_t m_tSummerStart = 0;
  int64_t m_tSummerEnd = 0;
  int64_t m_tWinterStart = 0;
  int64_t m_tWinterEnd = 0;
};
