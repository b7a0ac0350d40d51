// EnvelopeHeatFormulas.h - the hourly heat-gain formulas of envelope items on the design day.
//
// Temperatures in °C, irradiance in W/m², K in W/(m²·K), hours indexed 0 to 23. The indoor summer
// temperature is 26 °C; the outer and inner surface heat-transfer coefficients are 19 and
// 8.7 W/(m²·K).
#pragma once

#include "ProvinceVariant.h"

#include <optional>

inline constexpr double kIndoorSummerTemp = 26.0;
inline constexpr double kOuterSurfaceCoef = 19.0;
inline constexpr double kInnerSurfaceCoef = 8.7;

// Sol-air temperature t_sa = t_e + ρ × I / 19.
double SolAirTemp(double outdoorTemp, double absorptance, double irradiance);
// The hour whose sol-air temperature reaches the inside at hour h through a lag of ξ hours:
// h − ξ brought into 0..23 by whole days.
int LaggedHour(int hour, int lagHours);
// The decrement factor f of the equivalent temperature: 8.7 ρ / (ν K) in Guizhou, 8.7 / (ν K) in
// Jiangsu. Empty when ν K is zero or the quotient is not finite (an item without construction, or
// K = 0): such an item has no finite factor.
std::optional<double> DecrementFactor(double absorptance, double decrement, double k);
// Equivalent temperature from the lagged sol-air temperature: Guizhou 26 + f (t_sa(n) − 26);
// Jiangsu t̄_sa + f (t_sa(n) − t̄_sa) with the daily mean t̄_sa.
double EquivalentTemp(double f, double laggedSolAir, double meanSolAir);
// The internal temperature difference between two neighbour spaces: warmer − colder when that is
// more than 3 K by its full value (3.04 K is), else 0.
double InternalTempDiff(double t1, double t2);
