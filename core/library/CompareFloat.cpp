// CompareFloat.cpp - comparison of two reals rounded to a number of decimal places.
#include "library/CompareFloat.h"

#include <algorithm>
#include <cmath>

namespace {

// A rest this close to +1 or -1 belongs to the next whole part (noise of the 0.001 scaling).
constexpr double kWholeSnap = 1e-6;

double WholePart(double x) {
  double whole = std::trunc(x);
  const double rest = x - whole;
  if (std::fabs(rest - 1.0) < kWholeSnap)
    whole += 1.0;
  else if (std::fabs(1.0 + rest) < kWholeSnap)
    whole -= 1.0;
  return whole;
}

// Half away from zero, then toward zero: kept as a double so that any number of decimals stays in
// range (the integer it stands for may exceed every integer type).
double RoundedRest(double rest, unsigned char times) {
  for (unsigned char i = 0; i < times; ++i)
    rest *= 10.0;
  return std::trunc(rest >= 0.0 ? rest + 0.5 : rest - 0.5);
}

} // namespace

int CompareFloat(double a, double b, unsigned char digits) {
  const double xa = a * 0.001;
  const double xb = b * 0.001;
  const double wa = WholePart(xa);
  const double wb = WholePart(xb);
  if (std::fabs(wa - wb) > 1.0)
    return wa < wb ? -1 : 1;
  // Whole parts one apart still meet when rounding carries the smaller across the thousand
  // (999.996 and 1000 at two decimals are both 1000.00): both rests are then taken from the smaller
  // whole part.
  const double base = wa < wb ? wa : wb;
  const unsigned char times = static_cast<unsigned char>(digits + 3);
  const double qa = RoundedRest(xa - base, times);
  const double qb = RoundedRest(xb - base, times);
  if (qa == qb)
    return 0;
  return qa < qb ? -1 : 1;
}

int CompareFullValue(double a, double b) {
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  if (std::fabs(a - b) <= kFullValueNoise * scale)
    return 0;
  return a < b ? -1 : 1;
}

bool IsGreaterOrEqual(double a, double b, double tol) { return std::fabs(a - b) < tol || a > b; }
