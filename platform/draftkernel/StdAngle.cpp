// StdAngle.cpp - angles brought into the standard range.
#include "draftkernel/StdAngle.h"

#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <numbers>

double AsStdAngle(double angle) {
  constexpr double twoPi = 2.0 * std::numbers::pi;
  if (!std::isfinite(angle))
    return 0.0;
  double a = std::fmod(angle, twoPi);
  if (a < 0.0)
    a += twoPi;
  if (a >= twoPi - _angSnap)
    a = 0.0;
  return a;
}

double CT_std_angle(double angle) { return AsStdAngle(angle); }
