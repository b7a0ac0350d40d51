// XPlane.h - a plane a x + b y + c z + d = 0 of the architecture geometry, with its unit normal
// (a, b, c); which side of it a point lies on.
#pragma once

#include "draftkernel/XPoint.h"

class XPlane {
public:
  // The tolerance of the side tests: a point nearer to the plane than this is on it.
  static constexpr double kOnTolerance = 1e-6;

  XPlane() = default;
  // The plane through `point` with normal `normal` (normalised; a zero normal gives a zero plane).
  XPlane(const XPoint& point, const XPoint& normal) { Set(point, normal); }
  void Set(const XPoint& point, const XPoint& normal);

  XPoint GetNormal() const { return {a, b, c}; }
  // The signed distance of a point: positive on the side the normal points to.
  double Distance(const XPoint& p) const { return a * p.x + b * p.y + c * p.z + d; }
  // Above (beyond kOnTolerance on the normal's side), below, or on the plane.
  bool IsUpPlane(const XPoint& p) const { return Distance(p) >= kOnTolerance; }
  bool IsDownPlane(const XPoint& p) const { return Distance(p) <= -kOnTolerance; }
  bool IsOnPlane(const XPoint& p) const { return !IsUpPlane(p) && !IsDownPlane(p); }

  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
  double d = 0.0;
};
