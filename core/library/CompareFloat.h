// CompareFloat.h - comparison of two reals rounded to a number of decimal places.
//
// The thermal values of materials and constructions are stored and shown with a fixed number of
// decimals; two values are "the same" when they agree at that many decimals, whatever noise lies
// below. This is the one comparison every library, envelope and rule test uses for that.
#pragma once

// Compares a and b rounded to `digits` decimal places: -1 when a is smaller, 0 when equal, 1 when
// larger. Each value is scaled by 0.001 and split into a whole part (snapped to the next whole
// number within 1e-6) and a rest; whole parts more than one apart decide, otherwise the rests from
// the smaller whole part are multiplied by 10 (digits + 3) times and rounded half away from zero. The count of multiplications is kept
// in one byte, so digits 253 (that is -3) multiplies no time and compares whole thousands, 254
// hundreds and 255 tens. The split keeps large values exact at their low decimals.
int CompareFloat(double a, double b, unsigned char digits);

// Full-value comparison (GB/T 8170-2008 4.3.1): a figure is judged against its limit, and a band
// chosen, by the unrounded figure, never by the figure rounded to the decimals it is shown with
// (0.304 lies above 0.30, 0.5739 above 0.57). Only binary noise is ignored: two values whose
// difference is within kFullValueNoise of their magnitude (at least 1) are equal, so a ratio worked
// out as 0.30000000000000004 still meets a limit of 0.30. -1 when a is smaller, 0 when equal, 1 when
// larger.
inline constexpr double kFullValueNoise = 1e-10;
int CompareFullValue(double a, double b);

// True when |a - b| < tol or a > b.
bool IsGreaterOrEqual(double a, double b, double tol);
