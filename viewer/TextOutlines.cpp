/*
 * Turns UTF-8 text into polylines in glyph pixels, then fits them onto a point of the model.
 * TextOutlines walks the characters with a running advance and builds each contour from its start
 * point, sending curved records through AppendSpline. PlaceTextOutlines then rewrites the nodes in
 * place; it takes the whole set at once because centre and scale come from the common extents.
 */
#include "viewer/TextOutlines.h"

#include "base/Utf32Text.h"
#include "ui/GlyphOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kFixedOne = 65536.0;

// Glyph coordinates are fixed point, 65536 to the pixel, so 98304 becomes 1.5; `dx` is already in
// pixels and is added after the division.
XPoint FromFixed(const GlyphPoint& p, double dx) { return XPoint(p.x / kFixedOne + dx, p.y / kFixedOne, 0.0); }

XPoint Lerp(const XPoint& a, const XPoint& b, double t) {
  return XPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

// Point of the cubic p0 c1 c2 p3 at t.
XPoint Cubic(const XPoint& p0, const XPoint& c1, const XPoint& c2, const XPoint& p3, double t) {
  const XPoint a = Lerp(p0, c1, t), b = Lerp(c1, c2, t), c = Lerp(c2, p3, t);
  return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

// With two or more points in `q`, `poly` must already hold a node, because each curve starts at
// the last one appended.
void AppendSpline(XPoly2D& poly, const std::vector<XPoint>& q) {
  if (q.size() < 2) {
    for (const XPoint& p : q)
      poly.AppendNode(p);
    return;
  }
  // q[0] .. q[n-2] are control points, q[n-1] the end on the curve; between two control points the
  // curve passes through their midpoint.
  const std::size_t last = q.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const XPoint p = poly.Nth(poly.GetCount() - 1);
    const XPoint e = i + 1 < last ? XPoint((q[i].x + q[i + 1].x) / 2, (q[i].y + q[i + 1].y) / 2, 0.0) : q[last];
    // Writes the quadratic with control point q[i] as the same curve in cubic form: each inner
    // control point lies two thirds of the way from an end to q[i].
    const XPoint c1(p.x / 3 + 2 * q[i].x / 3, p.y / 3 + 2 * q[i].y / 3, 0.0);
    const XPoint c2(e.x / 3 + 2 * q[i].x / 3, e.y / 3 + 2 * q[i].y / 3, 0.0);
    // t = 0 is left out because p is already in `poly`; three points in `q` make two curves and so
    // eight nodes.
    for (double t : {0.25, 0.5, 0.75, 1.0})
      poly.AppendNode(Cubic(p, c1, c2, e, t));
  }
}

} // namespace

std::vector<XPoly2D> TextOutlines(std::string_view text) {
  LOGFONT font;
  font.lfHeight = 72;
  font.lfCharSet = 134;
  font.lfFaceName = "宋体";
  std::vector<XPoly2D> out;
  double advance = 0.0;
  for (char32_t ch : Utf32FromUtf8(text)) {
    std::vector<GlyphContour> contours;
    GlyphMetrics metrics;
    // A character without an outline adds no advance either, so the next one takes its place.
    if (!GetGlyphOutline(font, ch, contours, &metrics))
      continue;
    for (const GlyphContour& c : contours) {
      XPoly2D poly;
      poly.AppendNode(FromFixed(c.start, advance));
      for (const GlyphCurve& curve : c.curves) {
        if (curve.kind == GlyphCurve::kLine) {
          for (const GlyphPoint& p : curve.points)
            poly.AppendNode(FromFixed(p, advance));
        } else {
          std::vector<XPoint> q;
          for (const GlyphPoint& p : curve.points)
            q.push_back(FromFixed(p, advance));
          AppendSpline(poly, q);
        }
      }
      poly.SetClosed(true);
      poly.Compress();
      if (poly.GetCount() > 1)
        out.push_back(std::move(poly));
    }
    advance += metrics.cellIncX;
  }
  return out;
}

void PlaceTextOutlines(std::vector<XPoly2D>& outlines, const XPoint& ref, double height, double angle, double z) {
  double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const XPoly2D& p : outlines)
    for (std::size_t i = 0; i < p.GetCount(); ++i) {
      x0 = std::min(x0, p[i].x);
      x1 = std::max(x1, p[i].x);
      y0 = std::min(y0, p[i].y);
      y1 = std::max(y1, p[i].y);
    }
  // Also catches an empty list, whose extents stay inverted, and keeps the division below from a
  // zero height.
  if (!(y1 > y0))
    return;
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, s = height / (y1 - y0);
  const double ca = std::cos(angle), sa = std::sin(angle);
  for (XPoly2D& p : outlines) {
    for (std::size_t i = 0; i < p.GetCount(); ++i) {
      const double dx = (p[i].x - cx) * s, dy = (p[i].y - cy) * s;
      p[i] = XPoint(ref.x + dx * ca - dy * sa, ref.y + dx * sa + dy * ca, z);
    }
  }
}
