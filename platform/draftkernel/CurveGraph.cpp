// CurveGraph.cpp - cutting plan curves at their meetings, merging nodes and tracing face loops.
#include "draftkernel/CurveGraph.h"

#include "draftkernel/CurveIntersect.h"
#include "draftkernel/PlanBoxGrid.h"
#include "draftkernel/StdAngle.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

CurveGraph::CurveGraph(double tol) : m_tol(tol > 0.0 ? tol : 1e-9) {}

int CurveGraph::NodeAt(const XPoint& p) {
  // Cell indices are clamped to stay within the integer range (far cells then share a key).
  const double cx = std::clamp(std::floor(p.x / m_tol), -1e15, 1e15);
  const double cy = std::clamp(std::floor(p.y / m_tol), -1e15, 1e15);
  auto key = [](double x, double y) {
    // Cells are folded into one 64-bit key (arithmetic modulo 2^64: far cells wrap); a collision
    // only costs a distance test.
    const auto ux = static_cast<unsigned long long>(static_cast<long long>(x));
    const auto uy = static_cast<unsigned long long>(static_cast<long long>(y));
    return static_cast<long long>(ux * 73856093ULL ^ uy * 19349663ULL);
  };
  int best = -1;
  double bestDist = 0.0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const auto it = m_cells.find(key(cx + dx, cy + dy));
      if (it == m_cells.end())
        continue;
      for (int i : it->second) {
        const double d = nodes[static_cast<size_t>(i)].pt.Distance2d(p);
        if (d <= m_tol && (best < 0 || d < bestDist)) {
          best = i;
          bestDist = d;
        }
      }
    }
  if (best >= 0)
    return best;
  nodes.push_back({p, {}});
  const int id = static_cast<int>(nodes.size() - 1);
  m_cells[key(cx, cy)].push_back(id);
  return id;
}

void CurveGraph::AddEdge(const XCurveSegment& piece, int tag, int operand) {
  const int a = NodeAt(piece.StartPoint());
  const int b = NodeAt(piece.EndPoint());
  const bool counted = operand == 0 || operand == 1;
  AddEdgeBetween(a, b, piece, tag, counted && operand == 0 ? 1 : 0, counted && operand == 1 ? 1 : 0);
}

void CurveGraph::AddEdgeBetween(int a, int b, const XCurveSegment& piece, int tag, int c0, int c1) {
  if (a == b)
    return;
  // The piece laid onto its merged nodes, keeping its included angle.
  XCurveSegment c(nodes[a].pt, nodes[b].pt, piece.IsArc() ? piece.GetAngle() : 0.0);
  const XPoint mid = c.MidPoint();
  for (int h : nodes[a].out) {
    const Half& e = halves[h];
    if (e.alive && e.to == b && e.curve.MidPoint().Distance2d(mid) <= m_tol) {
      // The same curve between the same nodes: one edge, run once more by its operands.
      halves[h].count[0] += c0;
      halves[h].count[1] += c1;
      halves[e.twin].count[0] -= c0;
      halves[e.twin].count[1] -= c1;
      return;
    }
  }
  Half f, r;
  f.from = a;
  f.to = b;
  f.curve = c;
  f.tag = tag;
  r.from = b;
  r.to = a;
  r.curve = c.Reversed();
  r.tag = tag;
  auto departure = [](const XCurveSegment& s) {
    // Lines by their direction; arcs by the chord to a point a little way along, which tells an
    // arc from a line tangent to it.
    const XPoint q = s.IsArc() ? s.PointAt(0.01) : s.EndPoint();
    return AsStdAngle(std::atan2(q.y - s.StartPoint().y, q.x - s.StartPoint().x));
  };
  f.count[0] = c0;
  f.count[1] = c1;
  r.count[0] = -c0;
  r.count[1] = -c1;
  f.angle = departure(f.curve);
  r.angle = departure(r.curve);
  const int hf = static_cast<int>(halves.size());
  f.twin = hf + 1;
  r.twin = hf;
  halves.push_back(f);
  halves.push_back(r);
  nodes[a].out.push_back(hf);
  nodes[b].out.push_back(hf + 1);
  SortNode(a);
  SortNode(b);
}

void CurveGraph::Kill(int h) {
  for (int e : {h, halves[h].twin}) {
    halves[e].alive = false;
    auto& out = nodes[halves[e].from].out;
    out.erase(std::remove(out.begin(), out.end(), e), out.end());
  }
}

