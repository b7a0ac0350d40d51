// SEStoreyRoofVolume.cpp - the roof area attributed to a storey and the storey's volume.
#include "model/SEStorey.h"

#include "draftkernel/PlanBoxGrid.h"
#include "draftkernel/PolyConvert.h"

#include "model/FaceGeometry.h"
#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"
#include "model/StoreyPassUtil.h"

#include "cad/AcDbRegion.h"
#include "cad/AcGePoint3d.h"
#include "foundation/RegionBoolean.h"
#include "foundation/SVeskUtil.h"
#include "settings/CVesStdSetting.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A roof slab of this colour marks a projection taken off the roof without an area of its own.
constexpr int kSlabNoAreaColour = 1;
// Uncovered roof smaller than 0.1 m² is no roof: in square millimetres, and in any other unit.
constexpr double kMinRoofAreaMM = 100000.0;
constexpr double kMinRoofArea = 0.1;
// A floor raised more than this above the storey's level takes its rise off the volume.
constexpr double kRaisedFloor = 0.001;
// A plane whose frame cannot be inverted below this normal length is skipped.
constexpr double kPlaneFrameTol = 0.0001;

double SlabArea(const AcDbPolyline& slab) {
  double a = 0.0;
  return slab.getArea(a) == Acad::eOk && std::isfinite(a) ? std::fabs(a) : 0.0;
}

// The slab's vertices in world coordinates laid flat at elevation 0 (arcs as chords).
XPoly2D FlatSlab(const AcDbPolyline& slab) {
  XPoly2D p;
  for (unsigned i = 0; i < slab.numVerts(); ++i) {
    AcGePoint3d pt;
    slab.getPointAt(i, pt);
    p.AppendNode(XPoint(pt.x, pt.y, 0.0));
  }
  p.SetClosed(true);
  return p;
}

// A single polygon as an outer ring of the boolean.
void AddOuter(const XPoly2D& src, DList<XPoly2D>& dst) {
  auto* p = new XPoly2D(src);
  if (p->PathArea() > 0.0)
    p->Reverse();
  dst.Append(p);
}

// A region of the storey outlines (clockwise outers, counter-clockwise courtyards), which the
// region maker takes the other way round; null without outlines.
AcDbRegion* OutlineRegion(const XList<XPoly2D>& outlines) {
  std::vector<XPoly2D> polys;
  for (int i = 0; i < outlines.Length(); ++i) {
    polys.push_back(outlines[i]);
    polys.back().Reverse();
  }
  return polys.empty() ? nullptr : SVeskUtil::AsRegion2d(polys);
}

// The face of the slab in its own plane, as the volume routine takes it.
XPoly2D SlabFace(const AcDbPolyline& slab) {
  XPoly2D poly;
  PolyConvertInPlane(slab, poly);
  poly.SetClosed(true);
  return poly;
}

// ---- the upright faces under the roof slabs' edges ----

// Slab edges closer than this in plan lie on one line (1 mm, in the model's length unit).
constexpr double kEdgeTolMM = 1.0;
constexpr double kEdgeTolMetre = 0.001;

// An edge of a roof slab: its plan ends and its heights above the storey's level at them.
struct SRoofEdge {
  XPoint a, b; // plan (z 0)
  double ha, hb;
  int slab;
};

// A height that runs linearly from h0 at t0 to h1 at t1 (t along one plan line).
struct SLinearHeight {
  double t0, h0, t1, h1;
  double At(double t) const { return t1 == t0 ? h0 : h0 + (h1 - h0) * (t - t0) / (t1 - t0); }
};

// ∫ over [lo, hi] of the lower of the two heights, each taken as 0 where it runs below the level
// (no face hangs under the storey's level). Between the places where either height crosses the
// level or the two cross each other the integrand is linear, so the trapezoids are exact.
double IntegrateLowerHeight(const SLinearHeight& f, const SLinearHeight* g, double lo, double hi) {
  if (!(hi > lo))
    return 0.0;
  std::vector<double> cuts = {lo, hi};
  auto addRoot = [&](double v0, double v1) { // root of the line through (lo, v0) and (hi, v1)
    if ((v0 < 0.0) != (v1 < 0.0) && v0 != v1)
      cuts.push_back(lo + (hi - lo) * v0 / (v0 - v1));
  };
  addRoot(f.At(lo), f.At(hi));
  if (g) {
    addRoot(g->At(lo), g->At(hi));
    addRoot(f.At(lo) - g->At(lo), f.At(hi) - g->At(hi));
  }
  std::sort(cuts.begin(), cuts.end());
  auto height = [&](double t) {
    const double a = std::max(f.At(t), 0.0);
    return g ? std::min(a, std::max(g->At(t), 0.0)) : a;
  };
  double sum = 0.0;
  for (size_t i = 1; i < cuts.size(); ++i)
    sum += (cuts[i] - cuts[i - 1]) * (height(cuts[i - 1]) + height(cuts[i])) / 2.0;
  return sum;
}

