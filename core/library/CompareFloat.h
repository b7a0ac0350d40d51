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

// True when |a - b| < tol or a > b.
bool IsGreaterOrEqual(double a, double b, double tol);
