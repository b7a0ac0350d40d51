// GbXmlEnvelopeFaces.cpp - gables, dormer footprints, cut roofs and the turn of written faces.
#include "viewer/GbXmlEnvelopeFaces.h"

#include "model/SEDormer.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "draftkernel/PolyBoolean.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMmPerM = 1000.0;
// A face whose unit normal has less than this upward part stands upright.
constexpr double kUprightNormalZ = 0.01;
// Slab edges closer than this (m) in plan lie on one line, and parts of an edge shorter than this
// make no face.
constexpr double kEdgeTol = 0.001;
// Faces smaller than this (m²) are left out.
constexpr double kMinFaceArea = 1.0e-6;
// A face this far (m) above a space's floor level lies above the space.
constexpr double kAboveFloor = 0.01;
// Distances (m) off an upright face at which the space's plan is asked which side it lies on: the
// plan of a space may run on the walls' axes or on their inner faces.
constexpr double kProbes[] = {0.05, 0.2, 0.5};

XPoint Centroid(const GbXmlLoop& loop) {
  XPoint c(0.0, 0.0, 0.0);
  for (const XPoint& p : loop)
    c += p;
  return loop.empty() ? c : c / static_cast<double>(loop.size());
}

bool InPlan(const SESpace& space, const XPoint& p) {
  return space.GetBoundary().GetCount() >= 3 && space.GetBoundary().Winding(XPoint(p.x, p.y, 0.0)) != 0;
}

// Twice the signed plan area (counter-clockwise positive) of the points' plan.
double TwicePlanArea(const std::vector<XPoint>& pts) {
  double s = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const XPoint& a = pts[i];
    const XPoint& b = pts[(i + 1) % pts.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return s;
}

// An edge of a roof slab: plan ends (z 0), heights above the storey's level, and the plan direction
// pointing out of its slab.
struct SSlabEdge {
  XPoint a, b;
  double ha, hb;
  int slab;
  XPoint out;
};

// The edge's height at t along it (len its plan length).
double HeightAt(const SSlabEdge& e, double len, double t) { return len > 0.0 ? e.ha + (e.hb - e.ha) * t / len : e.ha; }

} // namespace

