// CurveIntersect.cpp - meeting points of lines and circular arcs in plan.
#include "draftkernel/CurveIntersect.h"

#include "cad/GeCarrierMeet.h"
#include "draftkernel/PlanBoxGrid.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/XPoly2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// The carrier of a plan curve: its infinite line, or the full circle of its arc.
GeCarrier CarrierOf(const XCurveSegment& s) {
  if (s.IsArc())
    return GeCarrier::Circle(s.Center().AsPoint2d(), s.Radius());
  return GeCarrier::Line(s.StartPoint().AsPoint2d(), (s.EndPoint() - s.StartPoint()).AsPoint2d().asVector());
}

// Up to this many boxes starting within a curve's x extent the sweep along x tries them all; past
// it a grid over the boxes costs less.
constexpr size_t kSweptBoxes = 160;

} // namespace

std::vector<CurveMeeting> IntersectCurvePair(const XCurveSegment& a, const XCurveSegment& b, double tol) {
  // Candidates where the carriers meet; parallel lines and concentric arcs meet only at end points,
  // found below.
  std::vector<AcGePoint2d> carrierPoints;
  GeCarrierMeetings(CarrierOf(a), CarrierOf(b), tol, carrierPoints);
  std::vector<XPoint> cand(carrierPoints.begin(), carrierPoints.end());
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
  // The curves' boxes grown by the tolerance: only curves whose boxes meet are tested against each
  // other, each pair once, the curve whose box starts further left first, in the order of a sweep
  // along x (the pairs of the leftmost curve first, its partners from left to right).
  std::vector<PlanBoxGrid::Box> box(n);
  bool finite = true;
  for (size_t i = 0; i < n; ++i) {
    XPoly2D tmp;
    tmp.SetClosed(false);
    tmp.AppendNode(curves[i].StartPoint(), curves[i].GetAngle());
    tmp.AppendNode(curves[i].EndPoint());
    XPoint lo, hi;
    tmp.GetExtend(lo, hi);
    box[i] = {lo.x - tol, lo.y - tol, hi.x + tol, hi.y + tol};
    finite = finite && std::isfinite(box[i].x0) && std::isfinite(box[i].y0) && std::isfinite(box[i].x1) &&
             std::isfinite(box[i].y1) && box[i].x0 <= box[i].x1 && box[i].y0 <= box[i].y1;
  }
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i)
    order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return box[a].x0 < box[b].x0; });
  std::vector<std::vector<double>> cuts(n);
  auto cut = [&](size_t i, size_t j) {
    for (const CurveMeeting& m : IntersectCurvePair(curves[i], curves[j], tol)) {
      cuts[i].push_back(m.ta);
      cuts[j].push_back(m.tb);
    }
  };
  if (!finite) {
    // A box that is no box (a coordinate no number): the plain sweep.
    for (size_t oi = 0; oi < n; ++oi) {
      const size_t i = order[oi];
      for (size_t oj = oi + 1; oj < n && box[order[oj]].x0 <= box[i].x1; ++oj) {
        const size_t j = order[oj];
        if (box[j].y0 > box[i].y1 || box[j].y1 < box[i].y0)
          continue;
        cut(i, j);
      }
    }
  } else {
    // The sweep tries the curves starting within each curve's x extent. Where they are many (a
    // storey's width of walls) the partners come from a grid over the boxes instead: those later
    // in the sweep whose boxes meet the curve's, which the sweep reaches and does not skip.
    std::vector<double> starts(n);
    for (size_t oi = 0; oi < n; ++oi)
      starts[oi] = box[order[oi]].x0;
    std::optional<PlanBoxGrid> grid;
    std::vector<size_t> placeOf;
    std::vector<int> near;
    std::vector<size_t> later;
    for (size_t oi = 0; oi < n; ++oi) {
      const size_t i = order[oi];
      const size_t reach = static_cast<size_t>(
          std::upper_bound(starts.begin() + static_cast<std::ptrdiff_t>(oi) + 1, starts.end(), box[i].x1) -
          starts.begin());
      if (reach - oi - 1 <= kSweptBoxes) {
        for (size_t oj = oi + 1; oj < reach; ++oj) {
          const size_t j = order[oj];
          if (box[j].y0 > box[i].y1 || box[j].y1 < box[i].y0)
            continue;
          cut(i, j);
        }
        continue;
      }
      if (!grid) {
        grid.emplace(box, 0.0);
        placeOf.resize(n);
        for (size_t ok = 0; ok < n; ++ok)
          placeOf[order[ok]] = ok;
      }
      grid->Candidates(box[i], near);
      later.clear();
      for (const int k : near)
        if (placeOf[static_cast<size_t>(k)] > oi)
          later.push_back(placeOf[static_cast<size_t>(k)]);
      std::sort(later.begin(), later.end());
      for (const size_t oj : later)
        cut(i, order[oj]);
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
