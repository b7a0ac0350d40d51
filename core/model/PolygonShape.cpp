// PolygonShape.cpp - strip, containment and perimeter tests of plan polygons; joining a hole.
#include "model/PolygonShape.h"

#include "draftkernel/XPoly2D.h"

#include <cmath>

namespace {

// Below this P²/4 - 4A the outline has no rectangle of its area and perimeter (rounding noise of
// a square is treated the same way).
constexpr double kNoRectangle = 1e-6;

void AppendRing(const XPoly2D& ring, size_t start, XPoly2D& result) {
  const size_t n = ring.GetCount();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (start + k) % n;
    result.AppendNode(ring[i], ring.GetAngle(i));
  }
  result.AppendNode(ring[start], 0.0); // the crossing of the bridge is straight
}

} // namespace

bool IsStripPoly(const XPoly2D& outline, double limit) {
  const double a = outline.Area();
  const double p = outline.Length();
  const double d = p * p / 4.0 - 4.0 * a;
  if (!(d >= kNoRectangle))
    return false;
  const double shortSide = (p / 2.0 - std::sqrt(d)) / 2.0;
  return shortSide < limit;
}

bool BridgePolygons(const XPoly2D& outer, const XPoly2D& inner, XPoly2D& result) {
  size_t bestI = 0, bestJ = 0;
  double best = -1.0;
  for (size_t i = 0; i < outer.GetCount(); ++i)
    for (size_t j = 0; j < inner.GetCount(); ++j) {
      const double d = outer[i].Distance(inner[j]);
      if (best < 0.0 || d < best) {
        best = d;
        bestI = i;
        bestJ = j;
      }
    }
  result.Reset();
  result.SetClosed(true);
  if (!outer.IsEmpty())
    AppendRing(outer, bestI, result);
  if (!inner.IsEmpty())
    AppendRing(inner, bestJ, result);
  return true;
}

bool IsPolyInsidePoly(const XPoly2D& outer, const XPoly2D& inner) {
  for (size_t i = 0; i < inner.GetCount(); ++i)
    if ((inner[i] & outer) != XPoly2D::kInside)
      return false;
  return true;
}

double GetPolyPerimeter(const XPoly2D& outline) {
  const size_t n = outline.GetCount();
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i)
    sum += outline[i].Distance(outline[(i + 1) % n]);
  return sum;
}
