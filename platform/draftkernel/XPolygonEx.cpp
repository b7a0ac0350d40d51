// XPolygonEx.cpp - ear-clipping triangulation of planar polygons with holes.
//
// Holes are joined to the outline by bridges (the visible-vertex rule of D. Eberly,
// "Triangulation by Ear Clipping", 2002), then ears are clipped from the single ring.
#include "draftkernel/XPolygonEx.h"

#include "draftkernel/XPoly2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void XPolygonEx::AppendNode(const XPoint& pt, int flag) { m_outline.push_back({pt, flag}); }

void XPolygonEx::AddHole(const XPointList& hole) { m_holes.emplace_back(hole.begin(), hole.end()); }

void XPolygonEx::AddHole(const XPoly2D& hole) { AddHole(hole.ToPointList()); }

void XPolygonEx::Reset() {
  m_outline.clear();
  m_holes.clear();
}

namespace {

struct Vert {
  double u, v;
  XPoint pt;
  int ring;
  int idx;
  int flag;
};

double Cross(const Vert& a, const Vert& b, const Vert& c) {
  return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

bool SamePlace(const Vert& a, const Vert& b) { return a.u == b.u && a.v == b.v; }

// Inside or on the boundary of the counter-clockwise triangle abc.
bool InTriangle(const Vert& p, const Vert& a, const Vert& b, const Vert& c) {
  return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

// Distinct consecutive points of a ring (the closing repeat dropped).
std::vector<size_t> DistinctIndices(const std::vector<XPoint>& pts) {
  std::vector<size_t> r;
  for (size_t i = 0; i < pts.size(); ++i)
    if (r.empty() || !pts[i].IsEqual(pts[r.back()]))
      r.push_back(i);
  while (r.size() > 1 && pts[r.back()].IsEqual(pts[r.front()]))
    r.pop_back();
  return r;
}

} // namespace

int XPolygonEx::Trianglize(std::vector<XTriangle>& triangles, int) const {
  triangles.clear();
  std::vector<XPoint> outline;
  for (const Node& n : m_outline)
    outline.push_back(n.pt);
  const std::vector<size_t> keep = DistinctIndices(outline);
  if (keep.size() < 3)
    return 0;
  // The plane the outline faces most (Newell's normal), and coordinates in it that keep turning
  // sense: a polygon counter-clockwise about the normal is counter-clockwise in (u, v).
  XPoint n;
  for (size_t k = 0; k < keep.size(); ++k) {
    const XPoint& a = outline[keep[k]];
    const XPoint& b = outline[keep[(k + 1) % keep.size()]];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (ax == 0.0 && ay == 0.0 && az == 0.0)
    return 0;
  const int drop = (az >= ax && az >= ay) ? 2 : (ax >= ay ? 0 : 1);
  auto project = [&](const XPoint& p, double& u, double& v) {
    if (drop == 2) {
      u = p.x;
      v = p.y;
    } else if (drop == 0) {
      u = p.y;
      v = p.z;
    } else {
      u = p.z;
      v = p.x;
    }
  };

  std::vector<Vert> verts;
  std::vector<int> ringSize;
  std::vector<std::vector<int>> rings;
  auto addRing = [&](const std::vector<XPoint>& pts, const std::vector<size_t>& idx, const std::vector<int>& flags) {
    const int ring = static_cast<int>(rings.size());
    std::vector<int> ids;
    for (size_t k = 0; k < idx.size(); ++k) {
      Vert vt{0, 0, pts[idx[k]], ring, static_cast<int>(k), flags[k]};
      project(vt.pt, vt.u, vt.v);
      ids.push_back(static_cast<int>(verts.size()));
      verts.push_back(vt);
    }
    rings.push_back(ids);
    ringSize.push_back(static_cast<int>(ids.size()));
  };
  auto ringArea = [&](const std::vector<int>& ids) {
    double a = 0.0;
    for (size_t k = 0; k < ids.size(); ++k) {
      const Vert& p = verts[ids[k]];
      const Vert& q = verts[ids[(k + 1) % ids.size()]];
      a += p.u * q.v - q.u * p.v;
    }
    return a / 2.0;
  };
  {
    std::vector<int> flags;
    for (size_t k : keep)
      flags.push_back(m_outline[k].flag);
    addRing(outline, keep, flags);
  }
  for (const auto& hole : m_holes) {
    const std::vector<size_t> hk = DistinctIndices(hole);
    if (hk.size() >= 3)
      addRing(hole, hk, std::vector<int>(hk.size(), 1));
  }
  double lo[2] = {verts[0].u, verts[0].v}, hi[2] = {verts[0].u, verts[0].v};
  for (const Vert& vt : verts) {
    lo[0] = std::min(lo[0], vt.u);
    lo[1] = std::min(lo[1], vt.v);
    hi[0] = std::max(hi[0], vt.u);
    hi[1] = std::max(hi[1], vt.v);
  }
  const double span = std::max(hi[0] - lo[0], hi[1] - lo[1]);
  const double eps = 1e-12 * span * span; // below this a doubled triangle area is rounding

  const double outlineArea = ringArea(rings[0]);
  if (std::fabs(outlineArea) <= eps)
    return 0;
  const bool outlineCcw = outlineArea > 0.0;
  std::vector<int> poly = rings[0];
  if (!outlineCcw)
    std::reverse(poly.begin(), poly.end());

  // Holes run clockwise; the one reaching farthest in +u is bridged first.
  std::vector<std::vector<int>> holes;
  for (size_t r = 1; r < rings.size(); ++r) {
    std::vector<int> h = rings[r];
    const double a = ringArea(h);
    if (std::fabs(a) <= eps)
      continue;
    if (a > 0.0)
      std::reverse(h.begin(), h.end());
    holes.push_back(h);
  }
  auto maxU = [&](const std::vector<int>& h) {
    double m = verts[h[0]].u;
    for (int i : h)
      m = std::max(m, verts[i].u);
    return m;
  };
  std::sort(holes.begin(), holes.end(), [&](const auto& a, const auto& b) { return maxU(a) > maxU(b); });
  for (const auto& hole : holes) {
    size_t mi = 0;
    for (size_t k = 1; k < hole.size(); ++k)
      if (verts[hole[k]].u > verts[hole[mi]].u)
        mi = k;
    const Vert& m = verts[hole[mi]];
    // The nearest outline edge met by the ray from m towards +u.
    double bestX = 0.0;
    int bestEdge = -1;
    for (size_t k = 0; k < poly.size(); ++k) {
      const Vert& a = verts[poly[k]];
      const Vert& b = verts[poly[(k + 1) % poly.size()]];
      if ((a.v > m.v) == (b.v > m.v) && a.v != m.v && b.v != m.v)
        continue;
      double x;
      if (a.v == b.v) {
        if (a.v != m.v)
          continue;
        x = std::min(a.u, b.u);
      } else if (a.v == m.v) {
        x = a.u;
      } else if (b.v == m.v) {
        x = b.u;
      } else {
        x = a.u + (m.v - a.v) * (b.u - a.u) / (b.v - a.v);
      }
      if (x < m.u)
        continue;
      if (bestEdge < 0 || x < bestX) {
        bestX = x;
        bestEdge = static_cast<int>(k);
      }
    }
    if (bestEdge < 0)
      continue; // a hole outside the outline cuts nothing
    const size_t ka = static_cast<size_t>(bestEdge), kb = (ka + 1) % poly.size();
    size_t pk = verts[poly[ka]].u >= verts[poly[kb]].u ? ka : kb;
    if (verts[poly[ka]].v == m.v && verts[poly[ka]].u == bestX)
      pk = ka;
    else if (verts[poly[kb]].v == m.v && verts[poly[kb]].u == bestX)
      pk = kb;
    else {
      // A reflex outline vertex inside the triangle (m, ray point, candidate) hides the
      // candidate; the one at the smallest angle from the ray is visible instead.
      const Vert ip{bestX, m.v, XPoint(), -1, -1, 0};
      const Vert cand = verts[poly[pk]];
      double bestAngle = 10.0, bestDist = 0.0;
      for (size_t k = 0; k < poly.size(); ++k) {
        const Vert& r = verts[poly[k]];
        if (k == pk || SamePlace(r, cand))
          continue;
        const Vert& prev = verts[poly[(k + poly.size() - 1) % poly.size()]];
        const Vert& next = verts[poly[(k + 1) % poly.size()]];
        if (Cross(prev, r, next) >= 0.0)
          continue;
        const bool inside = Cross(m, ip, cand) >= 0.0 ? InTriangle(r, m, ip, cand) : InTriangle(r, m, cand, ip);
        if (!inside)
          continue;
        const double angle = std::atan2(std::fabs(r.v - m.v), r.u - m.u);
        const double dist = std::hypot(r.u - m.u, r.v - m.v);
        if (angle < bestAngle || (angle == bestAngle && dist < bestDist)) {
          bestAngle = angle;
          bestDist = dist;
          pk = k;
        }
      }
    }
    // A vertex reached by an earlier bridge appears more than once; the bridge must leave from the
    // copy whose corner (from its next edge counter-clockwise to its previous one) holds m.
    {
      const int target = poly[pk];
      auto angleOf = [](const Vert& from, const Vert& to) { return std::atan2(to.v - from.v, to.u - from.u); };
      constexpr double twoPi = 2.0 * std::numbers::pi;
      for (size_t k = 0; k < poly.size(); ++k) {
        if (poly[k] != target)
          continue;
        const Vert& at = verts[poly[k]];
        const Vert& prev = verts[poly[(k + poly.size() - 1) % poly.size()]];
        const Vert& next = verts[poly[(k + 1) % poly.size()]];
        const double toNext = angleOf(at, next);
        const double corner = std::fmod(angleOf(at, prev) - toNext + 2 * twoPi, twoPi);
        const double toM = std::fmod(angleOf(at, m) - toNext + 2 * twoPi, twoPi);
        if (toM > 0.0 && toM < corner) {
          pk = k;
          break;
        }
      }
    }
    std::vector<int> joined(poly.begin(), poly.begin() + static_cast<std::ptrdiff_t>(pk) + 1);
    for (size_t k = 0; k <= hole.size(); ++k)
      joined.push_back(hole[(mi + k) % hole.size()]);
    joined.push_back(poly[pk]);
    joined.insert(joined.end(), poly.begin() + static_cast<std::ptrdiff_t>(pk) + 1, poly.end());
    poly = joined;
  }

  auto edgeVisible = [&](int a, int b) {
    const Vert& p = verts[a];
    const Vert& q = verts[b];
    if (p.ring != q.ring)
      return false;
    const int size = ringSize[p.ring];
    if ((p.idx + 1) % size == q.idx)
      return p.flag != 0;
    if ((q.idx + 1) % size == p.idx)
      return q.flag != 0;
    return false;
  };
  auto emit = [&](int a, int b, int c) {
    unsigned vis = (edgeVisible(a, b) ? 1u : 0u) | (edgeVisible(b, c) ? 2u : 0u) | (edgeVisible(c, a) ? 4u : 0u);
    if (outlineCcw) {
      triangles.emplace_back(verts[a].pt, verts[b].pt, verts[c].pt, vis);
    } else {
      // Back to the outline's own sense: a, c, b with edges (a,c), (c,b), (b,a).
      const unsigned back = ((vis >> 2) & 1u) | (vis & 2u) | ((vis & 1u) << 2);
      triangles.emplace_back(verts[a].pt, verts[c].pt, verts[b].pt, back);
    }
  };

  std::vector<int> ring = poly;
  while (ring.size() > 3) {
    const size_t cnt = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < cnt && !clipped; ++i) {
      const int p = ring[(i + cnt - 1) % cnt], c = ring[i], nx = ring[(i + 1) % cnt];
      if (Cross(verts[p], verts[c], verts[nx]) <= eps)
        continue;
      bool ear = true;
      for (size_t k = 0; k < cnt && ear; ++k) {
        const int q = ring[k];
        if (q == p || q == c || q == nx)
          continue;
        const Vert& vq = verts[q];
        if (SamePlace(vq, verts[p]) || SamePlace(vq, verts[c]) || SamePlace(vq, verts[nx]))
          continue;
        if (InTriangle(vq, verts[p], verts[c], verts[nx]))
          ear = false;
      }
      if (ear) {
        emit(p, c, nx);
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
      }
    }
    if (!clipped) {
      // Only slivers and straight runs are left where no ear is found: drop the flattest corner.
      size_t flattest = 0;
      double least = -1.0;
      for (size_t i = 0; i < cnt; ++i) {
        const double a = std::fabs(Cross(verts[ring[(i + cnt - 1) % cnt]], verts[ring[i]], verts[ring[(i + 1) % cnt]]));
        if (least < 0.0 || a < least) {
          least = a;
          flattest = i;
        }
      }
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(flattest));
    }
  }
  if (ring.size() == 3 && Cross(verts[ring[0]], verts[ring[1]], verts[ring[2]]) > eps)
    emit(ring[0], ring[1], ring[2]);
  return static_cast<int>(triangles.size());
}
