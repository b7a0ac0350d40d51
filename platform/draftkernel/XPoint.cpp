// XPoint.cpp - distances, angles, comparisons and transformations of points.
#include "draftkernel/XPoint.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>

double XPoint::Distance(const XPoint& p) const { return (*this - p).Length(); }

double XPoint::Distance2d(const XPoint& p) const { return std::hypot(x - p.x, y - p.y); }

double XPoint::Length() const { return std::sqrt(x * x + y * y + z * z); }

double XPoint::Length2d() const { return std::hypot(x, y); }

double XPoint::Angle2d() const { return AsStdAngle(std::atan2(y, x)); }

bool XPoint::Normalize() {
  const double len = Length();
  if (!(len > 1e-12))
    return false;
  x /= len;
  y /= len;
  z /= len;
  return true;
}

XPoint XPoint::Normalized() const {
  XPoint r = *this;
  r.Normalize();
  return r;
}

bool XPoint::IsEqual(const XPoint& p, double tol) const { return Distance(p) <= (tol < 0.0 ? _distSnap : tol); }

bool XPoint::IsEqual2d(const XPoint& p, double tol) const {
  return Distance2d(p) <= (tol < 0.0 ? _distSnap : tol);
}

XPoint& XPoint::TransformBy(const AcGeMatrix3d& m) {
  AcGePoint3d p = AsPoint();
  *this = p.transformBy(m);
  return *this;
}

XPoint& XPoint::TransformVecBy(const AcGeMatrix3d& m) {
  AcGeVector3d v = AsVector();
  *this = v.transformBy(m);
  return *this;
}

AcGeMatrix3d XPoint::GetRotationMatrix(double angle, const XPoint& axis) const {
  return AcGeMatrix3d::rotation(angle, axis.AsVector(), AsPoint());
}
