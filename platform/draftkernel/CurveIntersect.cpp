// CurveIntersect.cpp - meeting points of lines and circular arcs in plan.
#include "draftkernel/CurveIntersect.h"

#include <algorithm>
#include <cmath>

namespace {

// Candidate points where the carriers (infinite line or full circle) of two curves meet.
void CarrierMeetings(const XCurveSegment& a, const XCurveSegment& b, double tol, std::vector<XPoint>& out) {
  const bool arcA = a.IsArc(), arcB = b.IsArc();
  if (!arcA && !arcB) {
    const XPoint d1 = a.EndPoint() - a.StartPoint(), d2 = b.EndPoint() - b.StartPoint();
    const double den = d1.Cross2d(d2);
    const double l1 = d1.Length2d(), l2 = d2.Length2d();
    if (l1 == 0.0 || l2 == 0.0 || std::fabs(den) <= 1e-12 * l1 * l2)
      return; // parallel: only end points can meet, found separately
    const double s = (b.StartPoint() - a.StartPoint()).Cross2d(d2) / den;
    out.push_back(a.StartPoint() + d1 * s);
    return;
  }
  if (arcA != arcB) {
    const XCurveSegment& line = arcA ? b : a;
    const XCurveSegment& arc = arcA ? a : b;
    const XPoint c = arc.Center();
    const double r = arc.Radius();
    const XPoint s = line.StartPoint(), d = line.EndPoint() - line.StartPoint();
    const double dd = d.x * d.x + d.y * d.y;
    if (dd == 0.0)
      return;
    const double t0 = ((c.x - s.x) * d.x + (c.y - s.y) * d.y) / dd;
    const XPoint foot(s.x + d.x * t0, s.y + d.y * t0);
    const double h = foot.Distance2d(c);
    if (h > r + tol)
      return;
    if (h >= r - tol)
      out.push_back(foot); // tangent within the tolerance: the foot stands for the touching
    if (h > r)
      return;
    const double half = std::sqrt(std::max(0.0, r * r - h * h)) / std::sqrt(dd);
    out.push_back(XPoint(s.x + d.x * (t0 - half), s.y + d.y * (t0 - half)));
    out.push_back(XPoint(s.x + d.x * (t0 + half), s.y + d.y * (t0 + half)));
    return;
  }
  const XPoint c1 = a.Center(), c2 = b.Center();
  const double r1 = a.Radius(), r2 = b.Radius();
  const double d = c1.Distance2d(c2);
  if (d <= tol)
    return; // concentric: overlaps show through end points
  if (d > r1 + r2 + tol || d < std::fabs(r1 - r2) - tol)
    return;
  const double along = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
  const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
  const XPoint u = (c2 - c1) / d;
  const XPoint base(c1.x + u.x * along, c1.y + u.y * along);
  out.push_back(XPoint(base.x - u.y * h, base.y + u.x * h));
  if (h > tol)
    out.push_back(XPoint(base.x + u.y * h, base.y - u.x * h));
}

} // namespace

std::vector<CurveMeeting> IntersectCurvePair(const XCurveSegment& a, const XCurveSegment& b, double tol) {
  std::vector<XPoint> cand;
  CarrierMeetings(a, b, tol, cand);
  // End points lying on the other curve come first, so that they win over nearby crossings.
  std::vector<XPoint> ends;
  for (const XPoint& e : {a.StartPoint(), a.EndPoint()})
    if (b.HitTest2d(e, tol))
      ends.push_back(e);
  for (const XPoint& e : {b.StartPoint(), b.EndPoint()})
    if (a.HitTest2d(e, tol))
      ends.push_back(e);
  cand.insert(cand.begin(), ends.begin(), ends.end());
  std::vector<CurveMeeting> out;
  for (const XPoint& q : cand) {
    if (!a.HitTest2d(q, tol) || !b.HitTest2d(q, tol))
      continue;
    bool seen = false;
    for (const CurveMeeting& m : out)
      if (m.pt.Distance2d(q) <= tol)
        seen = true;
    if (seen)
      continue;
    XPoint p = q;
    p.z = a.StartPoint().z;
    out.push_back({a.ParamOf(q), b.ParamOf(q), p});
  }
  return out;
}
