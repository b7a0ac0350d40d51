// XArc.cpp - circular arcs by centre, radius and angles.
#include "draftkernel/XArc.h"

#include "draftkernel/StdAngle.h"

#include <cmath>
#include <numbers>

XArc::XArc(const XPoint& center, double radius, double startAngle, double endAngle)
    : m_center(center), m_radius(std::fabs(radius)), m_start(AsStdAngle(startAngle)), m_end(AsStdAngle(endAngle)) {}

XArc::XArc(const XCurveSegment& seg) {
  m_center = seg.Center();
  m_center.z = seg.StartPoint().z;
  m_radius = seg.Radius();
  const double a0 = std::atan2(seg.StartPoint().y - m_center.y, seg.StartPoint().x - m_center.x);
  const double a1 = std::atan2(seg.EndPoint().y - m_center.y, seg.EndPoint().x - m_center.x);
  // An arc always runs counter-clockwise: a clockwise segment is the same arc from its end.
  m_start = AsStdAngle(seg.GetAngle() >= 0.0 ? a0 : a1);
  m_end = AsStdAngle(seg.GetAngle() >= 0.0 ? a1 : a0);
}

double XArc::IncludedAngle() const {
  const double a = AsStdAngle(m_end - m_start);
  return a == 0.0 ? 2.0 * std::numbers::pi : a;
}

XPoint XArc::PointAtAngle(double a) const {
  return XPoint(m_center.x + m_radius * std::cos(a), m_center.y + m_radius * std::sin(a), m_center.z);
}

XCurveSegment XArc::AsCurve() const { return XCurveSegment(StartPoint(), EndPoint(), IncludedAngle()); }