void CurveGraph::SplitAtNearNodes() {
  // Merging nodes moves them by up to the tolerance, which can bring a node within the tolerance
  // of an edge that it did not touch before: such an edge is cut at the node, until none is left.
  std::vector<int> byX(nodes.size());
  for (size_t i = 0; i < byX.size(); ++i)
    byX[i] = static_cast<int>(i);
  std::sort(byX.begin(), byX.end(), [&](int a, int b) { return nodes[a].pt.x < nodes[b].pt.x; });
  // Many nodes by a grid too: an edge tries the nodes in its box (grown by the tolerance), first in
  // the order of x, not every node in its stretch of x (a storey's plan has many on one grid line).
  // A few are swept along x, which costs less than making the grid.
  constexpr size_t kGridNodes = 256;
  const bool gridded = nodes.size() >= kGridNodes;
  std::vector<int> rank(gridded ? nodes.size() : 0);
  std::vector<PlanBoxGrid::Box> points;
  for (size_t k = 0; k < rank.size(); ++k)
    rank[static_cast<size_t>(byX[k])] = static_cast<int>(k);
  if (gridded)
    for (const Node& nd : nodes)
      points.push_back({nd.pt.x, nd.pt.y, nd.pt.x, nd.pt.y});
  const PlanBoxGrid grid(points, 0.0);
  std::vector<int> near;
  for (int pass = 0; pass < 8; ++pass) {
    bool split = false;
    const size_t count = halves.size();
    for (size_t h = 0; h < count; ++h) {
      if (!halves[h].alive || static_cast<int>(h) > halves[h].twin)
        continue;
      const Half e = halves[h];
      double x0 = std::min(e.curve.StartPoint().x, e.curve.EndPoint().x);
      double x1 = std::max(e.curve.StartPoint().x, e.curve.EndPoint().x);
      double y0 = std::min(e.curve.StartPoint().y, e.curve.EndPoint().y);
      double y1 = std::max(e.curve.StartPoint().y, e.curve.EndPoint().y);
      if (e.curve.IsArc()) {
        const XPoint c = e.curve.Center();
        const double r = e.curve.Radius();
        x0 = c.x - r;
        x1 = c.x + r;
        y0 = c.y - r;
        y1 = c.y + r;
      }
      if (gridded) {
        grid.Candidates(PlanBoxGrid::Box{x0 - m_tol, y0 - m_tol, x1 + m_tol, y1 + m_tol}, near);
        std::sort(near.begin(), near.end(),
                  [&](int a, int b) { return rank[static_cast<size_t>(a)] < rank[static_cast<size_t>(b)]; });
      } else {
        // The nodes from x0 - tol to x1 + tol, in the order of x.
        near.clear();
        for (auto it = std::lower_bound(byX.begin(), byX.end(), x0 - m_tol,
                                        [&](int n, double x) { return nodes[static_cast<size_t>(n)].pt.x < x; });
             it != byX.end() && nodes[static_cast<size_t>(*it)].pt.x <= x1 + m_tol; ++it)
          near.push_back(*it);
      }
      int best = -1;
      double bestT = 0.0;
      for (const int n : near) {
        const XPoint& p = nodes[static_cast<size_t>(n)].pt;
        if (!(p.x >= x0 - m_tol && p.x <= x1 + m_tol))
          continue;
        if (n == e.from || n == e.to || p.y < y0 - m_tol || p.y > y1 + m_tol)
          continue;
        if (e.curve.Distance2d(p) > m_tol)
          continue;
        const double t = e.curve.ParamOf(p);
        if (t <= 0.0 || t >= 1.0)
          continue;
        best = n;
        bestT = t;
        break;
      }
      if (best < 0)
        continue;
      Kill(static_cast<int>(h));
      AddEdgeBetween(e.from, best, e.curve.SubCurve(0.0, bestT), e.tag, e.count[0], e.count[1]);
      AddEdgeBetween(best, e.to, e.curve.SubCurve(bestT, 1.0), e.tag, e.count[0], e.count[1]);
      split = true;
    }
    if (!split)
      break;
  }
}

void CurveGraph::SortNode(int n) {
  auto& out = nodes[n].out;
  std::sort(out.begin(), out.end(), [&](int x, int y) { return halves[x].angle < halves[y].angle; });
}

void CurveGraph::Build(const std::vector<XCurveSegment>& curves, const std::vector<int>& tags,
                       const std::vector<int>& operands) {
  // Cuts near an end stay cuts: the node of the meeting point decides, so that both curves of a
  // meeting end at the same node.
  const auto cuts = CurveCutParams(curves, m_tol, false);
  for (size_t i = 0; i < curves.size(); ++i) {
    if (curves[i].Length() <= m_tol)
      continue;
    for (size_t k = 0; k + 1 < cuts[i].size(); ++k)
      AddEdge(curves[i].SubCurve(cuts[i][k], cuts[i][k + 1]), i < tags.size() ? tags[i] : 0,
              i < operands.size() ? operands[i] : -1);
  }
  SplitAtNearNodes();
}

