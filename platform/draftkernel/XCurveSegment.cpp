// XCurveSegment.cpp - geometry of plan lines and arcs given by start, end and included angle.
#include "draftkernel/XCurveSegment.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double XCurveSegment::GetBulge() const { return std::tan(m_angle / 4.0); }

void XCurveSegment::Set(const XPoint& start, const XPoint& end, double angle) {
  m_start = start;
  m_end = end;
  m_angle = angle;
}

int XCurveSegment::GetCurveType() const {
  if (std::fabs(m_angle) <= _angSnap || m_start.IsEqual2d(m_end, 0.0))
    return kLine;
  return m_angle > 0.0 ? kArcCCW : kArcCW;
}

XPoint XCurveSegment::Center() const {
  const XPoint mid = (m_start + m_end) * 0.5;
  if (!IsArc())
    return mid;
  const XPoint d = m_end - m_start;
  const double c = d.Length2d();
  // Signed distance from the chord's midpoint to the centre, to the left of start -> end.
  const double h = (c / 2.0) / std::tan(m_angle / 2.0);
  return XPoint(mid.x - d.y / c * h, mid.y + d.x / c * h, mid.z);
}

double XCurveSegment::Radius() const {
  if (!IsArc())
    return 0.0;
  return m_start.Distance2d(m_end) / (2.0 * std::sin(std::fabs(m_angle) / 2.0));
}

double XCurveSegment::Length() const {
  if (!IsArc())
    return m_start.Distance2d(m_end);
  return Radius() * std::fabs(m_angle);
}

XPoint XCurveSegment::PointAt(double t) const {
  const double z = m_start.z + (m_end.z - m_start.z) * t;
  if (!IsArc()) {
    XPoint p = m_start + (m_end - m_start) * t;
    p.z = z;
    return p;
  }
  if (t <= 0.0)
    return m_start;
  if (t >= 1.0)
    return m_end;
  const XPoint c = Center();
  const double r = Radius();
  const double a = std::atan2(m_start.y - c.y, m_start.x - c.x) + m_angle * t;
  return XPoint(c.x + r * std::cos(a), c.y + r * std::sin(a), z);
}

double XCurveSegment::ParamOf(const XPoint& p) const {
  if (!IsArc()) {
    const XPoint d = m_end - m_start;
    const double dd = d.x * d.x + d.y * d.y;
    if (dd == 0.0)
      return 0.0;
    return std::clamp(((p.x - m_start.x) * d.x + (p.y - m_start.y) * d.y) / dd, 0.0, 1.0);
  }
  const XPoint c = Center();
  const double a0 = std::atan2(m_start.y - c.y, m_start.x - c.x);
  const double ap = std::atan2(p.y - c.y, p.x - c.x);
  // Angle travelled from the start in the arc's sense, in [0, 2*pi).
  double s = m_angle > 0.0 ? AsStdAngle(ap - a0) : AsStdAngle(a0 - ap);
  const double sweep = std::fabs(m_angle);
  if (s <= sweep)
    return s / sweep;
  // Beyond the end: the nearer end wins.
  return (s - sweep) < (2.0 * std::numbers::pi - s) ? 1.0 : 0.0;
}

double XCurveSegment::Distance2d(const XPoint& p) const { return PointAt(ParamOf(p)).Distance2d(p); }

bool XCurveSegment::HitTest2d(const XPoint& p, double tol) const {
  return Distance2d(p) <= (tol < 0.0 ? _distSnap : tol);
}

XPoint XCurveSegment::TangentAt(double t) const {
  XPoint d;
  if (!IsArc()) {
    d = m_end - m_start;
  } else {
    const XPoint p = PointAt(t), c = Center();
    d = m_angle > 0.0 ? XPoint(-(p.y - c.y), p.x - c.x) : XPoint(p.y - c.y, -(p.x - c.x));
  }
  d.z = 0.0;
  d.Normalize();
  return d;
}

void XCurveSegment::Reverse() {
  std::swap(m_start, m_end);
  m_angle = -m_angle;
}

XCurveSegment XCurveSegment::Reversed() const {
  XCurveSegment r = *this;
  r.Reverse();
  return r;
}

void XCurveSegment::SetElevation(double z) {
  m_start.z = z;
  m_end.z = z;
}

void XCurveSegment::TransformBy(const AcGeMatrix3d& m) {
  m_start.TransformBy(m);
  m_end.TransformBy(m);
  // A mirroring transformation turns arcs the other way.
  const double det2 = m.entry[0][0] * m.entry[1][1] - m.entry[0][1] * m.entry[1][0];
  if (det2 < 0.0)
    m_angle = -m_angle;
}

XCurveSegment XCurveSegment::SubCurve(double t0, double t1) const {
  return XCurveSegment(PointAt(t0), PointAt(t1), IsArc() ? m_angle * (t1 - t0) : 0.0);
}

XPointList XCurveSegment::Disperse1(double chordTol) const {
  if (!IsArc())
    return Disperse(1);
  const double r = Radius(), a = std::fabs(m_angle);
  const double tol = chordTol > 0.0 ? chordTol : _distSnap;
  const double step = tol >= r ? std::numbers::pi : 2.0 * std::acos(1.0 - tol / r);
  // The cap keeps a pathological tolerance from making millions of points.
  const int n = static_cast<int>(std::clamp(std::ceil(a / step - 1e-9), 1.0, 4096.0));
  return Disperse(n);
}

XPointList XCurveSegment::Disperse(int n) const {
  XPointList pts;
  pts.Append(m_start);
  if (!IsArc() || n <= 1) {
    pts.Append(m_end);
    return pts;
  }
  for (int i = 1; i < n; ++i)
    pts.Append(PointAt(static_cast<double>(i) / n));
  pts.Append(m_end);
  return pts;
}
