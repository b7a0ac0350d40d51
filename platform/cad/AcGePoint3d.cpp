// AcGePoint3d.cpp - distances, transformations and comparison of space points.
#include "cad/AcGePoint3d.h"

#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePlane.h"

#include <cmath>

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

AcGePoint3d::AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& pt) {
  *this = plane.evalPoint(pt);
}

AcGePoint2d AcGePoint3d::convert2d(const AcGePlane& plane) const { return plane.paramOf(*this); }

double AcGePoint3d::distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) {
  const auto& e = m.entry;
  const double nx = e[0][0] * x + e[0][1] * y + e[0][2] * z + e[0][3];
  const double ny = e[1][0] * x + e[1][1] * y + e[1][2] * z + e[1][3];
  const double nz = e[2][0] * x + e[2][1] * y + e[2][2] * z + e[2][3];
  const double w = e[3][0] * x + e[3][1] * y + e[3][2] * z + e[3][3];
  if (w != 1.0 && w != 0.0)
    return set(nx / w, ny / w, nz / w);
  return set(nx, ny, nz);
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& about) {
  *this = about + (*this - about) * factor;
  return *this;
}

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& about) {
  return transformBy(AcGeMatrix3d::rotation(angle, axis, about));
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane& plane) const { return plane.closestPointTo(*this); }

bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, const AcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}

AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  AcGePoint3d r = p;
  return r.transformBy(m);
}