int CurveGraph::Winding(const XPoint& p, int operand) const {
  int w = 0;
  for (size_t h = 0; h < halves.size(); ++h) {
    const Half& e = halves[h];
    if (!e.alive || static_cast<int>(h) > e.twin || e.count[operand] == 0)
      continue;
    w += e.count[operand] * RayCrossings(e.curve, p);
  }
  return w;
}

int CurveGraph::Winding(const XPoint& p, int operand, const std::vector<int>& near) const {
  int w = 0;
  for (int h : near) {
    const Half& e = halves[static_cast<size_t>(h)];
    if (!e.alive || h > e.twin || e.count[operand] == 0)
      continue;
    w += e.count[operand] * RayCrossings(e.curve, p);
  }
  return w;
}

void CurveGraph::PruneToCycles() {
  for (;;) {
    bool changed = false;
    for (bool again = true; again;) {
      again = false;
      for (Node& nd : nodes)
        if (nd.out.size() == 1) {
          Kill(nd.out.front());
          again = changed = true;
        }
    }
    // An edge whose two halves lie in one loop joins two loops (or hangs inside a face).
    std::vector<int> loopOf(halves.size(), -1);
    const auto loops = TraceFaces();
    for (size_t l = 0; l < loops.size(); ++l)
      for (int h : loops[l])
        loopOf[h] = static_cast<int>(l);
    for (size_t h = 0; h < halves.size(); ++h)
      if (halves[h].alive && loopOf[h] >= 0 && loopOf[h] == loopOf[halves[h].twin]) {
        Kill(static_cast<int>(h));
        changed = true;
      }
    if (!changed)
      break;
  }
}

int CurveGraph::NextInFace(int h) const {
  // At the end node, the outgoing half-edge next clockwise from the way back.
  const Half& e = halves[h];
  const auto& out = nodes[e.to].out;
  const auto it = std::find(out.begin(), out.end(), e.twin);
  const size_t k = static_cast<size_t>(it - out.begin());
  return out[(k + out.size() - 1) % out.size()];
}

std::vector<std::vector<int>> CurveGraph::TraceFaces() const {
  std::vector<std::vector<int>> loops;
  std::vector<bool> used(halves.size(), false);
  for (size_t s = 0; s < halves.size(); ++s) {
    if (!halves[s].alive || used[s])
      continue;
    std::vector<int> loop;
    int h = static_cast<int>(s);
    while (!used[h]) {
      used[h] = true;
      loop.push_back(h);
      h = NextInFace(h);
    }
    loops.push_back(loop);
  }
  return loops;
}

std::vector<std::vector<int>> CurveGraph::TraceKept(const std::vector<bool>& keep) const {
  std::vector<std::vector<int>> loops;
  std::vector<bool> used(halves.size(), false);
  constexpr double twoPi = 2.0 * std::numbers::pi;
  for (size_t s = 0; s < halves.size(); ++s) {
    if (!keep[s] || used[s])
      continue;
    std::vector<int> loop;
    const int start = static_cast<int>(s);
    int h = start;
    do {
      used[h] = true;
      loop.push_back(h);
      const Half& e = halves[h];
      const double back = halves[e.twin].angle;
      int best = -1;
      double bestTurn = 0.0;
      for (int o : nodes[e.to].out) {
        if (!keep[o] || (used[o] && o != start))
          continue;
        double turn = std::fmod(back - halves[o].angle + twoPi, twoPi);
        if (turn <= 0.0)
          turn = twoPi;
        if (best < 0 || turn < bestTurn) {
          best = o;
          bestTurn = turn;
        }
      }
      h = best;
    } while (h >= 0 && h != start);
    if (h != start)
      continue; // a broken chain bounds nothing
    if (loop.size() >= 2 || (loop.size() == 1 && halves[loop[0]].curve.IsArc()))
      loops.push_back(loop);
  }
  return loops;
}

XPoly2D CurveGraph::LoopPolygon(const std::vector<int>& loop) const {
  XPoly2D p;
  for (int h : loop)
    p.AppendNode(nodes[halves[h].from].pt, halves[h].curve.IsArc() ? halves[h].curve.GetAngle() : 0.0);
  return p;
}
