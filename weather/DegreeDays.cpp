// DegreeDays.cpp - HDD18 and CDD26 of a list of days.
#include "weather/DegreeDays.h"

#include "weather/SPubLoad.h"

// Averages each complete day's dry bulb and adds its distance below 18 °C or above 26 °C to the
// matching sum.
SDegreeDays CalcDegreeDays(const std::vector<const SDayPubLoad*>& days, bool inchPound) {
  SDegreeDays dd;
  for (const SDayPubLoad* day : days) {
    if (!day)
      continue;
    double sum = 0;
    int n = 0;
    for (const auto& [hour, rec] : day->Hours()) {
      sum += inchPound ? (rec.m_dDryBulb - 32) * 5 / 9 : rec.m_dDryBulb;
      if (++n == 24)
        break;
    }
    if (n < 24)
      continue;
    const double mean = sum / 24;
    // A mean of 10 adds 8 to hdd18; exactly 18 or 26 adds nothing.
    if (mean < 18)
      dd.hdd18 += 18 - mean;
    else if (mean > 26)
      dd.cdd26 += mean - 26;
  }
  return dd;
}
