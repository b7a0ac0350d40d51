// ExtShadeMath.cpp - usable lengths, the fitted polynomial and the orientation class.
#include "records/ExtShadeMath.h"

#include "records/SESlabShading.h"

#include "settings/CVesStdSetting.h"

#include "draftkernel/StdAngle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ExtShadeMath {

double Len(double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; }

void Sanitize(SESlabShading& s) {
  for (double* v : {&s.Ah, &s.Eh, &s.Av, &s.Ev, &s.Dh})
    *v = Len(*v);
  s.nStar = std::isfinite(s.nStar) ? std::clamp(s.nStar, 0.0, 1.0) : 0.0;
}

SESlabShading EmptySlab() {
  SESlabShading s;
  s.Ah = s.Eh = s.Av = s.Ev = s.Dh = s.nStar = 0.0;
  return s;
}

double FitPoly(double a, double b, double A, double B) {
  if (!(B >= kBoardTol))
    return 1.0;
  double pf = A / B;
  if (!std::isfinite(pf))
    return 1.0;
  pf = std::min(pf, 1.0);
  const double sd = a * pf * pf + b * pf + 1.0;
  return std::isfinite(sd) ? std::clamp(sd, 0.0, 1.0) : 1.0;
}

int OrientClass(double azimuth) {
  const double deg = AsStdAngle(azimuth) * 180.0 / std::numbers::pi;
  const int o = CVesStdSetting::g_stdSet.CalAzimuthType(deg, nullptr);
  return o >= 0 && o <= 3 ? o : 3;
}

} // namespace ExtShadeMath
