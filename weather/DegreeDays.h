// DegreeDays.h - heating degree days on the base 18 °C and cooling degree days on the base 26 °C
// (HDD18, CDD26) of the weather year, from the daily mean dry-bulb temperature, as JGJ 26 and
// GB 50176 define them: HDD18 sums 18 - mean over the days below 18 °C, CDD26 sums mean - 26 over
// the days above 26 °C.
#pragma once

#include <vector>

class SDayPubLoad;

// °C·d.
struct SDegreeDays {
  double hdd18 = 0;
  double cdd26 = 0;
};

// The degree days of `days`. A day counts only with its 24 hours (a year cut short by a user break
// counts its complete days only); its mean is the sum of its hourly dry bulbs divided by 24. With
// `inchPound` the stored dry bulbs are °F and are converted to °C first.
SDegreeDays CalcDegreeDays(const std::vector<const SDayPubLoad*>& days, bool inchPound);
