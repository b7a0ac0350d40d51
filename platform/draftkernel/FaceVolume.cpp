// FaceVolume.cpp - prism volumes under planar faces.
#include "draftkernel/FaceVolume.h"

double CountFaceVolume(const XPointList& pts) {
  size_t n = pts.size();
  if (n > 1 && pts[n - 1].x == pts[0].x && pts[n - 1].y == pts[0].y && pts[n - 1].z == pts[0].z)
    --n;
  if (n < 3)
    return 0.0;
  // Fan triangles from the first point: each adds its plan area times its mean height, which is
  // the integral of z over a planar triangle.
  double v = 0.0;
  for (size_t i = 1; i + 1 < n; ++i) {
    const XPoint& a = pts[0];
    const XPoint& b = pts[i];
    const XPoint& c = pts[i + 1];
    const double area = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
    v += area * (a.z + b.z + c.z) / 3.0;
  }
  return v;
}
