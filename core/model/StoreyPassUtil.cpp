// StoreyPassUtil.cpp - geometry steps shared by the storey passes.
#include "model/StoreyPassUtil.h"

#include "model/ModelSetupSettings.h"
#include "model/PlanOrientation.h"
#include "model/SEBuilding.h"

#include "settings/CEGlobalSetting.h"

#include "foundation/RoofOutline.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGePoint2d.h"
#include "draftkernel/CurveNetwork.h"
#include "draftkernel/XLine.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XSearchRegionFromCurve.h"

#include <algorithm>
#include <limits>

namespace StoreyPass {

int UnitState(const SEBuilding* b) { return b ? static_cast<int>(b->GetUnitMode()) : SEBuilding::kUnitMM; }

double WallSnap(const SEBuilding* b) {
  const double w = veskSet.GetWallSnap();
  return UnitState(b) == SEBuilding::kUnitMeter ? w * 0.001 : w;
}

double PlaneWidth(const AcDbPolyline& pl) {
  double lo = std::numeric_limits<double>::max(), hi = -lo;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d pt;
    pl.getPointAt(i, pt);
    lo = std::min(lo, pt.x);
    hi = std::max(hi, pt.x);
  }
  return pl.numVerts() ? hi - lo : 0.0;
}

double PlanWidth(const XPoly2D& poly) {
  if (poly.IsEmpty())
    return 0.0;
  double lo = poly[0].x, hi = poly[0].x;
  for (size_t i = 1; i < poly.GetCount(); ++i) {
    lo = std::min(lo, poly[i].x);
    hi = std::max(hi, poly[i].x);
  }
  return hi - lo;
}

void TurnClockwise(XPoly2D& poly) {
  if (IsCounterClockwiseInPlan(poly))
    poly.Reverse();
}

void AddOutlinesReversed(const DList<XPoly2D>& outlines, DList<XPoly2D>& dst) {
  for (int i = 0; i < outlines.Length(); ++i) {
    auto* p = new XPoly2D(outlines[i]);
    p->Reverse();
    dst.Append(p);
  }
}

void TurnCounterClockwise(XPoly2D& poly) {
  if (IsClockwiseInPlan(poly))
    poly.Reverse();
}

namespace {

// Whether outside region i belongs to a group lying inside a larger bounded region of the search.
bool IsIsland(const XSearchRegionFromCurve& search, size_t i) {
  XPoly2D outline = search.GetRegion(i).Boundary();
  outline.Reverse();
  XPoint pt;
  if (!outline.GetInsidePoint(pt))
    return false;
  const double area = outline.Area();
  for (size_t k = 0; k < search.GetRegionCount(); ++k) {
    const XRegion& r = search.GetRegion(k);
    if (!r.IsOutside() && r.Area() > area + XAreaSnap() && (pt & r.Boundary()) == XPoly2D::kInside)
      return true;
  }
  return false;
}

} // namespace

bool SearchCells(std::vector<XCurveSegment>& segs, double w, double cutTol, double minArea,
                 std::vector<XPoly2D>& cells) {
  XSearchRegionFromCurve search;
  {
    XPushPrec prec(w, -1.0);
    RemoveDupCurves(segs);
    {
      XPushPrec cut(cutTol, -1.0);
      IntersectCurves(segs, cutTol);
    }
    search.InitStart(segs);
    if (search.SearchRegions() <= 0)
      return false;
  }
  if (minArea > 0.0)
    for (size_t i = search.GetRegionCount(); i-- > 0;) {
      XPoly2D poly;
      if (search.GetRegion(i).CenterPoly2D(poly) == 5100 && poly.Area() < minArea)
        search.RemoveRegion(i);
    }
  if (g_iAnsInOutFloor) {
    // A group of curves standing free inside a face (a room inside a hall) gives two regions of
    // one outline: its own face and the outside region around it. The grouping takes the first of
    // them as the hole of the face and the second as a piece of its own, so that outside region is
    // kept; without it the free-standing room would have no cell.
    for (size_t i = search.GetRegionCount(); i-- > 0;)
      if (search.GetRegion(i).IsOutside() && !IsIsland(search, i))
        search.RemoveRegion(i);
    GroupOutlinesWithHoles(search, cells, true);
    return true;
  }
  search.RemoveOutsideRegions();
  for (const XRegion& r : search.GetRegions()) {
    XPoly2D poly;
    if (r.CenterPoly2D(poly) != 5100)
      continue;
    TurnClockwise(poly);
    cells.push_back(std::move(poly));
  }
  return true;
}

