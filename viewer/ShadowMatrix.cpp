// ShadowMatrix.cpp - planar projection along the light and face classification.
#include "viewer/ShadowMatrix.h"

#include "draftkernel/SGeomFace.h"

#include <cmath>

// A point X goes to X - L (P . X) / e, so the length and sign of the light vector cancel out. For
// the plane z = 0 and light (1, 0, -1), e is -1 and the point (2, 0, 3) lands on (5, 0, 0).
bool MakeShadowMatrix(const XPlane& plane, const XPoint& light, float out[16]) {
  const double p[4] = {plane.a, plane.b, plane.c, plane.d};
  const double l[4] = {light.x, light.y, light.z, 0.0};
  const double e = p[0] * l[0] + p[1] * l[1] + p[2] * l[2];
  if (std::fabs(e) < 1e-12)
    return false;
  // The light's fourth component is 0, so the last row stays 0, 0, 0, 1 and w remains 1.
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row)
      out[col * 4 + row] = static_cast<float>((row == col ? 1.0 : 0.0) - l[row] * p[col] / e);
  return true;
}

XPoint ApplyColumnMatrix(const float m[16], const XPoint& p) {
  const double v[4] = {p.x, p.y, p.z, 1.0};
  double r[4] = {0, 0, 0, 0};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      r[row] += m[col * 4 + row] * v[col];
  return {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
}

void ColumnOrder(const AcGeMatrix3d& m, double out[16]) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out[c * 4 + r] = m(r, c);
}

int ClassifyFace(const XPlane& plane, const SGeomFace& face) {
  // With equal normals the face is parallel to the plane, so one corner speaks for all.
  if (face.GetNormal() == plane.GetNormal()) {
    const XPoint& first = face[0];
    if (plane.IsUpPlane(first))
      return kFaceAbove;
    if (plane.IsDownPlane(first))
      return kFaceBelow;
    return kFaceOn;
  }
  bool up = false, down = false;
  const int n = face.CornerCount();
  // A triangle has no fourth corner to read, so the loop stops after three.
  for (int i = 0; i < 4; ++i) {
    if (n == 3 && i == 3)
      break;
    up = up || plane.IsUpPlane(face[i]);
    down = down || plane.IsDownPlane(face[i]);
  }
  // Corners on neither side set no flag, so a face that only touches the plane takes the side of
  // its other corners.
  if (up && down)
    return kFaceCrossing;
  if (up)
    return kFaceAbove;
  if (down)
    return kFaceBelow;
  return kFaceOn;
}
