// ArcDivision.cpp - piece counts of arcs for a chord tolerance.
#include "draftkernel/ArcDivision.h"

#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int GetCirDivNum(double radius, double angle, double chordTol) {
  const double r = std::fabs(radius), a = std::fabs(angle);
  if (!(r > 0.0) || !(a > 0.0) || !std::isfinite(r) || !std::isfinite(a))
    return 1;
  const double tol = chordTol > 0.0 ? chordTol : _distSnap;
  // A chord over the angle phi strays r (1 - cos(phi / 2)) from its arc.
  const double step = tol >= r ? std::numbers::pi : 2.0 * std::acos(1.0 - tol / r);
  const double n = std::ceil(a / step - 1e-9);
  return static_cast<int>(std::clamp(n, 1.0, 30.0));
}

double CirDivPerCircle(double radius, double chordTol) {
  const double r = std::fabs(radius);
  if (!(r > 0.0) || !std::isfinite(r))
    return 1.0;
  const double tol = chordTol > 0.0 ? chordTol : _distSnap;
  const double step = tol >= r ? std::numbers::pi : 2.0 * std::acos(1.0 - tol / r);
  return std::max(1.0, std::ceil(2.0 * std::numbers::pi / step - 1e-9));
}