PlanBoxGrid::Box RoofEdgeBox(const SRoofEdge& e) {
  return {std::min(e.a.x, e.b.x), std::min(e.a.y, e.b.y), std::max(e.a.x, e.b.x), std::max(e.a.y, e.b.y)};
}

// The edges of the slabs, heights measured from `base`.
std::vector<SRoofEdge> RoofEdges(const XList<AcDbPolyline>& slabs, double base) {
  std::vector<SRoofEdge> edges;
  for (int i = 0; i < slabs.Length(); ++i) {
    const AcDbPolyline& slab = slabs[i];
    const unsigned n = slab.numVerts();
    for (unsigned k = 0; k < n; ++k) {
      AcGePoint3d p, q;
      slab.getPointAt(k, p);
      slab.getPointAt((k + 1) % n, q);
      edges.push_back({XPoint(p.x, p.y, 0.0), XPoint(q.x, q.y, 0.0), p.z - base, q.z - base, i});
    }
  }
  return edges;
}

// A grid of the edges' plan boxes widened by `tol`. An edge running along another within `tol` over
// more than `tol` has a point within `tol` of it, so its widened box meets the other's box: the
// candidates the grid gives for an edge's box hold every edge along it, in their order.
PlanBoxGrid RoofEdgeGrid(const std::vector<SRoofEdge>& edges, double tol) {
  std::vector<PlanBoxGrid::Box> boxes;
  boxes.reserve(edges.size());
  for (const SRoofEdge& e : edges)
    boxes.push_back(RoofEdgeBox(e));
  return PlanBoxGrid(boxes, tol);
}

} // namespace

double SEStorey::CalRoofGableArea() const {
  const std::vector<SRoofEdge> edges = RoofEdges(m_roofSlabs, m_dElevation);
  const double tol =
      m_pBuilding && m_pBuilding->GetUnitMode() == SEBuilding::kUnitMeter ? kEdgeTolMetre : kEdgeTolMM;
  double area = 0.0;
  const PlanBoxGrid grid = RoofEdgeGrid(edges, tol);
  std::vector<int> near;
  for (size_t i = 0; i < edges.size(); ++i) {
    const SRoofEdge& e = edges[i];
    XPoint dir = e.b - e.a;
    const double len = dir.Length();
    if (len <= tol)
      continue;
    dir = dir * (1.0 / len);
    const SLinearHeight h{0.0, e.ha, len, e.hb};
    area += IntegrateLowerHeight(h, nullptr, 0.0, len);
    // Where an edge of another slab runs along this one, the faces under both are inside the
    // roof up to the lower of the two: that part is taken off once for each of the two edges.
    grid.Candidates(RoofEdgeBox(e), near);
    for (const int k : near) {
      const size_t j = static_cast<size_t>(k);
      if (j <= i)
        continue;
      const SRoofEdge& o = edges[j];
      if (o.slab == e.slab || std::fabs(dir.Cross2d(o.a - e.a)) > tol || std::fabs(dir.Cross2d(o.b - e.a)) > tol)
        continue;
      const double ta = (o.a - e.a).Dot(dir), tb = (o.b - e.a).Dot(dir);
      const double lo = std::max(0.0, std::min(ta, tb)), hi = std::min(len, std::max(ta, tb));
      if (hi - lo <= tol)
        continue;
      const SLinearHeight g{ta, o.ha, tb, o.hb};
      area -= 2.0 * IntegrateLowerHeight(h, &g, lo, hi);
    }
  }
  return area;
}

