// FieldValueAt.cpp - bilinear read-out of a gridded field.
#include "FieldValueAt.h"

#include "draftkernel/XPushPrec.h"

#include <cmath>

// Reads a gridded field at a point by finding the first cell that holds it and interpolating
// between its corners, with one tolerant test for the no-value mark.
bool IsNoFieldValue(double v) { return std::fabs(v - kNoFieldValue) < _distSnap; }

double FieldValueAt(const XPoint& pt, const XPoly2D& outline, const SurfaceGrid& grid) {
  if ((pt & outline) == XPoly2D::kOutside) return kNoFieldValue;
  for (int i = 1; i < grid.xsize(); ++i) {
    const double x0 = grid.x(i - 1), x1 = grid.x(i);
    // The tolerance lets a point on a common grid line fit both cells; the lower index wins. The
    // test expects grid lines in ascending order.
    if (pt.x < x0 - _distSnap || pt.x > x1 + _distSnap) continue;
    for (int j = 1; j < grid.ysize(); ++j) {
      const double y0 = grid.y(j - 1), y1 = grid.y(j);
      if (pt.y < y0 - _distSnap || pt.y > y1 + _distSnap) continue;
      const double z00 = grid.z(i - 1, j - 1), z01 = grid.z(i - 1, j), z10 = grid.z(i, j - 1), z11 = grid.z(i, j);
      if (IsNoFieldValue(z00) && IsNoFieldValue(z01) && IsNoFieldValue(z10) && IsNoFieldValue(z11)) return kNoFieldValue;
      // A zero-width row or column (coinciding grid lines) takes its first line's values.
      const double fy = y1 - y0 > 0.0 ? (pt.y - y0) / (y1 - y0) : 0.0;
      const double fx = x1 - x0 > 0.0 ? (pt.x - x0) / (x1 - x0) : 0.0;
      // First along y on both sides, then along x: with z00 = 10, z01 = 20, z10 = 30, z11 = 40, fy
      // = 0.25 and fx = 0.5, a is 12.5, b is 32.5 and the result 22.5.
      const double a = z00 + (z01 - z00) * fy;
      const double b = z10 + (z11 - z10) * fy;
      return a + (b - a) * fx;
    }
  }
  return kNoFieldValue;
}
