// SolarAngles.cpp - where the sun stands at an hour of the summer design day.
#include "SolarAngles.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = 0.017453292519943295;        // radians per degree
constexpr double kDeclination = 0.35953782591083194;    // 20.6 degrees
constexpr double kHourShift = 0.100982771;              // hours
constexpr double kHourAngle = 0.2617993877991494;       // π/12 radians per hour
constexpr double kAzimuthEpsilon = 1e-9;                // radians

} // namespace

void CalSunVector(double& altitude, double& azimuth, const double& latitude, int hour) {
  const double phi = latitude * kDegree;
  const double delta = kDeclination;
  const double omega = (hour - kHourShift - 12) * kHourAngle;
  const double beta = std::asin(std::cos(omega) * std::cos(phi) * std::cos(delta) + std::sin(delta) * std::sin(phi));
  double a = std::asin(std::sin(omega) * std::cos(delta) / std::cos(beta));
  // The arcsine only reaches ±π/2: a sun north of the east-west line is folded back there.
  const double northTest = (std::sin(phi) * std::sin(beta) - std::sin(delta)) / (std::cos(beta) * std::cos(delta));
  if (northTest < 0 && std::fabs(a) > kAzimuthEpsilon)
    a = std::copysign(kPi - std::fabs(a), a);
  altitude = beta;
  azimuth = a;
}

AcGeVector3d CalSunVector(const double& latitude, int hour) {
  double beta = 0.0, a = 0.0;
  CalSunVector(beta, a, latitude, hour);
  // The Z axis tilted by π/2 - β about X, then turned by A about -Z.
  return AcGeVector3d(-std::cos(beta) * std::sin(a), -std::cos(beta) * std::cos(a), std::sin(beta));
}
