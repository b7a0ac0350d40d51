// ExtShadeMath.h - the small pieces the external-shading formulas share: usable lengths, the fitted
// polynomial of the coefficient tables and the standard's orientation class of an azimuth.
#pragma once

struct SESlabShading;

namespace ExtShadeMath {

// A projection, fin or baffle of at most this (m) is no board; a distance B below it divides
// nothing.
inline constexpr double kBoardTol = 1e-6;

// A length of a record as the formulas use it: negative or non-finite lengths count as absent (0).
double Len(double v);
// The slab with every length made usable and the transmittance kept in [0, 1] (0 when it is no
// number).
void Sanitize(SESlabShading& s);
// A slab with every value 0 (a new record holds a default overhang).
SESlabShading EmptySlab();
// The fitted polynomial: SD = a PF² + b PF + 1 with PF = A / B capped at 1, kept in [0, 1]; 1 when
// B is below kBoardTol or PF is no number.
double FitPoly(double a, double b, double A, double B);
// The applied standard's orientation class (0 east, 1 south, 2 west, 3 north) of an azimuth in
// radians from east, counter-clockwise, taken without a building (north up).
int OrientClass(double azimuth);

} // namespace ExtShadeMath
