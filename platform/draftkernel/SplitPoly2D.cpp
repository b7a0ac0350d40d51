// SplitPoly2D.cpp - the polygon cut along a line, as its common parts with the two half-planes.
#include "draftkernel/SplitPoly2D.h"

#include "draftkernel/PolyBoolean.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>

namespace {

constexpr int kNotDone = -5001;

// A square on one side of the line (side +1 left, -1 right), one edge on the line, large enough
// to hold every part of a polygon that lies within `reach` of the line's start.
XPoly2D HalfPlane(const XPoint& a, const XPoint& u, double reach, int side) {
  const XPoint n(-u.y * side, u.x * side, 0.0);
  XPoly2D box;
  box.AppendNode(a - u * reach);
  box.AppendNode(a + u * reach);
  box.AppendNode(a + u * reach + n * reach);
  box.AppendNode(a - u * reach + n * reach);
  if (box.PathArea() > 0.0)
    box.Reverse();
  return box;
}

} // namespace

int SplitPoly2D(const XPoly2D& poly, const XLine& line, std::vector<XPoly2D>& parts) {
  parts.clear();
  if (!poly.IsValid())
    return kNotDone;
  XPoint u = line.EndPoint() - line.StartPoint();
  u.z = 0.0;
  if (std::hypot(u.x, u.y) < _distSnap || !u.Normalize())
    return kNotDone;
  XPoint lo, hi;
  poly.GetExtend(lo, hi);
  const XPoint a(line.StartPoint().x, line.StartPoint().y, poly.GetElevation());
  // Every point of the polygon lies within this distance of the line's start, so the squares
  // cover whatever of it lies on their side.
  const double reach = 2.0 * (std::hypot(hi.x - lo.x, hi.y - lo.y) + a.Distance2d(lo) + 1.0);
  std::vector<XPoly2D> left, right;
  if (Intersect(poly, HalfPlane(a, u, reach, 1), left) < 0 || Intersect(poly, HalfPlane(a, u, reach, -1), right) < 0)
    return kNotDone;
  // Only outer loops are pieces; holes of a polygon with holes are not part of this answer.
  const auto keep = [&parts](const std::vector<XPoly2D>& side) {
    int n = 0;
    for (const XPoly2D& p : side)
      if (p.PathArea() < 0.0) {
        parts.push_back(p);
        ++n;
      }
    return n;
  };
  const int nLeft = keep(left);
  keep(right);
  return nLeft;
}
