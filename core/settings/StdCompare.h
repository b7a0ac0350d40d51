// StdCompare.h - comparison of two values at a number of decimals, as the standard's rules compare.
#pragma once

#include <cmath>

// -1, 0 or 1 as `a` is below, equal to or above `b` once both are rounded to `decimals` decimal places
// (halves away from zero).
inline int StdCompareAt(double a, double b, int decimals) {
  double f = std::pow(10.0, decimals);
  double ra = std::round(a * f), rb = std::round(b * f);
  return ra < rb ? -1 : (ra > rb ? 1 : 0);
}
