// AcGePlane.cpp - plane construction, coordinates, distances and line meetings.
#include "cad/AcGePlane.h"

#include "cad/AcGeLinearEnt3d.h"

#include <cmath>

// Built from literals: the axis constants of the other files may not be initialised yet when these
// are (the order of static initialisation across files is not fixed).
const AcGePlane AcGePlane::kXYPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0));
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1));
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0));

AcGePlane::AcGePlane() { set(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis); }

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) { set(origin, normal); }

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
  set(origin, uAxis, vAxis);
}

AcGePlane::AcGePlane(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) {
  set(p1, p2 - p1, p3 - p1);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal) {
  m_origin = origin;
  m_normal = normal.normal();
  if (m_normal.isZeroLength()) {
    m_uAxis = m_vAxis = AcGeVector3d::kIdentity;
    return *this;
  }
  m_uAxis = m_normal.perpVector();
  m_vAxis = m_normal.crossProduct(m_uAxis).normal();
  return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
  m_origin = origin;
  m_uAxis = uAxis;
  m_vAxis = vAxis;
  m_normal = uAxis.crossProduct(vAxis).normal();
  return *this;
}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& uAxis, AcGeVector3d& vAxis) const {
  origin = m_origin;
  uAxis = m_uAxis;
  vAxis = m_vAxis;
}

AcGePoint2d AcGePlane::paramOf(const AcGePoint3d& pt) const {
  // Solve d = u*a + v*b in the least-squares sense (exact for a point of the plane); the axes
  // need not be perpendicular or of unit length.
  const AcGeVector3d d = pt - m_origin;
  const double uu = m_uAxis.dotProduct(m_uAxis), uv = m_uAxis.dotProduct(m_vAxis),
               vv = m_vAxis.dotProduct(m_vAxis);
  const double du = d.dotProduct(m_uAxis), dv = d.dotProduct(m_vAxis);
  const double den = uu * vv - uv * uv;
  if (den == 0.0)
    return {};
  return {(du * vv - dv * uv) / den, (dv * uu - du * uv) / den};
}

AcGePoint3d AcGePlane::evalPoint(const AcGePoint2d& param) const {
  return m_origin + m_uAxis * param.x + m_vAxis * param.y;
}

double AcGePlane::signedDistanceTo(const AcGePoint3d& pt) const { return (pt - m_origin).dotProduct(m_normal); }

double AcGePlane::distanceTo(const AcGePoint3d& pt) const { return std::fabs(signedDistanceTo(pt)); }

AcGePoint3d AcGePlane::closestPointTo(const AcGePoint3d& pt) const { return pt - m_normal * signedDistanceTo(pt); }

bool AcGePlane::isOn(const AcGePoint3d& pt, const AcGeTol& tol) const { return distanceTo(pt) <= tol.equalPoint(); }

bool AcGePlane::isParallelTo(const AcGePlane& other, const AcGeTol& tol) const {
  return m_normal.isParallelTo(other.m_normal, tol);
}

bool AcGePlane::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& pt, const AcGeTol& tol) const {
  const AcGeVector3d d = line.direction();
  const double den = d.dotProduct(m_normal);
  if (std::fabs(den) <= tol.equalVector() * d.length())
    return false;
  const double t = (m_origin - line.pointOnLine()).dotProduct(m_normal) / den;
  const AcGePoint3d p = line.pointOnLine() + d * t;
  if (!line.isOn(p, tol))
    return false;
  pt = p;
  return true;
}