XPoint GbXmlVectorArea(const GbXmlLoop& loop) {
  XPoint n(0.0, 0.0, 0.0);
  for (size_t i = 0; i < loop.size(); ++i) {
    const XPoint& a = loop[i];
    const XPoint& b = loop[(i + 1) % loop.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n * 0.5;
}

GbXmlLoop GbXmlTurned(GbXmlLoop loop, const XPoint& outward) {
  if (GbXmlVectorArea(loop).Dot(outward) < 0.0)
    std::reverse(loop.begin(), loop.end());
  return loop;
}

XPoint GbXmlAwayFrom(const SESpace* space, const GbXmlLoop& loop) {
  XPoint n = GbXmlVectorArea(loop);
  if (!n.Normalize() || !space)
    return n;
  const XPoint c = Centroid(loop);
  if (std::abs(n.z) >= kUprightNormalZ) {
    const double floor = space->GetStorey() ? space->GetStorey()->GetElevation() : space->GetLocation().z;
    const bool above = c.z > floor + kAboveFloor;
    return (n.z > 0.0) == above ? n : n * -1.0;
  }
  XPoint dir(n.x, n.y, 0.0);
  if (!dir.Normalize())
    return n;
  for (double probe : kProbes) {
    const bool ahead = InPlan(*space, c + dir * probe), behind = InPlan(*space, c - dir * probe);
    if (ahead != behind)
      return ahead ? n * -1.0 : n;
  }
  const XPoint toSpace = space->GetLocation() - c;
  return dir.x * toSpace.x + dir.y * toSpace.y > 0.0 ? n * -1.0 : n;
}

const SESpace* GbXmlSpaceAt(const SEStorey* storey, const XPoint& at) {
  if (!storey)
    return nullptr;
  const XList<SESpace>& spaces = storey->GetSpaces();
  for (int i = 0; i < spaces.Length(); ++i)
    if (InPlan(spaces[i], at))
      return &spaces[i];
  return nullptr;
}

std::vector<SGbXmlFace> RoofGableFaces(const SEStorey& roofStorey) {
  std::vector<SGbXmlFace> faces;
  const SEStorey* below = roofStorey.GetPrevStorey();
  const double base = roofStorey.GetElevation();
  const XList<AcDbPolyline>& slabs = roofStorey.GetRoofSlabs();
  std::vector<SSlabEdge> edges;
  std::vector<XPoint> centres;
  for (int i = 0; i < slabs.Length(); ++i) {
    std::vector<XPoint> pts;
    for (unsigned k = 0; k < slabs[i].numVerts(); ++k) {
      AcGePoint3d p;
      slabs[i].getPointAt(k, p);
      pts.push_back(XPoint(p.x, p.y, p.z));
    }
    centres.push_back(Centroid(pts));
    const bool ccw = TwicePlanArea(pts) > 0.0;
    for (size_t k = 0; k < pts.size(); ++k) {
      const XPoint& p = pts[k];
      const XPoint& q = pts[(k + 1) % pts.size()];
      XPoint dir(q.x - p.x, q.y - p.y, 0.0);
      if (!dir.Normalize())
        continue;
      // The slab lies on the left of a counter-clockwise edge.
      const XPoint right(dir.y, -dir.x, 0.0);
      edges.push_back({XPoint(p.x, p.y, 0.0), XPoint(q.x, q.y, 0.0), p.z - base, q.z - base, i, ccw ? right : right * -1.0});
    }
  }
  // The face over [t0, t1] of edge e between the heights lower and upper (linear), looking `out`,
  // closing the slab `slab`.
  auto addFace = [&](const SSlabEdge& e, double t0, double t1, double lo0, double lo1, double up0, double up1,
                     const XPoint& out, int slab) {
    const XPoint dir = (e.b - e.a).Normalized();
    auto at = [&](double t, double h) {
      const XPoint p = e.a + dir * t;
      return XPoint(p.x, p.y, base + h);
    };
    GbXmlLoop loop = {at(t0, lo0), at(t1, lo1)};
    if (up1 - lo1 > kEdgeTol)
      loop.push_back(at(t1, up1));
    if (up0 - lo0 > kEdgeTol)
      loop.push_back(at(t0, up0));
    if (loop.size() < 3 || GbXmlVectorArea(loop).Length() < kMinFaceArea)
      return;
    // The space under the face's middle (the middle of its corners), a little inside: a face that
    // spans two rooms goes to the one under the most of it, never by a tie on their shared side.
    XPoint mid = Centroid(loop);
    mid.z = 0.0;
    const SESpace* space = GbXmlSpaceAt(below, mid - out * kProbes[0]);
    if (!space)
      space = GbXmlSpaceAt(below, centres[static_cast<size_t>(slab)]);
    faces.push_back({GbXmlTurned(loop, out), space});
  };
  for (size_t i = 0; i < edges.size(); ++i) {
    const SSlabEdge& e = edges[i];
    const double len = e.a.Distance(e.b);
    if (len <= kEdgeTol)
      continue;
    const XPoint dir = (e.b - e.a) * (1.0 / len);
    auto h = [&](const SSlabEdge& x, double t) {
      // x's height where e's line is at t (x runs along the same line).
      const double lx = x.a.Distance(x.b);
      const double tx = (e.a + dir * t - x.a).Dot((x.b - x.a) * (1.0 / lx));
      return std::max(0.0, HeightAt(x, lx, tx));
    };
    // The parts of this edge along which another slab's edge runs.
    std::vector<std::pair<double, double>> covered;
    for (size_t j = 0; j < edges.size(); ++j) {
      const SSlabEdge& o = edges[j];
      if (o.slab == e.slab || std::abs(dir.Cross2d(o.a - e.a)) > kEdgeTol || std::abs(dir.Cross2d(o.b - e.a)) > kEdgeTol)
        continue;
      const double ta = (o.a - e.a).Dot(dir), tb = (o.b - e.a).Dot(dir);
      const double lo = std::max(0.0, std::min(ta, tb)), hi = std::min(len, std::max(ta, tb));
      if (hi - lo <= kEdgeTol)
        continue;
      covered.emplace_back(lo, hi);
      if (j < i)
        continue; // the step between the two is made once, from the first of them
      // The step: cut where the two heights cross; on each piece it closes the higher slab.
      std::vector<double> cuts = {lo, hi};
      const double d0 = h(e, lo) - h(o, lo), d1 = h(e, hi) - h(o, hi);
      if ((d0 < 0.0) != (d1 < 0.0) && d0 != d1)
        cuts.insert(cuts.begin() + 1, lo + (hi - lo) * d0 / (d0 - d1));
      for (size_t k = 1; k < cuts.size(); ++k) {
        const double t0 = cuts[k - 1], t1 = cuts[k], tm = (t0 + t1) / 2.0;
        const bool eHigher = h(e, tm) >= h(o, tm);
        const SSlabEdge& high = eHigher ? e : o;
        const SSlabEdge& low = eHigher ? o : e;
        addFace(e, t0, t1, h(low, t0), h(low, t1), h(high, t0), h(high, t1), high.out, high.slab);
      }
    }
    // The rest of the edge stands on the storey's level.
    std::sort(covered.begin(), covered.end());
    double from = 0.0;
    auto open = [&](double t0, double t1) {
      if (t1 - t0 > kEdgeTol)
        addFace(e, t0, t1, 0.0, 0.0, h(e, t0), h(e, t1), e.out, e.slab);
    };
    for (const auto& [lo, hi] : covered) {
      open(from, lo);
      from = std::max(from, hi);
    }
    open(from, len);
  }
  return faces;
}

std::vector<XPoly2D> DormerFootprints(const SEStorey& roofStorey) {
  std::vector<XPoly2D> pieces;
  const XList<SEDormer>& dormers = roofStorey.GetDormers();
  for (int i = 0; i < dormers.Length(); ++i) {
    const XList<AcDbPolyline>& roofs = dormers[i].GetPolyRoof();
    for (int k = 0; k < roofs.Length(); ++k) {
      XPoly2D plan;
      for (unsigned v = 0; v < roofs[k].numVerts(); ++v) {
        AcGePoint3d p;
        roofs[k].getPointAt(v, p);
        plan.AppendNode(XPoint(p.x * kMmPerM, p.y * kMmPerM, 0.0));
      }
      plan.SetClosed(true);
      if (plan.GetCount() < 3 || plan.Area() <= 0.0)
        continue;
      if (plan.PathArea() > 0.0)
        plan.Reverse();
      pieces.push_back(std::move(plan));
    }
  }
  std::vector<XPoly2D> united, out;
  if (pieces.empty() || PolyBoolean(XPolyBoolEngine::kUnion, pieces, {}, united) != 5100)
    return out;
  for (XPoly2D& p : united) {
    if (p.PathArea() >= 0.0)
      continue; // a hole of the union: the dormers cover round it
    XPoly2D m;
    for (size_t v = 0; v < p.GetCount(); ++v)
      m.AppendNode(XPoint(p[v].x / kMmPerM, p[v].y / kMmPerM, 0.0));
    m.SetClosed(true);
    out.push_back(std::move(m));
  }
  return out;
}

namespace {

// The hole joined into the outer loop (both plan points): from the hole's point farthest along +x a
// cut runs along +x to the nearest edge of the outer loop, round the hole and back.
void Bridge(std::vector<XPoint>& outer, const std::vector<XPoint>& hole) {
  size_t m = 0;
  for (size_t i = 1; i < hole.size(); ++i)
    if (hole[i].x > hole[m].x)
      m = i;
  const XPoint M = hole[m];
  size_t edge = outer.size();
  double best = HUGE_VAL;
  for (size_t i = 0; i < outer.size(); ++i) {
    const XPoint& a = outer[i];
    const XPoint& b = outer[(i + 1) % outer.size()];
    if ((a.y - M.y) * (b.y - M.y) > 0.0 || a.y == b.y)
      continue;
    const double x = a.x + (M.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x >= M.x && x - M.x < best) {
      best = x - M.x;
      edge = i;
    }
  }
  if (edge == outer.size())
    return;
  const XPoint I(M.x + best, M.y, 0.0);
  std::vector<XPoint> joined(outer.begin(), outer.begin() + static_cast<long>(edge) + 1);
  joined.push_back(I);
  for (size_t k = 0; k <= hole.size(); ++k)
    joined.push_back(hole[(m + k) % hole.size()]);
  joined.push_back(I);
  joined.insert(joined.end(), outer.begin() + static_cast<long>(edge) + 1, outer.end());
  outer = std::move(joined);
}

} // namespace

std::vector<GbXmlLoop> CutByFootprints(const GbXmlLoop& face, const std::vector<XPoly2D>& footprints) {
  XPoint n = GbXmlVectorArea(face);
  if (footprints.empty() || !n.Normalize() || std::abs(n.z) < kUprightNormalZ)
    return {face};
  XPoly2D plan;
  for (const XPoint& p : face)
    plan.AppendNode(XPoint(p.x * kMmPerM, p.y * kMmPerM, 0.0));
  plan.SetClosed(true);
  if (plan.PathArea() > 0.0)
    plan.Reverse();
  std::vector<XPoly2D> clip;
  for (const XPoly2D& f : footprints) {
    XPoly2D mm;
    for (size_t v = 0; v < f.GetCount(); ++v)
      mm.AppendNode(XPoint(f[v].x * kMmPerM, f[v].y * kMmPerM, 0.0));
    mm.SetClosed(true);
    clip.push_back(std::move(mm));
  }
  std::vector<XPoly2D> rest;
  if (PolyBoolean(XPolyBoolEngine::kDifference, {plan}, clip, rest) != 5100)
    return {face};
  double restArea = 0.0;
  for (const XPoly2D& p : rest)
    restArea += -p.PathArea();
  if (std::abs(restArea - plan.Area()) <= kMinFaceArea * kMmPerM * kMmPerM)
    return {face}; // nothing covered
  std::vector<std::vector<XPoint>> outers, holes;
  for (const XPoly2D& p : rest) {
    std::vector<XPoint> pts;
    for (size_t v = 0; v < p.GetCount(); ++v)
      pts.push_back(p[v]);
    (p.PathArea() < 0.0 ? outers : holes).push_back(std::move(pts));
  }
  // Each hole into the outer that holds it, the farthest along +x first.
  std::sort(holes.begin(), holes.end(), [](const auto& a, const auto& b) {
    auto maxX = [](const std::vector<XPoint>& h) {
      double x = -HUGE_VAL;
      for (const XPoint& p : h)
        x = std::max(x, p.x);
      return x;
    };
    return maxX(a) > maxX(b);
  });
  for (const std::vector<XPoint>& hole : holes)
    for (std::vector<XPoint>& outer : outers) {
      XPoly2D o;
      for (const XPoint& p : outer)
        o.AppendNode(p);
      o.SetClosed(true);
      if (o.Winding(hole[0]) != 0) {
        Bridge(outer, hole);
        break;
      }
    }
  // Back to metres, lifted into the face's plane, turned as the face.
  const XPoint p0 = face[0];
  std::vector<GbXmlLoop> loops;
  for (const std::vector<XPoint>& outer : outers) {
    GbXmlLoop loop;
    for (const XPoint& q : outer) {
      const double x = q.x / kMmPerM, y = q.y / kMmPerM;
      loop.push_back(XPoint(x, y, p0.z - (n.x * (x - p0.x) + n.y * (y - p0.y)) / n.z));
    }
    if (GbXmlVectorArea(loop).Length() >= kMinFaceArea)
      loops.push_back(GbXmlTurned(std::move(loop), n));
  }
  return loops;
}
