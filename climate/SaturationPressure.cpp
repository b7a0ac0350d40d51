// SaturationPressure.cpp - saturation pressure of water vapour from the Goff-Gratch equations.
#include "SaturationPressure.h"

#include <cmath>

double GoffGratchSaturationPressure(double celsius) {
  const double t = celsius + 273.15; // K
  double log10hPa;
  if (celsius >= 0.0) {
    const double ts = 373.15;    // steam-point temperature, K
    const double ews = 1013.246; // saturation pressure at the steam point, hPa
    log10hPa = -7.90298 * (ts / t - 1.0) + 5.02808 * std::log10(ts / t) -
               1.3816e-7 * (std::pow(10.0, 11.344 * (1.0 - t / ts)) - 1.0) +
               8.1328e-3 * (std::pow(10.0, -3.49149 * (ts / t - 1.0)) - 1.0) + std::log10(ews);
  } else {
    const double t0 = 273.16;  // triple-point temperature, K
    const double ei0 = 6.1071; // saturation pressure over ice at the triple point, hPa
    log10hPa = -9.09718 * (t0 / t - 1.0) - 3.56654 * std::log10(t0 / t) + 0.876793 * (1.0 - t / t0) +
               std::log10(ei0);
  }
  return std::pow(10.0, log10hPa) * 100.0;
}
