// CurveNetwork.cpp - exploding polygons, removing duplicate curves and cutting curves where they meet.
#include "draftkernel/CurveNetwork.h"

#include "draftkernel/CurveIntersect.h"
#include "draftkernel/PlanBoxGrid.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>

int ExplodePoly2D(const XPoly2D& poly, std::vector<XCurveSegment>& curves) {
  const size_t n = poly.GetSegmentCount();
  for (size_t i = 0; i < n; ++i)
    curves.push_back(poly.GetSegment(i));
  return static_cast<int>(n);
}

namespace {

bool SameCurve(const XCurveSegment& a, const XCurveSegment& b) {
  const bool same = a.StartPoint().IsEqual2d(b.StartPoint()) && a.EndPoint().IsEqual2d(b.EndPoint());
  const bool reversed = a.StartPoint().IsEqual2d(b.EndPoint()) && a.EndPoint().IsEqual2d(b.StartPoint());
  return (same || reversed) && a.MidPoint().IsEqual2d(b.MidPoint());
}

} // namespace

int RemoveDupCurves(std::vector<XCurveSegment>& curves) {
  std::vector<XCurveSegment> kept;
  kept.reserve(curves.size());
  // Sorted by the smaller x of the ends, a duplicate can only be among curves starting as far left.
  std::vector<size_t> order(curves.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  auto left = [&](size_t i) { return std::min(curves[i].StartPoint().x, curves[i].EndPoint().x); };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return left(a) < left(b); });
  std::vector<bool> drop(curves.size(), false);
  // A duplicate has an end within the snap of the curve's start: only the curves whose boxes (grown
  // by the snap) hold that point are tried, and of those the ones the sweep reaches, in its order
  // (many curves of a storey's plan start on one grid line).
  std::vector<PlanBoxGrid::Box> boxes;
  boxes.reserve(curves.size());
  for (const XCurveSegment& c : curves) {
    const XPoint a = c.StartPoint(), b = c.EndPoint();
    boxes.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
  }
  const PlanBoxGrid grid(boxes, _distSnap);
  std::vector<size_t> placeOf(order.size());
  for (size_t oi = 0; oi < order.size(); ++oi)
    placeOf[order[oi]] = oi;
  std::vector<int> near;
  std::vector<size_t> swept;
  for (size_t oi = 0; oi < order.size(); ++oi) {
    const size_t i = order[oi];
    if (curves[i].Length() < _distSnap) {
      drop[i] = true;
      continue;
    }
    const XPoint start = curves[i].StartPoint();
    grid.Candidates(start.x, start.y, near);
    swept.clear();
    for (const int k : near) {
      const size_t oj = placeOf[static_cast<size_t>(k)];
      if (oj < oi && left(i) - left(order[oj]) <= _distSnap)
        swept.push_back(oj);
    }
    std::sort(swept.begin(), swept.end(), [](size_t a, size_t b) { return a > b; });
    for (const size_t oj : swept) {
      const size_t j = order[oj];
      if (!drop[j] && SameCurve(curves[i], curves[j])) {
        // The one earlier in the list stays.
        drop[std::max(i, j)] = true;
        if (drop[i])
          break;
      }
    }
  }
  int removed = 0;
  for (size_t i = 0; i < curves.size(); ++i) {
    if (drop[i])
      ++removed;
    else
      kept.push_back(curves[i]);
  }
  curves = kept;
  return removed;
}

int IntersectCurves(std::vector<XCurveSegment>& curves, double tol) {
  if (tol <= 0.0)
    tol = _distSnap;
  const auto cuts = CurveCutParams(curves, tol);
  std::vector<XCurveSegment> pieces;
  for (size_t i = 0; i < curves.size(); ++i)
    for (size_t k = 0; k + 1 < cuts[i].size(); ++k)
      pieces.push_back(curves[i].SubCurve(cuts[i][k], cuts[i][k + 1]));
  curves = pieces;
  return 5100;
}
