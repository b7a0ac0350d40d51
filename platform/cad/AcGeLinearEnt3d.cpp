// AcGeLinearEnt3d.cpp - projection and meeting points of straight space curves.
#include "cad/AcGeLinearEnt3d.h"

#include <cmath>

double AcGeLinearEnt3d::paramOf(const AcGePoint3d& pt) const {
  const double dd = m_dir.lengthSqrd();
  return dd == 0.0 ? 0.0 : (pt - m_point).dotProduct(m_dir) / dd;
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& pt, const AcGeTol&) const {
  return evalPoint(clampParam(paramOf(pt)));
}

bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& pt, const AcGeTol& tol) const {
  if (m_dir.isZeroLength(tol) || other.m_dir.isZeroLength(tol) || isParallelTo(other, tol))
    return false;
  // Closest points of the two unbounded lines.
  const AcGeVector3d w = m_point - other.m_point;
  const double a = m_dir.dotProduct(m_dir), b = m_dir.dotProduct(other.m_dir), c = other.m_dir.dotProduct(other.m_dir);
  const double d = m_dir.dotProduct(w), e = other.m_dir.dotProduct(w);
  const double den = a * c - b * b;
  if (den == 0.0)
    return false;
  const double s = (b * e - c * d) / den;
  const double t = (a * e - b * d) / den;
  const AcGePoint3d p = evalPoint(s), q = other.evalPoint(t);
  if (p.distanceTo(q) > tol.equalPoint())
    return false;
  const AcGePoint3d m = p + (q - p) * 0.5;
  if (!isOn(m, tol) || !other.isOn(m, tol))
    return false;
  pt = m;
  return true;
}

bool AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
  return m_dir.isParallelTo(other.m_dir, tol);
}

bool AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
  if (!isParallelTo(other, tol))
    return false;
  const double dd = m_dir.lengthSqrd();
  const AcGePoint3d foot = m_point + m_dir * ((other.m_point - m_point).dotProduct(m_dir) / dd);
  return foot.distanceTo(other.m_point) <= tol.equalPoint();
}
