// XArc.h - a circular arc of the plan: centre, radius, and the counter-clockwise run from a start
// angle to an end angle (drawing units; angles in radians, standard range), at an elevation.
#pragma once

#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XPoint.h"

class XArc {
public:
  XArc() = default;
  XArc(const XPoint& center, double radius, double startAngle, double endAngle);
  // The arc of a curve segment (a straight segment gives a zero-radius arc).
  explicit XArc(const XCurveSegment& seg);

  const XPoint& Center() const { return m_center; }
  double Radius() const { return m_radius; }
  double StartAngle() const { return m_start; }
  double EndAngle() const { return m_end; }
  // Counter-clockwise sweep from start to end, in (0, 2*pi]; equal angles make a full circle.
  double IncludedAngle() const;
  XPoint StartPoint() const { return PointAtAngle(m_start); }
  XPoint EndPoint() const { return PointAtAngle(m_end); }
  XPoint MidPoint() const { return PointAtAngle(m_start + IncludedAngle() / 2.0); }
  XPoint PointAtAngle(double a) const;
  double Length() const { return m_radius * IncludedAngle(); }
  // The counter-clockwise curve segment from the start point to the end point.
  XCurveSegment AsCurve() const;

private:
  XPoint m_center;
  double m_radius = 0.0;
  double m_start = 0.0;
  double m_end = 0.0;
};
