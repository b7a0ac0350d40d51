// XPlane.cpp - plane coefficients from a point and a normal.
#include "draftkernel/XPlane.h"

void XPlane::Set(const XPoint& point, const XPoint& normal) {
  XPoint n = normal;
  if (!n.Normalize())
    n = XPoint(0, 0, 0);
  a = n.x;
  b = n.y;
  c = n.z;
  d = -(a * point.x + b * point.y + c * point.z);
}
