// CurveGraphBoolEngine.cpp - polygon booleans by classifying the edges of the overlay graph.
#include "draftkernel/CurveGraphBoolEngine.h"

#include "draftkernel/CurveGraph.h"
#include "draftkernel/PlanBoxGrid.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>

namespace {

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
  g.Build(curves, tags, tags);
  std::vector<bool> keep(g.halves.size(), false);
  struct Box {
    double x0, y0, x1, y1;
  };
  std::vector<Box> boxes(g.halves.size());
  for (size_t o = 0; o < g.halves.size(); ++o) {
    const XCurveSegment& c = g.halves[o].curve;
    const XPoint& a = c.StartPoint();
    const XPoint& b = c.EndPoint();
    boxes[o] = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (c.IsArc()) {
      // The whole circle's box holds the arc.
      const XPoint m = c.Center();
      const double r = c.Radius();
      boxes[o] = {m.x - r, m.y - r, m.x + r, m.y + r};
    }
  }
  // The edges by their boxes, so that each edge's sample looks only at the edges near it and along
  // its ray: a union of many rooms costs near linear time, not the square of the edges.
  std::vector<PlanBoxGrid::Box> gridBoxes;
  double farRight = -HUGE_VAL;
  for (const Box& b : boxes) {
    gridBoxes.push_back({b.x0, b.y0, b.x1, b.y1});
    farRight = std::max(farRight, b.x1);
  }
  const PlanBoxGrid grid(gridBoxes, 0.0);
  std::vector<int> near;
  for (size_t h = 0; h < g.halves.size(); ++h) {
    const CurveGraph::Half& e = g.halves[h];
    if (!e.alive || static_cast<int>(h) > e.twin)
      continue;
    // The operands' windings just right of the edge's middle, taken on the graph itself (nodes
    // merged), and just left of it, where each steps by the curves running along the edge.
    const XPoint mid = e.curve.PointAt(0.5);
    const XPoint t = e.curve.TangentAt(0.5);
    // The sample must stay nearer to this edge than to any other, however close they run; only
    // edges whose boxes come within the sample's reach are measured.
    double nearest = e.curve.Length() * 2e-3;
    // Only the edges whose boxes meet the square of that reach round the middle can come within it.
    grid.Candidates(PlanBoxGrid::Box{mid.x - nearest, mid.y - nearest, mid.x + nearest, mid.y + nearest}, near);
    for (int k : near) {
      const size_t o = static_cast<size_t>(k);
      const CurveGraph::Half& f = g.halves[o];
      if (!f.alive || static_cast<int>(o) > f.twin || o == h)
        continue;
      const Box& b = boxes[o];
      const double dx = std::max({b.x0 - mid.x, 0.0, mid.x - b.x1});
      const double dy = std::max({b.y0 - mid.y, 0.0, mid.y - b.y1});
      if (std::hypot(dx, dy) >= nearest)
        continue;
      nearest = std::min(nearest, f.curve.Distance2d(mid));
    }
    const double d = std::max(std::min(e.curve.Length() * 1e-3, nearest * 0.5), 1e-12);
    const XPoint right(mid.x + t.y * d, mid.y - t.x * d);
    // The rightward ray from the sample crosses only edges whose boxes reach its height to its right.
    grid.Candidates(PlanBoxGrid::Box{right.x, right.y, std::max(right.x, farRight), right.y}, near);
    const int wa = g.Winding(right, 0, near), wb = g.Winding(right, 1, near);
    const bool inR = Apply(op, wa != 0, wb != 0);
    const bool inL = Apply(op, wa + e.count[0] != 0, wb + e.count[1] != 0);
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
