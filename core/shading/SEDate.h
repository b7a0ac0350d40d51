// SEDate.h - a civil date (local calendar, no time zone) with the day number, the sun's
// declination and the equation of time of that day.
//
// The declination and equation-of-time series are the Fourier fits over the day angle
// 2*pi*(n - N0)/365.2422 used in Chinese building-climate practice, N0 = 79.6764 + 0.2422*(y - 1985)
// - floor((y - 1985)/4) the day number of the spring equinox of year y.
#pragma once

struct SEDate {
  int year = 0;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31

  // Day of the year, 1 January = 1. Every year divisible by 4 counts as a leap year (no century
  // rule: the series below are fitted over 1900-2099 only, where the two rules agree, but 2100 is
  // leap here too). A month outside 1..12 takes December's offset.
  int DayOfYear() const;
  // True when DayOfYear counts 29 February in this year.
  bool IsLeapYear() const { return year % 4 == 0; }
  // Declination of the sun (degrees, north positive).
  double Declination() const;
  // Equation of time (hours): true solar time minus mean solar time.
  double EquationOfTime() const;
  // The day angle theta_d (radians) both series are evaluated at.
  double DayAngle() const;
  // Day number of the spring equinox of the year (N0 above).
  double EquinoxDayNumber() const;
};
