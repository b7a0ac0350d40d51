// GlyphContourBuilder.h - gathers the line, quadratic and cubic steps of a glyph's outline (as a font
// rasteriser walks it, points in 16.16 fixed-point pixels) into contours of line and quadratic-spline
// records (GlyphOutline.h).
#pragma once

#include "ui/GlyphOutline.h"

#include <vector>

class GlyphContourBuilder {
public:
  explicit GlyphContourBuilder(std::vector<GlyphContour>& contours) : m_contours(contours) {}

  // A new contour starting at `to`.
  void MoveTo(GlyphPoint to);
  void LineTo(GlyphPoint to);
  // A quadratic step with control point `control`. Consecutive quadratic steps whose shared end is the
  // midpoint of their controls continue one record (the end point is then implied).
  void ConicTo(GlyphPoint control, GlyphPoint to);
  // A cubic step (outlines of PostScript fonts) becomes one quadratic record whose control point is
  // the midpoint estimate (3 (c1 + c2) - start - end) / 4, on the rasteriser's 1/64-pixel grid.
  void CubicTo(GlyphPoint c1, GlyphPoint c2, GlyphPoint to);

private:
  GlyphCurve& Record(GlyphCurve::Kind kind);

  std::vector<GlyphContour>& m_contours;
  GlyphPoint m_current;
  // The control point of the last step, valid only while the last step was quadratic: a run of
  // quadratic steps merges only after one.
  GlyphPoint m_lastControl;
  bool m_afterConic = false;
};
