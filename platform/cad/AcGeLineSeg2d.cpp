// AcGeLineSeg2d.cpp - projection, distance and meeting points of plane segments.
#include "cad/AcGeLineSeg2d.h"

#include <algorithm>
#include <cmath>

AcGeLineSeg2d& AcGeLineSeg2d::set(const AcGePoint2d& start, const AcGePoint2d& end) {
  m_start = start;
  m_end = end;
  return *this;
}

AcGePoint2d AcGeLineSeg2d::midPoint() const { return {(m_start.x + m_end.x) / 2.0, (m_start.y + m_end.y) / 2.0}; }

double AcGeLineSeg2d::paramOf(const AcGePoint2d& pt) const {
  const AcGeVector2d d = direction();
  const double dd = d.lengthSqrd();
  return dd == 0.0 ? 0.0 : (pt - m_start).dotProduct(d) / dd;
}

AcGePoint2d AcGeLineSeg2d::closestPointTo(const AcGePoint2d& pt) const {
  return evalPoint(std::clamp(paramOf(pt), 0.0, 1.0));
}

double AcGeLineSeg2d::distanceTo(const AcGePoint2d& pt) const { return pt.distanceTo(closestPointTo(pt)); }

bool AcGeLineSeg2d::isOn(const AcGePoint2d& pt, const AcGeTol& tol) const {
  return distanceTo(pt) <= tol.equalPoint();
}

bool AcGeLineSeg2d::intersectWith(const AcGeLineSeg2d& other, AcGePoint2d& pt, const AcGeTol& tol) const {
  const AcGeVector2d d1 = direction(), d2 = other.direction();
  if (d1.isZeroLength(tol) || d2.isZeroLength(tol) || d1.isParallelTo(d2, tol))
    return false;
  const double den = d1.crossProduct(d2);
  const AcGeVector2d w = other.m_start - m_start;
  const double s = w.crossProduct(d2) / den;
  const AcGePoint2d p = evalPoint(s);
  if (!isOn(p, tol) || !other.isOn(p, tol))
    return false;
  pt = p;
  return true;
}
