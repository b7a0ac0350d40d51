// XPoint.h - a point or vector of the architecture geometry (drawing units, millimetres).
//
// Comparisons use the global distance tolerance _distSnap (XPushPrec.h).
#pragma once

#include "cad/AcGePoint2d.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGeVector3d.h"

class AcGeMatrix3d;

class XPoint {
public:
  XPoint() = default;
  XPoint(double xx, double yy, double zz = 0.0) : x(xx), y(yy), z(zz) {}
  XPoint(const AcGePoint3d& p) : x(p.x), y(p.y), z(p.z) {}
  XPoint(const AcGeVector3d& v) : x(v.x), y(v.y), z(v.z) {}
  XPoint(const AcGePoint2d& p) : x(p.x), y(p.y) {}

  AcGePoint3d AsPoint() const { return {x, y, z}; }
  AcGeVector3d AsVector() const { return {x, y, z}; }
  AcGePoint2d AsPoint2d() const { return {x, y}; }
  operator AcGePoint3d() const { return AsPoint(); }

  XPoint operator+(const XPoint& p) const { return {x + p.x, y + p.y, z + p.z}; }
  XPoint operator-(const XPoint& p) const { return {x - p.x, y - p.y, z - p.z}; }
  XPoint operator-() const { return {-x, -y, -z}; }
  XPoint operator*(double s) const { return {x * s, y * s, z * s}; }
  XPoint operator/(double s) const { return {x / s, y / s, z / s}; }
  XPoint& operator+=(const XPoint& p) { x += p.x; y += p.y; z += p.z; return *this; }
  XPoint& operator-=(const XPoint& p) { x -= p.x; y -= p.y; z -= p.z; return *this; }
  XPoint& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  // Equal within _distSnap in space.
  bool operator==(const XPoint& p) const { return IsEqual(p); }

  void Set(double xx, double yy, double zz = 0.0) { x = xx; y = yy; z = zz; }
  double Distance(const XPoint& p) const;
  double Distance2d(const XPoint& p) const; // ignores z
  double Length() const;
  double Length2d() const;
  double Dot(const XPoint& p) const { return x * p.x + y * p.y + z * p.z; }
  XPoint Cross(const XPoint& p) const { return {y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x}; }
  // z of the plan cross product: positive when `p` lies counter-clockwise of this vector.
  double Cross2d(const XPoint& p) const { return x * p.y - y * p.x; }
  // Plan angle of this vector from the x axis, in [0, 2*pi) radians.
  double Angle2d() const;
  // Makes this a unit vector; false (and unchanged) for a vector shorter than 1e-12.
  bool Normalize();
  XPoint Normalized() const;
  bool IsEqual(const XPoint& p, double tol = -1.0) const;   // tol < 0: _distSnap
  bool IsEqual2d(const XPoint& p, double tol = -1.0) const; // ignores z
  XPoint& TransformBy(const AcGeMatrix3d& m); // as a point: translation applies
  XPoint& TransformVecBy(const AcGeMatrix3d& m); // as a vector: translation ignored
  // Rotation by `angle` (radians, counter-clockwise about `axis`) about this point.
  AcGeMatrix3d GetRotationMatrix(double angle, const XPoint& axis = XPoint(0.0, 0.0, 1.0)) const;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline XPoint operator*(double s, const XPoint& p) { return p * s; }
