// WindowSunlitArea.cpp - the shaded and sunlit area of a window under its slab shading at an hour.
#include "WindowSunlitArea.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double FacadeSunAzimuth(double elementAzimuth) {
  double a = 1.5 * std::numbers::pi - elementAzimuth;
  if (a > std::numbers::pi)
    a -= 2.0 * std::numbers::pi;
  return a;
}

double OverhangShadowDepth(const SSlabShadow& s, double altitude) {
  return std::max(0.0, s.Ah * std::tan(altitude) - (s.Eh - s.Dh));
}

double FinShadowWidth(const SSlabShadow& s, double gamma) {
  return std::max(0.0, s.Av * std::tan(std::fabs(gamma)) - s.Ev);
}

double ShadedArea(double W, double H, double Ab, double facade, double altitude, double sunAzimuth,
                  const SSlabShadow* shade) {
  if (altitude <= 0.0)
    return Ab;
  // The angle between the facade's direction and the sun's, brought into (−π, π]: a north facade
  // (π) faces a north-east morning sun (near −π) as much as a north-west evening one.
  double gamma = facade - sunAzimuth;
  while (gamma > std::numbers::pi)
    gamma -= 2.0 * std::numbers::pi;
  while (gamma <= -std::numbers::pi)
    gamma += 2.0 * std::numbers::pi;
  if (std::fabs(gamma) > std::numbers::pi / 2)
    return Ab;
  if (shade == nullptr)
    return 0.0;
  double d = OverhangShadowDepth(*shade, altitude);
  double e = FinShadowWidth(*shade, gamma);
  if constexpr (Province::kGuizhou) {
    // A shadow reaches no further than the window: beyond it the strips would overlap less than
    // their product and the union would shrink below the window.
    d = std::min(d, H);
    e = std::min(e, W);
  } else if (d > H || e > W) {
    return Ab;
  }
  const double s = e * H + d * W - d * e;
  return std::clamp(s, 0.0, std::max(Ab, 0.0));
}

double SunlitArea(double A, double shaded) { return std::max(0.0, A - shaded); }
