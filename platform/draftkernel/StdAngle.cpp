// StdAngle.cpp - standard angles, frames from axes and arc division counts.
#include "draftkernel/StdAngle.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double AsStdAngle(double angle) {
  constexpr double twoPi = 2.0 * std::numbers::pi;
  if (!std::isfinite(angle))
    return 0.0;
  double a = std::fmod(angle, twoPi);
  if (a < 0.0)
    a += twoPi;
  if (a >= twoPi - _angSnap)
    a = 0.0;
  return a;
}

double CT_std_angle(double angle) { return AsStdAngle(angle); }

bool get_matrix(const XPoint& origin, const XPoint& xAxis, const XPoint& yAxis, AcGeMatrix3d& m) {
  m.setToIdentity();
  AcGeVector3d x = xAxis.AsVector().normal();
  AcGeVector3d y = yAxis.AsVector();
  if (x.isZeroLength())
    return false;
  y = (y - x * y.dotProduct(x)).normal();
  if (y.isZeroLength())
    return false;
  const AcGeVector3d z = x.crossProduct(y);
  AcGeMatrix3d frame;
  frame.setCoordSystem(origin.AsPoint(), x, y, z);
  m = frame.inverse();
  return true;
}

AcGeMatrix3d GetEcs2WcsMatrix(const XPoint& normal) { return AcGeMatrix3d::planeToWorld(normal.AsVector()); }

int GetCirDivNum(double radius, double angle, double chordTol) {
  const double r = std::fabs(radius), a = std::fabs(angle);
  if (!(r > 0.0) || !(a > 0.0) || !std::isfinite(r) || !std::isfinite(a))
    return 1;
  const double tol = chordTol > 0.0 ? chordTol : _distSnap;
  const double step = tol >= r ? std::numbers::pi : 2.0 * std::acos(1.0 - tol / r);
  const double n = std::ceil(a / step - 1e-9);
  return static_cast<int>(std::clamp(n, 1.0, 30.0));
}
