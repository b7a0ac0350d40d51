// CurveGraphBoolEngine.cpp - polygon booleans by classifying the edges of the overlay graph.
#include "draftkernel/CurveGraphBoolEngine.h"

#include "draftkernel/CurveGraph.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>

namespace {

bool InRegion(const std::vector<XPoly2D>& polys, const XPoint& p) {
  int w = 0;
  for (const XPoly2D& poly : polys)
    w += poly.Winding(p);
  return w != 0;
}

bool Apply(XPolyBoolEngine::Op op, bool a, bool b) {
  switch (op) {
  case XPolyBoolEngine::kIntersect:
    return a && b;
  case XPolyBoolEngine::kUnion:
    return a || b;
  case XPolyBoolEngine::kDifference:
    return a && !b;
  case XPolyBoolEngine::kXor:
    return a != b;
  }
  return false;
}

} // namespace

int CurveGraphBoolEngine::Execute(Op op, const std::vector<XPoly2D>& subject, const std::vector<XPoly2D>& clip,
                                  double tol, std::vector<XPoly2D>& result) {
  result.clear();
  std::vector<XCurveSegment> curves;
  std::vector<int> tags;
  for (int operand = 0; operand < 2; ++operand)
    for (const XPoly2D& p : operand == 0 ? subject : clip) {
      XPoly2D closed = p;
      closed.SetClosed(true);
      for (const XCurveSegment& s : closed.GetSegments()) {
        curves.push_back(s);
        tags.push_back(operand);
      }
    }
  if (curves.empty())
    return 5100;
  CurveGraph g(tol);
  g.Build(curves, tags);
  std::vector<bool> keep(g.halves.size(), false);
  for (size_t h = 0; h < g.halves.size(); ++h) {
    const CurveGraph::Half& e = g.halves[h];
    if (!e.alive || static_cast<int>(h) > e.twin)
      continue;
    // Sample the answer a little to the left and to the right of the edge's middle.
    const XPoint mid = e.curve.PointAt(0.5);
    const XPoint t = e.curve.TangentAt(0.5);
    const XPoint n(-t.y, t.x);
    const double d = std::max(std::min(e.curve.Length() * 1e-3, tol * 0.5), 1e-12);
    const XPoint l = mid + n * d, r = mid - n * d;
    const bool inL = Apply(op, InRegion(subject, l), InRegion(clip, l));
    const bool inR = Apply(op, InRegion(subject, r), InRegion(clip, r));
    if (inL != inR)
      keep[inL ? h : static_cast<size_t>(e.twin)] = true;
  }
  std::vector<XPoly2D> outers, holes;
  const double z = subject.empty() ? (clip.empty() ? 0.0 : clip.front().GetElevation()) : subject.front().GetElevation();
  for (const auto& loop : g.TraceKept(keep)) {
    XPoly2D p = g.LoopPolygon(loop);
    {
      XPushPrec prec(tol, _angSnap);
      p.Compress();
    }
    if (!p.IsValid() || p.Area() <= tol * tol)
      continue;
    p.SetElevation(z);
    if (!subject.empty())
      p.SetNormal(subject.front().GetNormal());
    (p.PathArea() < 0.0 ? outers : holes).push_back(p);
  }
  result = outers;
  result.insert(result.end(), holes.begin(), holes.end());
  return 5100;
}
