// AcGeVector3d.cpp - space vector lengths, angles, rotation and comparisons.
#include "cad/AcGeVector3d.h"

#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePlane.h"

#include <cmath>
#include <numbers>

const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

double AcGeVector3d::length() const { return std::sqrt(lengthSqrd()); }

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
  // atan2 of |cross| and dot keeps full precision near 0 and pi, where acos does not.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
  const double a = angleTo(v);
  if (crossProduct(v).dotProduct(reference) < 0.0) {
    const double r = 2.0 * std::numbers::pi - a;
    return r >= 2.0 * std::numbers::pi ? 0.0 : r;
  }
  return a;
}

double AcGeVector3d::angleOnPlane(const AcGePlane& plane) const {
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  const AcGeVector3d n = plane.normal();
  const AcGeVector3d w = n.crossProduct(u).normal(); // in the plane, a quarter turn from u
  const AcGeVector3d p = *this - n * dotProduct(n);
  double a = std::atan2(p.dotProduct(w), p.dotProduct(u.normal()));
  if (a < 0.0)
    a += 2.0 * std::numbers::pi;
  return a >= 2.0 * std::numbers::pi ? 0.0 : a;
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
  AcGeVector3d r = *this;
  return r.normalize(tol);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) {
  const double len = length();
  if (len > tol.equalVector())
    *this /= len;
  else
    set(0.0, 0.0, 0.0);
  return *this;
}

AcGeVector3d AcGeVector3d::perpVector() const {
  // The arbitrary-axis rule of the drawing exchange format: near the z axis take y x N, else z x N.
  const AcGeVector3d n = normal();
  const double limit = 1.0 / 64.0;
  const AcGeVector3d a = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? kYAxis.crossProduct(n)
                                                                            : kZAxis.crossProduct(n);
  return a.normal();
}

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
  return transformBy(AcGeMatrix3d::rotation(angle, axis));
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) {
  const double nx = m.entry[0][0] * x + m.entry[0][1] * y + m.entry[0][2] * z;
  const double ny = m.entry[1][0] * x + m.entry[1][1] * y + m.entry[1][2] * z;
  const double nz = m.entry[2][0] * x + m.entry[2][1] * y + m.entry[2][2] * z;
  return set(nx, ny, nz);
}

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  const AcGeVector3d a = normal(tol), b = v.normal(tol);
  if (a.isZeroLength(tol) || b.isZeroLength(tol))
    return false;
  return a.crossProduct(b).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  const AcGeVector3d a = normal(tol), b = v.normal(tol);
  if (a.isZeroLength(tol) || b.isZeroLength(tol))
    return false;
  return std::fabs(a.dotProduct(b)) <= tol.equalVector();
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) {
  AcGeVector3d r = v;
  return r.transformBy(m);
}
