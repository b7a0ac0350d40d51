// WeatherYearFixture.h - a whole weather year built in memory, every hour of it filled by a formula
// of its month and hour, for the tests of the chart and the table.
#pragma once

#include "weather/SPubLoad.h"
#include "weather/STimeKeys.h"

namespace weather_test {

// A year of 365 days whose every hour `fill(month, hour, values)` sets.
template <class Fill> CYearPubLoad MakeYearOf(Fill fill) {
  CYearPubLoad year;
  for (int m = 1; m <= 12; ++m) {
    SMonthPubLoad& month = year.GetMonth(SMonthCls(m));
    for (int d = 1; d <= MonthDays(m); ++d) {
      SDayPubLoad& day = month.GetDay(SDateCls(m, d));
      for (int h = 0; h < 24; ++h)
        fill(m, h, day.GetHour(SHourCls(h)));
    }
  }
  return year;
}

} // namespace weather_test
