// GlyphContourBuilder.cpp - contours of line and quadratic-spline records from outline steps.
#include "ui/GlyphContourBuilder.h"

#include <cstdint>

GlyphCurve& GlyphContourBuilder::Record(GlyphCurve::Kind kind) {
  auto& curves = m_contours.back().curves;
  if (curves.empty() || curves.back().kind != kind)
    curves.push_back(GlyphCurve{kind, {}});
  return curves.back();
}

void GlyphContourBuilder::MoveTo(GlyphPoint to) {
  m_contours.push_back(GlyphContour{to, {}});
  m_current = to;
  m_afterConic = false;
}

void GlyphContourBuilder::LineTo(GlyphPoint to) {
  Record(GlyphCurve::kLine).points.push_back(to);
  m_current = to;
  m_afterConic = false;
}

void GlyphContourBuilder::ConicTo(GlyphPoint control, GlyphPoint to) {
  auto& curves = m_contours.back().curves;
  // A point halfway between two controls is implied: the run continues in one record. The sums are
  // taken in 64 bits: two 16.16 coordinates may not add up within 32.
  const bool implied = m_afterConic && !curves.empty() && curves.back().kind == GlyphCurve::kQSpline &&
                       m_current.x == (static_cast<std::int64_t>(m_lastControl.x) + control.x) / 2 &&
                       m_current.y == (static_cast<std::int64_t>(m_lastControl.y) + control.y) / 2;
  if (implied) {
    curves.back().points.back() = control;
  } else {
    curves.push_back(GlyphCurve{GlyphCurve::kQSpline, {control}});
  }
  curves.back().points.push_back(to);
  m_lastControl = control;
  m_current = to;
  m_afterConic = true;
}

void GlyphContourBuilder::CubicTo(GlyphPoint c1, GlyphPoint c2, GlyphPoint to) {
  const GlyphPoint p0 = m_current;
  const std::int64_t qx = (3 * (static_cast<std::int64_t>(c1.x) + c2.x) - p0.x - to.x) / 4 / 1024;
  const std::int64_t qy = (3 * (static_cast<std::int64_t>(c1.y) + c2.y) - p0.y - to.y) / 4 / 1024;
  m_contours.back().curves.push_back(GlyphCurve{GlyphCurve::kQSpline, {}});
  m_contours.back().curves.back().points = {{static_cast<GlyphFixed>(qx * 1024), static_cast<GlyphFixed>(qy * 1024)}, to};
  m_current = to;
  m_afterConic = false;
}
