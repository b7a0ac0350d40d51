// CurveIntersect.cpp - meeting points of lines and circular arcs in plan.
#include "draftkernel/CurveIntersect.h"

#include "draftkernel/StdAngle.h"
#include "draftkernel/XPoly2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

namespace {

// Signed crossings of the rightward ray from p with the piece a -> b that runs monotonically in y
// and meets height p.y at x = xAt(p.y): +1 upward, -1 downward. The half-open rule (a point at
// exactly p.y counts as below) makes a ray through a node count once.
template <class XAt>
int RayCrossing(const XPoint& a, const XPoint& b, const XPoint& p, XAt xAt) {
  if ((a.y <= p.y) == (b.y <= p.y))
    return 0;
  if (xAt(p.y) <= p.x)
    return 0;
  return b.y > a.y ? 1 : -1;
}

} // namespace

int RayCrossings(const XCurveSegment& s, const XPoint& p) {
  const XPoint& a = s.StartPoint();
  const XPoint& b = s.EndPoint();
  if (!s.IsArc())
    return RayCrossing(a, b, p, [&](double y) { return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y); });
  // Cut the arc at its top and bottom into pieces monotonic in y; each lies in one half of the
  // circle, which tells which root of the circle equation it holds.
  const XPoint c = s.Center();
  const double r = s.Radius();
  const double a0 = std::atan2(a.y - c.y, a.x - c.x);
  const double sweep = s.GetAngle();
  std::vector<double> cuts{0.0};
  for (double q : {std::numbers::pi / 2.0, 3.0 * std::numbers::pi / 2.0}) {
    const double travelled = sweep > 0.0 ? AsStdAngle(q - a0) : AsStdAngle(a0 - q);
    if (travelled > 0.0 && travelled < std::fabs(sweep))
      cuts.push_back(travelled / std::fabs(sweep));
  }
  cuts.push_back(1.0);
  std::sort(cuts.begin(), cuts.end());
  int w = 0;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    const XPoint pa = s.PointAt(cuts[k]), pb = s.PointAt(cuts[k + 1]);
    const double side = s.PointAt((cuts[k] + cuts[k + 1]) / 2.0).x >= c.x ? 1.0 : -1.0;
    w += RayCrossing(pa, pb, p, [&](double y) {
      const double h = r * r - (y - c.y) * (y - c.y);
      return c.x + side * std::sqrt(h > 0.0 ? h : 0.0);
    });
  }
  return w;
}

std::vector<std::vector<double>> CurveCutParams(const std::vector<XCurveSegment>& curves, double tol,
                                                bool mergeClose) {
  const size_t n = curves.size();
  // Boxes for a sweep along x: only curves whose boxes overlap are tested against each other.
  struct Box {
    double x0, x1, y0, y1;
  };
  std::vector<Box> box(n);
  for (size_t i = 0; i < n; ++i) {
    XPoly2D tmp;
    tmp.SetClosed(false);
    tmp.AppendNode(curves[i].StartPoint(), curves[i].GetAngle());
    tmp.AppendNode(curves[i].EndPoint());
    XPoint lo, hi;
    tmp.GetExtend(lo, hi);
    box[i] = {lo.x - tol, hi.x + tol, lo.y - tol, hi.y + tol};
  }
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i)
    order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return box[a].x0 < box[b].x0; });
  std::vector<std::vector<double>> cuts(n);
  for (size_t oi = 0; oi < n; ++oi) {
    const size_t i = order[oi];
    for (size_t oj = oi + 1; oj < n && box[order[oj]].x0 <= box[i].x1; ++oj) {
      const size_t j = order[oj];
      if (box[j].y0 > box[i].y1 || box[j].y1 < box[i].y0)
        continue;
      for (const CurveMeeting& m : IntersectCurvePair(curves[i], curves[j], tol)) {
        cuts[i].push_back(m.ta);
        cuts[j].push_back(m.tb);
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const XCurveSegment& c = curves[i];
    std::vector<double> t = cuts[i];
    t.push_back(0.0);
    t.push_back(1.0);
    std::sort(t.begin(), t.end());
    const double apart = mergeClose ? tol : tol * 1e-6;
    std::vector<double> kept;
    for (double v : t) {
      v = std::clamp(v, 0.0, 1.0);
      if (kept.empty() || c.PointAt(v).Distance2d(c.PointAt(kept.back())) > apart)
        kept.push_back(v);
    }
    // The end stays the end: a cut just before it moves there.
    if (kept.size() > 1 && kept.back() != 1.0)
      kept.back() = 1.0;
    else if (kept.size() == 1)
      kept.push_back(1.0);
    cuts[i] = kept;
  }
  return cuts;
}