bool CellTestPoint(const XPoly2D& cell, XPoint& pt) {
  if (cell.IsEmpty())
    return false;
  pt = cell.Center();
  pt.z = 0.0;
  if ((pt & cell) == XPoly2D::kInside)
    return true;
  if (!cell.GetInsidePoint(pt))
    return false;
  pt.z = 0.0;
  return true;
}

void AppendPlanEdges(const XPointList& outline, std::vector<XCurveSegment>& segs) {
  const size_t n = outline.GetCount();
  for (size_t i = 0; i < n; ++i) {
    XPoint a = outline[i], b = outline[(i + 1) % n];
    a.z = b.z = 0.0;
    if (a.Distance2d(b) > _distSnap)
      segs.emplace_back(a, b);
  }
}

bool RoofPlaneAt(const SRoofGeom& g, const XPoly2D& plan, const XPoint& p, AcGePlane& plane) {
  const XPointList& pts = g.m_outline;
  if (pts.IsEmpty())
    return false;
  // Three points spanning the plane: the first, the first one farther than the snap distance
  // from it, and after that the first one off the line through those two.
  const XPoint& p0 = pts[0];
  const XPoint* p1 = nullptr;
  const XPoint* p2 = nullptr;
  for (std::size_t k = 1; k < pts.GetCount() && !p2; ++k) {
    if (!p1) {
      if (pts[k].Distance(p0) > _distSnap)
        p1 = &pts[k];
    } else if ((pts[k] & XLine(p0, *p1)) == 0) {
      p2 = &pts[k];
    }
  }
  // Strictly inside the plan.
  if (!p2 || (XPoint(p.x, p.y, 0.0) & plan) != XPoly2D::kInside)
    return false;
  XPoint n = (*p1 - p0).Cross(*p2 - p0);
  if (!n.Normalize())
    return false;
  // Roof outlines may run either way; the plane's normal always points up.
  if (n.z < 0.0)
    n = -n;
  plane.set(p0.AsPoint(), n.AsVector());
  return true;
}

namespace {
// The plan boxes of the roof outlines: none (a candidate everywhere) for an outline with arcs, which
// may bulge past its points.
std::vector<PlanBoxGrid::Box> PlanBoxes(const std::vector<XPoly2D>& plans) {
  std::vector<PlanBoxGrid::Box> boxes;
  for (const XPoly2D& plan : plans) {
    if (plan.GetCount() == 0 || plan.HasArc()) {
      boxes.push_back({1, 1, -1, -1});
      continue;
    }
    XPoint lo, hi;
    plan.GetExtend(lo, hi);
    boxes.push_back({lo.x, lo.y, hi.x, hi.y});
  }
  return boxes;
}

std::vector<XPoly2D> PlansOf(const XList<SRoofGeom>& geoms) {
  std::vector<XPoly2D> plans;
  for (int i = 0; i < geoms.Length(); ++i) {
    XPoly2D poly(geoms[i].m_outline);
    poly.SetElevation(0.0);
    plans.push_back(std::move(poly));
  }
  return plans;
}

std::vector<SRoofGeom*> GeomsOf(const XList<SRoofGeom>& geoms) {
  std::vector<SRoofGeom*> v;
  for (int i = 0; i < geoms.Length(); ++i)
    v.push_back(&geoms[i]);
  return v;
}
} // namespace

RoofPlaneFinder::RoofPlaneFinder(const XList<SRoofGeom>& geoms)
    : m_geoms(GeomsOf(geoms)), m_plans(PlansOf(geoms)), m_grid(PlanBoxes(m_plans), std::max(_distSnap, 0.0)) {}

bool RoofPlaneFinder::Hit(const XPoint& p, AcGePlane& plane, SRoofGeom*& geom) const {
  geom = nullptr;
  std::vector<int> candidates;
  m_grid.Candidates(p.x, p.y, candidates);
  for (int i : candidates) {
    SRoofGeom* g = m_geoms[static_cast<std::size_t>(i)];
    if (RoofPlaneAt(*g, m_plans[static_cast<std::size_t>(i)], p, plane)) {
      geom = g;
      return true;
    }
  }
  return false;
}

} // namespace StoreyPass
