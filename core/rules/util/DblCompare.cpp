// DblCompare.cpp - tolerance comparisons of doubles.
#include "rules/util/DblCompare.h"

#include <cmath>

bool DblEqual(double a, double b, double tol) { return std::fabs(a - b) < tol; }

bool DblGreater(double a, double b, double tol) { return a > b && std::fabs(a - b) >= tol; }
