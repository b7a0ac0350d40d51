// CompareFloat.cpp - comparison of two reals rounded to a number of decimal places.
#include "library/CompareFloat.h"

#include <cmath>

namespace {

void Split(double value, double& whole, double& rest) {
  const double x = value * 0.001;
  whole = std::trunc(x);
  if (std::fabs(x - (whole + 1.0)) < 1e-6)
    whole += 1.0;
  else if (std::fabs(x - (whole - 1.0)) < 1e-6)
    whole -= 1.0;
  rest = x - whole;
}

} // namespace

int CompareFloat(double a, double b, int decimals) {
  double wa, ra, wb, rb;
  Split(a, wa, ra);
  Split(b, wb, rb);
  if (wa != wb)
    return wa < wb ? -1 : 1;
  const double scale = std::pow(10.0, decimals + 3);
  const double qa = std::round(ra * scale); // std::round rounds half away from zero
  const double qb = std::round(rb * scale);
  if (qa == qb)
    return 0;
  return qa < qb ? -1 : 1;
}
