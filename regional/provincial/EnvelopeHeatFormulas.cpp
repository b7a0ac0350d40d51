// EnvelopeHeatFormulas.cpp - the hourly heat-gain formulas of envelope items on the design day.
#include "EnvelopeHeatFormulas.h"

#include "library/CompareFloat.h"

#include <cmath>

// Stateless steps of the heat flow through an envelope item: the sol-air temperature of the lagged
// hour is damped around a base temperature by the decrement factor.
double SolAirTemp(double outdoorTemp, double absorptance, double irradiance) {
  return outdoorTemp + absorptance * irradiance / kOuterSurfaceCoef;
}

int LaggedHour(int hour, int lagHours) {
  int n = hour - lagHours;
  // Loops rather than correcting once, so that lags over a day wrap too: hour 3 with a lag of 30
  // gives -27, then -3, then 21.
  while (n < 0)
    n += 24;
  while (n > 23)
    n -= 24;
  return n;
}

std::optional<double> DecrementFactor(double absorptance, double decrement, double k) {
  const double denominator = decrement * k;
  const double numerator = Province::kGuizhou ? kInnerSurfaceCoef * absorptance : kInnerSurfaceCoef;
  if (denominator == 0.0)
    return std::nullopt;
  const double f = numerator / denominator;
  if (!std::isfinite(f))
    return std::nullopt;
  return f;
}

double EquivalentTemp(double f, double laggedSolAir, double meanSolAir) {
  const double base = Province::kGuizhou ? kIndoorSummerTemp : meanSolAir;
  return base + f * (laggedSolAir - base);
}

double InternalTempDiff(double t1, double t2) {
  const double diff = std::fabs(t1 - t2);
  return CompareFullValue(diff, 3.0) > 0 ? diff : 0.0;
}
