// XLine.cpp - straight segments and their relations to points and polygons.
#include "draftkernel/XLine.h"

#include "draftkernel/CurveIntersect.h"
#include "draftkernel/PolyClip.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <utility>
#include <vector>

void XLine::Set(const XPoint& start, const XPoint& end) {
  m_pt[0] = start;
  m_pt[1] = end;
}

XPoint XLine::Direction3d() const { return (m_pt[1] - m_pt[0]).Normalized(); }

void XLine::SetElevation(double z) {
  m_pt[0].z = z;
  m_pt[1].z = z;
}

void XLine::TransformBy(const AcGeMatrix3d& m) {
  m_pt[0].TransformBy(m);
  m_pt[1].TransformBy(m);
}

void XLine::Reverse() { std::swap(m_pt[0], m_pt[1]); }

bool XLine::Intersection(const XLine& other, XPoint& pt) const {
  const std::vector<CurveMeeting> m = IntersectCurvePair(AsCurve(), other.AsCurve(), _distSnap);
  if (m.size() != 1)
    return false;
  pt = m.front().pt;
  pt.z = m_pt[0].z + (m_pt[1].z - m_pt[0].z) * m.front().ta;
  return true;
}

int operator&(const XPoint& p, const XLine& line) {
  const XPoint& a = line.StartPoint();
  const XPoint& b = line.EndPoint();
  if (a.IsEqual2d(p) || b.IsEqual2d(p))
    return 3;
  const XPoint d = b - a;
  const double len = d.Length2d();
  if (len <= _distSnap)
    return 0;
  const XPoint ap = p - a;
  if (std::abs(d.Cross2d(ap)) / len > _distSnap)
    return 0;
  const double t = (ap.x * d.x + ap.y * d.y) / (len * len);
  if (t < 0.0)
    return 1;
  if (t > 1.0)
    return 2;
  return 3;
}

int operator&(const XLine& line, const XPoly2D& poly) {
  std::vector<XCurveSegment> in, out, on;
  PolyClip(line.AsCurve(), poly, in, out, on);
  if (!in.empty())
    return 3;
  if (!on.empty())
    return 1;
  // A line that only touches the boundary at single points leaves no piece on it.
  for (size_t i = 0; i < poly.GetSegmentCount(); ++i)
    if (!IntersectCurvePair(line.AsCurve(), poly.GetSegment(i), _distSnap).empty())
      return 1;
  return 0;
}
