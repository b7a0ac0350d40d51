// AcGePoint3d.h - a point of space (drawing units).
#pragma once

#include "cad/AcGePoint2d.h"
#include "cad/AcGeTol.h"
#include "cad/AcGeVector3d.h"

class AcGeMatrix3d;
class AcGePlane;

class AcGePoint3d {
public:
  AcGePoint3d() = default;
  AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // The point of `plane` with plane coordinates `pt` (along its two axes).
  AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& pt);

  static const AcGePoint3d kOrigin;

  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGePoint3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  AcGePoint3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }

  AcGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
  AcGeVector3d asVector() const { return {x, y, z}; }
  AcGePoint2d convert2d() const { return {x, y}; } // drops z
  // Coordinates of this point along the axes of `plane` (after projecting it onto the plane).
  AcGePoint2d convert2d(const AcGePlane& plane) const;
  double distanceTo(const AcGePoint3d& p) const;
  AcGePoint3d& transformBy(const AcGeMatrix3d& m);
  AcGePoint3d& scaleBy(double factor, const AcGePoint3d& about = kOrigin);
  AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& about = kOrigin);
  AcGePoint3d orthoProject(const AcGePlane& plane) const;
  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p);