namespace {

// Twice the signed plan area of a slab (positive counter-clockwise seen from above).
double SignedPlanArea2(const AcDbPolyline& slab) {
  const unsigned n = slab.numVerts();
  double a = 0.0;
  for (unsigned k = 0; k < n; ++k) {
    AcGePoint3d p, q;
    slab.getPointAt(k, p);
    slab.getPointAt((k + 1) % n, q);
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

} // namespace

std::vector<SRoofGableFace> SEStorey::GetRoofGableFaces() const {
  std::vector<SRoofGableFace> faces;
  const std::vector<SRoofEdge> edges = RoofEdges(m_roofSlabs, m_dElevation);
  const double tol =
      m_pBuilding && m_pBuilding->GetUnitMode() == SEBuilding::kUnitMeter ? kEdgeTolMetre : kEdgeTolMM;
  std::vector<double> turn; // +1 for a counter-clockwise slab, -1 for a clockwise one, 0 for none
  for (int i = 0; i < m_roofSlabs.Length(); ++i) {
    const double a2 = SignedPlanArea2(m_roofSlabs[i]);
    turn.push_back(a2 > 0.0 ? 1.0 : a2 < 0.0 ? -1.0 : 0.0);
  }
  const PlanBoxGrid grid = RoofEdgeGrid(edges, tol);
  std::vector<int> near;
  for (size_t i = 0; i < edges.size(); ++i) {
    const SRoofEdge& e = edges[i];
    XPoint dir = e.b - e.a;
    const double len = dir.Length();
    if (len <= tol || turn[e.slab] == 0.0)
      continue;
    dir = dir * (1.0 / len);
    const SLinearHeight h{0.0, e.ha, len, e.hb};
    // The other slabs' edges along this one: the face under this edge starts at the lower of the
    // two heights there (the face under both is inside the roof; the step above it is this edge's
    // when this edge is the higher).
    struct SAlong {
      double lo, hi;
      SLinearHeight g;
    };
    std::vector<SAlong> along;
    std::vector<double> cuts = {0.0, len};
    auto addRoot = [&](double t0, double v0, double t1, double v1) {
      if ((v0 < 0.0) != (v1 < 0.0) && v0 != v1)
        cuts.push_back(t0 + (t1 - t0) * v0 / (v0 - v1));
    };
    addRoot(0.0, h.At(0.0), len, h.At(len));
    grid.Candidates(RoofEdgeBox(e), near);
    for (const int k : near) {
      const SRoofEdge& o = edges[static_cast<size_t>(k)];
      if (o.slab == e.slab || std::fabs(dir.Cross2d(o.a - e.a)) > tol || std::fabs(dir.Cross2d(o.b - e.a)) > tol)
        continue;
      const double ta = (o.a - e.a).Dot(dir), tb = (o.b - e.a).Dot(dir);
      const double lo = std::max(0.0, std::min(ta, tb)), hi = std::min(len, std::max(ta, tb));
      if (hi - lo <= tol)
        continue;
      const SLinearHeight g{ta, o.ha, tb, o.hb};
      along.push_back({lo, hi, g});
      cuts.push_back(lo);
      cuts.push_back(hi);
      addRoot(lo, g.At(lo), hi, g.At(hi));
      addRoot(lo, h.At(lo) - g.At(lo), hi, h.At(hi) - g.At(hi));
    }
    std::sort(cuts.begin(), cuts.end());
    const XPoint normal = XPoint(dir.y, -dir.x, 0.0) * turn[e.slab];
    for (size_t k = 1; k < cuts.size(); ++k) {
      const double t0 = cuts[k - 1], t1 = cuts[k];
      if (t1 - t0 <= tol)
        continue;
      const double mid = (t0 + t1) / 2.0;
      auto top = [&](double t) { return std::max(h.At(t), 0.0); };
      auto bottom = [&](double t) {
        double b = 0.0;
        for (const SAlong& s : along)
          if (mid > s.lo && mid < s.hi)
            b = std::max(b, std::min(top(t), std::max(s.g.At(t), 0.0)));
        return b;
      };
      const double b0 = bottom(t0), b1 = bottom(t1), u0 = top(t0), u1 = top(t1);
      if (u0 - b0 <= tol && u1 - b1 <= tol)
        continue;
      auto at = [&](double t, double z) {
        const XPoint p = e.a + dir * t;
        return XPoint(p.x, p.y, m_dElevation + z);
      };
      SRoofGableFace f;
      f.normal = normal;
      f.corners.push_back(at(t0, b0));
      f.corners.push_back(at(t1, b1));
      if (u1 - b1 > tol)
        f.corners.push_back(at(t1, u1));
      if (u0 - b0 > tol)
        f.corners.push_back(at(t0, u0));
      // Counter-clockwise seen along -normal: the edge's direction runs with the slab's turn.
      if (turn[e.slab] < 0.0)
        std::reverse(f.corners.begin(), f.corners.end());
      faces.push_back(std::move(f));
    }
  }
  return faces;
}

bool SEStorey::IsTopStorey() const {
  if (!m_pBuilding)
    return false;
  const XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  return storeys.Length() > 0 && &storeys[storeys.Length() - 1] == this;
}

std::optional<double> SEStorey::CalRoofArea(std::string* reason) const {
  if (!m_pBuilding)
    return 0.0;
  // A model read from a file has its roofs as floors; the roof slabs and dormers its extension
  // lists close the roof as they do in a drawing (none in another program's file).
  if (m_pBuilding->IsHasRoofGeomEx())
    return CalRoofFloorArea() + CalDormerRoofArea() + CalRoofGableArea();
  if (IsTopStorey() && m_pBuilding->IsTopInsulate())
    return CalRoofSlabArea();
  return CalRoofSurfArea(reason);
}

double SEStorey::CalDormerRoofArea() const {
  double a = 0.0;
  for (int i = 0; i < m_dormers.Length(); ++i)
    a += m_dormers[i].RoofEnvelopeArea();
  return a;
}

double SEStorey::CalRoofSlabArea() const {
  if (m_iIndex <= 1 || m_roofSlabs.Length() == 0)
    return 0.0;
  double a = 0.0;
  for (int i = 0; i < m_roofSlabs.Length(); ++i)
    if (m_roofSlabs[i].colorIndex() != kSlabNoAreaColour)
      a += SlabArea(m_roofSlabs[i]);
  return a + CalDormerRoofArea() + CalRoofGableArea();
}

std::optional<double> SEStorey::CalRoofSurfArea(std::string* reason) const {
  const SEStorey* prev = GetPrevStorey();
  if (m_iIndex <= 1 || !prev || !m_pBuilding)
    return 0.0;
  double a = 0.0;
  const bool slabs = m_roofSlabs.Length() > 0;
  if (g_iNoDbRegion) {
    // A boolean that fails leaves no area to trust: the roof is unknown, never the area left over.
    const double scale = m_pBuilding->GetUnitMode() == SEBuilding::kUnitMeter ? 1000.0 : 1.0;
    DList<XPoly2D> below(1), mine(1);
    StoreyPass::AddOutlinesReversed(prev->m_outlines, below);
    StoreyPass::AddOutlinesReversed(m_outlines, mine);
    const std::optional<double> uncovered = RegionBooleanAreaOf(below, mine, kRegionDifference, scale, reason);
    if (!uncovered)
      return std::nullopt;
    a = *uncovered;
    for (int i = 0; i < m_roofSlabs.Length(); ++i) {
      DList<XPoly2D> slab(1);
      AddOuter(FlatSlab(m_roofSlabs[i]), slab);
      const std::optional<double> covered = RegionBooleanAreaOf(below, slab, kRegionIntersection, scale, reason);
      if (!covered)
        return std::nullopt;
      a -= *covered;
      if (m_roofSlabs[i].colorIndex() != kSlabNoAreaColour)
        a += SlabArea(m_roofSlabs[i]);
    }
  } else {
    // The uncovered part: the storey below's region less this storey's (all of it without one).
    // Null when a region cannot be made or combined: the roof is then unknown.
    if (prev->m_outlines.Length() == 0)
      return 0.0;
    auto uncovered = [&]() -> std::unique_ptr<AcDbRegion> {
      std::unique_ptr<AcDbRegion> r(OutlineRegion(prev->m_outlines));
      if (!r)
        return nullptr;
      std::unique_ptr<AcDbRegion> mine(OutlineRegion(m_outlines));
      if (m_outlines.Length() > 0 && (!mine || r->booleanOper(AcDb::kBoolSubtract, mine.get()) != Acad::eOk))
        return nullptr;
      return r;
    };
    std::unique_ptr<AcDbRegion> r = uncovered();
    if (!r)
      return std::nullopt;
    if (r->getArea(a) != Acad::eOk)
      return std::nullopt;
    for (int i = 0; i < m_roofSlabs.Length(); ++i) {
      XPoly2D flat = FlatSlab(m_roofSlabs[i]);
      if (flat.PathArea() > 0.0)
        flat.Reverse();
      // A slab without plan area (upright) covers nothing of the roof below; one whose points are
      // no numbers leaves the roof unknown.
      if (!std::isfinite(flat.PathArea()))
        return std::nullopt;
      if (flat.PathArea() < 0.0) {
        std::unique_ptr<AcDbRegion> copy = uncovered();
        std::unique_ptr<AcDbRegion> slab(SVeskUtil::AsRegion2d({flat}));
        double cut = 0.0;
        if (!copy || !slab || copy->booleanOper(AcDb::kBoolIntersect, slab.get()) != Acad::eOk ||
            copy->getArea(cut) != Acad::eOk)
          return std::nullopt;
        a -= cut;
      }
      if (m_roofSlabs[i].colorIndex() != kSlabNoAreaColour)
        a += SlabArea(m_roofSlabs[i]);
    }
  }
  if (slabs)
    a += CalDormerRoofArea() + CalRoofGableArea();
  if (CVesStdSetting::g_stdSet.HasBldgSurfAreaFlag(4))
    for (int i = 0; i < m_floors.Length(); ++i) {
      SEFloor& f = m_floors[i];
      const int t = f.GetEnclosureType2();
      const SESpace* s = f.GetLeftSpace() ? f.GetLeftSpace() : f.GetRightSpace();
      if ((t == SEEnclosure::kPerimeterRoof && s && s->IsClosedBalc()) || t == SEEnclosure::kBalconyTopSlab)
        a -= f.GetBaseArea();
    }
  const double minArea = m_pBuilding->GetUnitMode() == SEBuilding::kUnitMM ? kMinRoofAreaMM : kMinRoofArea;
  return a < minArea ? 0.0 : a;
}

double SEStorey::CalBuildingVolume() const {
  if (!m_pBuilding || m_volumeWay == EVolumeWay::kUnknown)
    return 0.0;
  if (m_volumeWay == EVolumeWay::kShell)
    return m_dShellVolume;
  const double w = m_dHeight * CalCountedBaseArea(true);
  double d = 0.0;
  for (int i = 0; i < m_floors.Length(); ++i) {
    const SEFloor& f = m_floors[i];
    if (f.GetDownSpace() || f.HasFeature(SEEnclosure::kBayWindowPart))
      continue;
    const AcGeVector3d& n = f.GetPolygon().normal();
    if (std::fabs(n.x) > kPlaneFrameTol || std::fabs(n.y) > kPlaneFrameTol || f.GetPolygon().numVerts() == 0)
      continue;
    AcGePoint3d p;
    f.GetPolygon().getPointAt(0, p);
    const double rise = p.z - m_dElevation;
    if (rise > kRaisedFloor)
      d += f.GetBaseArea() * rise;
  }
  return CalRoofAddVolume() + w - d;
}

double SEStorey::CalRoofAddVolume() const {
  double v = 0.0;
  for (int i = 0; i < m_roofSlabs.Length(); ++i) {
    const AcDbPolyline& slab = m_roofSlabs[i];
    v += CalFaceVolumeToPlane(SlabFace(slab), XPoint(slab.normal()), m_dElevation);
  }
  for (int i = 0; i < m_roofPlanes.Length(); ++i) {
    const SRoofPlane& plane = m_roofPlanes[i];
    // The first three distinct vertices span the plane.
    std::vector<XPoint> pts;
    for (int k = 0; k < static_cast<int>(plane.m_outline.size()) && pts.size() < 3; ++k) {
      const XPoint& q = plane.m_outline[k];
      bool seen = false;
      for (const XPoint& p : pts)
        seen = seen || (p - q).Length() < kPlaneFrameTol;
      if (!seen)
        pts.push_back(q);
    }
    if (pts.size() < 3)
      continue;
    XPoint normal = CrossProduct(pts[1] - pts[0], pts[2] - pts[1]);
    const double len = normal.Length();
    if (len < kPlaneFrameTol)
      continue;
    normal = normal * (1.0 / len);
    const double base = plane.HasWallData() ? m_dElevation + m_dHeight : m_dElevation;
    XPoly2D face;
    for (int k = 0; k < static_cast<int>(plane.m_outline.size()); ++k)
      face.AppendNode(plane.m_outline[k]);
    face.SetClosed(true);
    PolyWcsToEcs(face, normal);
    v += CalFaceVolumeToPlane(face, normal, base);
  }
  for (int i = 0; i < m_dormers.Length(); ++i)
    v += m_dormers[i].Volume();
  return v;
}

double SEStorey::CalBuildingVolume2() const {
  double v = 0.0;
  for (int i = 0; i < m_floors.Length(); ++i) {
    SEFloor& f = m_floors[i];
    const int t = f.GetEnclosureType();
    if (t == SEEnclosure::kGroundFloor || t == SEEnclosure::kFloorSlab || t == SEEnclosure::kPerimeterGround ||
        f.IsEmpty())
      continue;
    v += f.GetPathVolume(m_dElevation);
  }
  for (int i = 0; i < m_dormers.Length(); ++i)
    v += m_dormers[i].Volume();
  return v;
}
