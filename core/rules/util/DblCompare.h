// DblCompare.h - comparisons of two doubles within an explicit tolerance.
//
// Used to tell whether two air-conditioning systems carry the same parameters, by result writers and
// by the gbXML import. Strict: a difference of exactly the tolerance is not "equal" and is "greater".
#pragma once

// True when |a - b| < tol; false when the difference is tol or more, or either value is NaN. A
// tolerance of 0 makes nothing equal.
bool DblEqual(double a, double b, double tol);
// True when a > b and |a - b| >= tol; false when a <= b, the difference is below tol or either value
// is NaN. A tolerance of 0 is the plain a > b.
bool DblGreater(double a, double b, double tol);
