// AcGeCurve3d.cpp - distance and on-curve tests common to space curves.
#include "cad/AcGeCurve3d.h"

double AcGeCurve3d::distanceTo(const AcGePoint3d& pt, const AcGeTol& tol) const {
  return pt.distanceTo(closestPointTo(pt, tol));
}

bool AcGeCurve3d::isOn(const AcGePoint3d& pt, const AcGeTol& tol) const {
  return distanceTo(pt, tol) <= tol.equalPoint();
}
