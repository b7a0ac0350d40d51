// ShadowMatrix.h - the projection of points onto a plane along the light direction, and the test of
// which side of a plane a face lies on; transforms in OpenGL's column order.
#pragma once

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/XPlane.h"
#include "draftkernel/XPoint.h"

class SGeomFace;

// The 4x4 matrix I - (L, 0) P^T / e with P = (a, b, c, d) of the plane and e = P . (L, 0), in column
// order (16 values): it carries every point along L onto the plane. False, `out` untouched, when
// |e| < 1e-12 (light parallel to the plane).
bool MakeShadowMatrix(const XPlane& plane, const XPoint& light, float out[16]);
// The matrix applied to a point (as OpenGL would: column order, w = 1, divided by w).
XPoint ApplyColumnMatrix(const float m[16], const XPoint& p);

// The matrix m as OpenGL takes it: column after column (out[c * 4 + r] = m(r, c)).
void ColumnOrder(const AcGeMatrix3d& m, double out[16]);

// A face against a plane: 1 above, 2 below, 3 on, 4 crossing. A face whose normal equals the plane's
// goes by its first corner; any other by all its corners.
enum { kFaceAbove = 1, kFaceBelow = 2, kFaceOn = 3, kFaceCrossing = 4 };
int ClassifyFace(const XPlane& plane, const SGeomFace& face);
