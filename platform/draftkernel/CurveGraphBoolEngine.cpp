// CurveGraphBoolEngine.cpp - polygon booleans by classifying the edges of the overlay graph.
#include "draftkernel/CurveGraphBoolEngine.h"

#include "draftkernel/CurveGraph.h"
#include "draftkernel/CurveIntersect.h"
#include "draftkernel/PlanBoxGrid.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <array>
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

// Up to this many half-edges each sample's ray is tried edge by edge.
constexpr size_t kPlainHalves = 256;

bool Finite(const PlanBoxGrid::Box& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

// The windings of both operands of the graph about each point: the crossings of the rightward ray
// from it with the graph's edges whose boxes (`boxes`, in `grid`) reach its height to its right, as
// CurveGraph::Winding counts them. Along a storey's width the ray meets a row of edges; instead of
// trying each, the straight edges whose boxes start clearly right of the point (further than any
// rounding of the crossing's x) are summed for all points at once: the ray crosses such an edge
// exactly when the point's height lies in the edge's (its lower end in, its upper end out), which a
// sweep from the right over a Fenwick tree on the heights counts. The edges at the point's x and the
// arcs are tried one by one.
std::vector<std::array<int, 2>> RightRayWindings(const CurveGraph& g, const std::vector<PlanBoxGrid::Box>& boxes,
                                                 const PlanBoxGrid& grid, double farRight,
                                                 const std::vector<XPoint>& points) {
  std::vector<std::array<int, 2>> out(points.size(), {0, 0});
  std::vector<int> near;
  // One point the plain way: every edge the grid gives along its ray.
  auto plain = [&](size_t q) {
    const XPoint& p = points[q];
    grid.Candidates(PlanBoxGrid::Box{p.x, p.y, std::max(p.x, farRight), p.y}, near);
    out[q] = {g.Winding(p, 0, near), g.Winding(p, 1, near)};
  };
  auto counted = [&](size_t h) {
    const CurveGraph::Half& f = g.halves[h];
    return f.alive && static_cast<int>(h) <= f.twin && (f.count[0] != 0 || f.count[1] != 0);
  };
  // The largest coordinate, which bounds the rounding of a crossing's x.
  double most = 1.0;
  bool finite = true;
  for (size_t h = 0; h < g.halves.size(); ++h)
    if (counted(h)) {
      finite = finite && Finite(boxes[h]);
      most = std::max({most, std::fabs(boxes[h].x0), std::fabs(boxes[h].x1), std::fabs(boxes[h].y0),
                       std::fabs(boxes[h].y1)});
    }
  for (const XPoint& p : points)
    if (std::isfinite(p.x) && std::isfinite(p.y))
      most = std::max({most, std::fabs(p.x), std::fabs(p.y)});
  // Few edges (their rays short), or a box that is no box: each point the plain way.
  if (!finite || g.halves.size() <= kPlainHalves) {
    for (size_t q = 0; q < points.size(); ++q)
      plain(q);
    return out;
  }
  const double clear = most * 1e-9;
  // The straight edges that cross some height, with their steps; the arcs in a grid of their own.
  struct Step {
    double x0, lo, hi;
    int w[2];
  };
  std::vector<Step> steps;
  std::vector<int> arcs;
  std::vector<PlanBoxGrid::Box> arcBoxes;
  std::vector<double> heights;
  for (size_t h = 0; h < g.halves.size(); ++h) {
    if (!counted(h))
      continue;
    const XCurveSegment& c = g.halves[h].curve;
    if (c.IsArc()) {
      arcs.push_back(static_cast<int>(h));
      arcBoxes.push_back(boxes[h]);
      continue;
    }
    const XPoint& a = c.StartPoint();
    const XPoint& b = c.EndPoint();
    if (a.y == b.y)
      continue;
    const int sign = b.y > a.y ? 1 : -1;
    steps.push_back({boxes[h].x0, std::min(a.y, b.y), std::max(a.y, b.y),
                     {g.halves[h].count[0] * sign, g.halves[h].count[1] * sign}});
    heights.push_back(steps.back().lo);
    heights.push_back(steps.back().hi);
  }
  std::sort(heights.begin(), heights.end());
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  const PlanBoxGrid arcGrid(arcBoxes, 0.0);
  // Fenwick tree over the heights: the sum of the steps at heights up to a point's.
  std::vector<std::array<int, 2>> tree(heights.size() + 1, {0, 0});
  auto add = [&](double y, const int w[2], int by) {
    for (size_t i = static_cast<size_t>(std::lower_bound(heights.begin(), heights.end(), y) - heights.begin()) + 1;
         i < tree.size(); i += i & (~i + 1)) {
      tree[i][0] += by * w[0];
      tree[i][1] += by * w[1];
    }
  };
  auto upTo = [&](double y) {
    std::array<int, 2> sum{0, 0};
    for (size_t i = static_cast<size_t>(std::upper_bound(heights.begin(), heights.end(), y) - heights.begin()); i > 0;
         i -= i & (~i + 1)) {
      sum[0] += tree[i][0];
      sum[1] += tree[i][1];
    }
    return sum;
  };
  std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.x0 > b.x0; });
  // The points from the right, each with the x beyond which an edge is clearly right of it.
  std::vector<size_t> order;
  std::vector<double> beyond(points.size());
  for (size_t q = 0; q < points.size(); ++q) {
    beyond[q] = points[q].x + clear;
    if (!std::isfinite(beyond[q]) || !std::isfinite(points[q].y)) {
      plain(q);
      continue;
    }
    order.push_back(q);
  }
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return beyond[a] > beyond[b]; });
  size_t added = 0;
  for (const size_t q : order) {
    const XPoint& p = points[q];
    for (; added < steps.size() && steps[added].x0 > beyond[q]; ++added) {
      add(steps[added].lo, steps[added].w, 1);
      add(steps[added].hi, steps[added].w, -1);
    }
    std::array<int, 2> w = upTo(p.y);
    // The straight edges whose boxes meet the ray up to that x.
    grid.Candidates(PlanBoxGrid::Box{p.x, p.y, beyond[q], p.y}, near);
    for (const int k : near) {
      const CurveGraph::Half& f = g.halves[static_cast<size_t>(k)];
      if (!counted(static_cast<size_t>(k)) || f.curve.IsArc())
        continue;
      const int r = RayCrossings(f.curve, p);
      w[0] += f.count[0] * r;
      w[1] += f.count[1] * r;
    }
    if (!arcs.empty()) {
      arcGrid.Candidates(PlanBoxGrid::Box{p.x, p.y, std::max(p.x, farRight), p.y}, near);
      for (const int k : near) {
        const CurveGraph::Half& f = g.halves[static_cast<size_t>(arcs[static_cast<size_t>(k)])];
        const int r = RayCrossings(f.curve, p);
        w[0] += f.count[0] * r;
        w[1] += f.count[1] * r;
      }
    }
    out[q] = w;
  }
  return out;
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
  // First the sample right of each edge, then the operands' windings there.
  std::vector<int> sampled;
  std::vector<XPoint> samples;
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
    sampled.push_back(static_cast<int>(h));
    samples.emplace_back(mid.x + t.y * d, mid.y - t.x * d);
  }
  const std::vector<std::array<int, 2>> windings = RightRayWindings(g, gridBoxes, grid, farRight, samples);
  for (size_t k = 0; k < sampled.size(); ++k) {
    const size_t h = static_cast<size_t>(sampled[k]);
    const CurveGraph::Half& e = g.halves[h];
    const int wa = windings[k][0], wb = windings[k][1];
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
