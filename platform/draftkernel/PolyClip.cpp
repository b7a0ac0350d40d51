// PolyClip.cpp - cutting a plan curve by a polygon.
#include "draftkernel/PolyClip.h"

#include "draftkernel/CurveIntersect.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>

int PolyClip(const XCurveSegment& curve, const XPoly2D& poly, std::vector<XCurveSegment>& inside,
             std::vector<XCurveSegment>& outside, std::vector<XCurveSegment>& on) {
  inside.clear();
  outside.clear();
  on.clear();
  if (!poly.IsValid())
    return -5001;
  std::vector<double> t{0.0, 1.0};
  for (size_t i = 0; i < poly.GetSegmentCount(); ++i)
    for (const CurveMeeting& m : IntersectCurvePair(curve, poly.GetSegment(i), _distSnap))
      t.push_back(m.ta);
  std::sort(t.begin(), t.end());
  t.erase(std::unique(t.begin(), t.end()), t.end());
  enum Kind { kIn, kOut, kOn };
  int runKind = -1;
  double runStart = 0.0;
  auto flush = [&](double end) {
    if (runKind < 0 || end <= runStart)
      return;
    const XCurveSegment piece = curve.SubCurve(runStart, end);
    if (piece.Length() <= _distSnap && curve.Length() > _distSnap)
      return;
    (runKind == kIn ? inside : runKind == kOut ? outside : on).push_back(piece);
  };
  for (size_t k = 0; k + 1 < t.size(); ++k) {
    if (curve.PointAt(t[k]).Distance2d(curve.PointAt(t[k + 1])) <= _distSnap / 2.0 && t.size() > 2)
      continue;
    const int code = curve.PointAt((t[k] + t[k + 1]) / 2.0) & poly;
    const int kind = code == XPoly2D::kInside ? kIn : code == XPoly2D::kOutside ? kOut : kOn;
    if (kind != runKind) {
      flush(t[k]);
      runKind = kind;
      runStart = t[k];
    }
  }
  flush(1.0);
  return 5100;
}

int PolyClip(const XLine& line, const XPoly2D& poly, std::vector<XCurveSegment>& inside,
             std::vector<XCurveSegment>& outside, std::vector<XCurveSegment>& on) {
  return PolyClip(line.AsCurve(), poly, inside, outside, on);
}
