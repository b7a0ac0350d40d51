// AcutPointMath.cpp - polar offsets, angles and distances.
#include "cad/AcutPointMath.h"

#include <cmath>
#include <numbers>

int acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result) {
  const double x = pt[0] + dist * std::cos(angle);
  const double y = pt[1] + dist * std::sin(angle);
  const double z = pt[2];
  result[0] = x, result[1] = y, result[2] = z;
  return RTNORM;
}

ads_real acutAngle(const ads_point p1, const ads_point p2) {
  double a = std::atan2(p2[1] - p1[1], p2[0] - p1[0]);
  if (a < 0.0)
    a += 2.0 * std::numbers::pi;
  return a;
}

ads_real acutDistance(const ads_point p1, const ads_point p2) {
  return std::sqrt((p2[0] - p1[0]) * (p2[0] - p1[0]) + (p2[1] - p1[1]) * (p2[1] - p1[1]) +
                   (p2[2] - p1[2]) * (p2[2] - p1[2]));
}
