// SESunCalc.cpp - hour angle, altitude and azimuth of the sun (spherical astronomy, no
// refraction).
#include "shading/SESunCalc.h"

#include "shading/SEDate.h"

#include "draftkernel/StdAngle.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kStandardMeridian = 120.0;  // degrees east, China standard time
// cos h below this: the sun stands at the zenith and has no azimuth; |S -+ 1| below it: due
// east or west.
constexpr double kZenithCos = 1e-9;
constexpr double kDegree = kPi / 180.0;
}  // namespace

void SESunCalc::SetDate(const SEDate& date) {
  m_dDeclination = date.Declination();
  m_dEquationOfTime = date.EquationOfTime();
}

void SESunCalc::GetAltitudeAzimuth(double minutes, bool useSolarTime, double& altitude,
                                   double& azimuth) const {
  double t = minutes / 60.0;
  if (useSolarTime)
    t -= (kStandardMeridian - m_dLongitude) / 15.0 - m_dEquationOfTime;
  const double omega = (t - 12.0) * kPi / 12.0;
  const double phi = m_dLatitude * kDegree;
  const double delta = m_dDeclination * kDegree;
  double s = std::cos(omega) * std::cos(phi) * std::cos(delta) + std::sin(phi) * std::sin(delta);
  s = std::fmax(-1.0, std::fmin(1.0, s));
  const double h = std::asin(s);
  double a = 0.0;
  const double cosH = std::cos(h);
  if (std::fabs(cosH) >= kZenithCos) {
    const double sinA = std::sin(omega) * std::cos(delta) / cosH;
    if (std::fabs(sinA - 1.0) < kZenithCos)
      a = kPi / 2;
    else if (std::fabs(sinA + 1.0) < kZenithCos)
      a = -kPi / 2;
    else
      a = std::asin(std::fmax(-1.0, std::fmin(1.0, sinA)));
    const double cz = (std::sin(h) * std::sin(phi) - std::sin(delta)) / (std::cos(phi) * cosH);
    if (cz < 0)  // the sun stands in the northern half of the sky
      a = a >= 0 ? kPi - a : -kPi - a;
  }
  altitude = h;
  azimuth = a;
}

XPoint SESunCalc::GetSunVector(double minutes, bool useSolarTime) const {
  double h = 0, a = 0;
  GetAltitudeAzimuth(minutes, useSolarTime, h, a);
  return XPoint(std::sin(a) * std::cos(h), std::cos(a) * std::cos(h), -std::sin(h));
}

bool SESunCalc::GetSunAngles(bool useSolarTime, int minutes, double& altitude,
                             double& azimuth) const {
  double h = 0, a = 0;
  GetAltitudeAzimuth(minutes, useSolarTime, h, a);
  altitude = h;
  azimuth = CT_std_angle(1.5 * kPi - a);
  return h > _angSnap;
}
