// CompareFloat.h - comparison of two reals rounded to a number of decimal places.
//
// The thermal values of materials and constructions are stored and shown with a fixed number of
// decimals; two values are "the same" when they agree at that many decimals, whatever noise lies
// below. This is the one comparison every library and envelope test uses for that.
#pragma once

// Compares a and b rounded to `decimals` decimal places: -1 when a is smaller, 0 when equal, 1 when
// larger. Each value is scaled by 0.001 and split into a whole part (snapped to the next whole
// number within 1e-6) and a rest; the whole parts are compared first, then the rests scaled by
// 10^(decimals + 3) and rounded half away from zero. The split keeps large values exact at their
// low decimals.
int CompareFloat(double a, double b, int decimals);
