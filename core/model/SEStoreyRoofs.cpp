// SEStoreyRoofs.cpp - roof slab outlines, roof planes turned into roofs, walls and skylights, shading
// faces and the skylights hung into the floor above.
#include "model/SEStorey.h"

#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"
#include "model/SEComplexObject3d.h"
#include "model/SEFloor.h"
#include "model/SEGirderData.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "model/StoreyPassUtil.h"

#include "records/CPrThermoObject.h"
#include "settings/CVesStdSetting.h"

#include "foundation/SVeskUtil.h"

#include "base/AdsOut.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePlane.h"
#include "draftkernel/CurveNetwork.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <exception>
#include <memory>
#include <vector>

void SEStorey::AddShadeFace(const AcDbPolyline& pl) {
  // PolyConvert gives the vertices in world coordinates whatever the polyline's plane.
  XPoly2D poly;
  if (!PolyConvert(&pl, poly))
    return;
  poly.MapToPolygon(30);
  const size_t n = poly.GetCount();
  if (n < 3)
    return;
  auto obj = std::make_unique<SEComplexObject3d>();
  if (n <= 4) {
    obj->AddFace(new X3DFace(poly[0], poly[1], poly[2], n == 4 ? poly[3] : poly[0]));
  } else {
    XPolygonEx ex;
    for (size_t i = 0; i < n; ++i)
      ex.AppendNode(poly[i]);
    std::vector<XTriangle> tris;
    ex.Trianglize(tris);
    for (const XTriangle& t : tris)
      obj->AddFace(new X3DFace(t.AsFace()));
  }
  m_shades.Append(obj.release());
}

namespace {

// The floor of the storey whose plan outline holds p inside or on its edge. A skylight is often
// centred on the axis of a wall below it, where two roof floors meet: it then goes to the first.
SEFloor* FloorUnder(SEStorey& storey, const XPoint& p) {
  if (SEFloor* f = storey.HitFloor(p))
    return f;
  XList<SEFloor>& floors = storey.GetFloors();
  for (int i = 0; i < floors.Length(); ++i) {
    XPoly2D poly;
    if (!PolyConvert(&floors[i].GetPolygon(), poly))
      continue;
    poly.SetElevation(0.0);
    const int rel = p & poly;
    if (rel == XPoly2D::kOnLine || rel == XPoly2D::kOnNode || rel == XPoly2D::kOnArc)
      return &floors[i];
  }
  return nullptr;
}

} // namespace

void SEStorey::SetLouverShip(SEStorey* above) {
  if (!above)
    return;
  for (int i = 0; i < m_louvers.Length(); ++i) {
    SEWindow& w = m_louvers[i];
    XPoint at = w.GetLocation();
    at.z = 0.0;
    SEFloor* f = FloorUnder(*above, at);
    if (!f)
      continue;
    const AcDbPolyline& fp = f->GetPolygon();
    const AcDbPolyline& wp = w.GetPolygon();
    if (!fp.normal().isEqualTo(wp.normal())) {
      XPoly2D face, own;
      if (PolyConvert(&fp, face) && !face.IsEmpty() && PolyConvert(&wp, own)) {
        const AcGePlane plane(face[0].AsPoint(), fp.normal());
        AcDbPolyline moved;
        if (SVeskUtil::PolyPrj2Plane(own, plane, moved))
          w.SetPolygon(moved);
      }
    } else if (std::fabs(fp.elevation() - wp.elevation()) > _distSnap) {
      w.TransformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, fp.elevation() - wp.elevation())));
    }
    f->AddOpening(&w);
    w.SetHost(f);
  }
}

bool SEStorey::CalRoofSlabs(const SEStorey* below) {
  m_roofSlabs.Reset();
  if (!below || below->m_outlines.Length() == 0 || m_roofGeoms.Length() == 0)
    return false;
  using namespace StoreyPass;
  std::vector<XCurveSegment> segs;
  for (int i = 0; i < m_roofGeoms.Length(); ++i)
    AppendPlanEdges(m_roofGeoms[i].m_outline, segs);
  // The arc tolerance of the standard is taken as stored, whatever the unit state.
  const double arcTol = CVesStdSetting::g_stdSet.GetArcPrecision();
  std::vector<XPoly2D> belowOutlines;
  for (int i = 0; i < below->m_outlines.Length(); ++i) {
    XPoly2D poly = below->m_outlines[i];
    poly.Disperse1(arcTol);
    poly.SetElevation(0.0);
    ExplodePoly2D(poly, segs);
    belowOutlines.push_back(std::move(poly));
  }
  const int unit = UnitState(m_pBuilding);
  const double w = WallSnap(m_pBuilding);
  std::vector<XPoly2D> cells;
  try {
    if (!SearchCells(segs, w, w, unit == SEBuilding::kUnitMeter ? 0.001 : 1000.0, cells))
      return false;
  } catch (const std::exception&) {
    adsout << "\n屋顶板分割发生例外情况!";
    return false;
  }
  const RoofPlaneFinder roofs(m_roofGeoms);
  for (XPoly2D& cell : cells) {
    cell.Compress();
    XPoint pt;
    if (!CellTestPoint(cell, pt))
      continue;
    bool inside = false;
    for (const XPoly2D& o : belowOutlines)
      inside = inside || (pt & o) == XPoly2D::kInside;
    AcGePlane plane;
    SRoofGeom* g = nullptr;
    if (!inside || below->HitSkySpace(pt) || !roofs.Hit(pt, plane, g))
      continue;
    auto pl = std::make_unique<AcDbPolyline>();
    if (!SVeskUtil::PolyPrj2Plane(cell, plane, *pl))
      continue;
    pl->setColorIndex(g->m_nBordType == 1 ? 1 : 0);
    m_roofSlabs.Append(pl.release());
  }
  return true;
}

namespace {

// The wall made from a roof plane with wall data: a sloped or roof face of the space.
SEWall* RoofPlaneWall(SEStorey& t, const SWallRoofPlane& p, SESpace& space, const AcDbPolyline& pl,
                      const AcGePlane& plane) {
  SEWall* w = NewWall(t.GetBuilding());
  if (!p.m_id.isNull())
    w->SEObject::InitFrom(p.m_id);
  w->SetCatalog(SEWall::kCatalogExterior);
  w->SetGroundRatio(0.0);
  // The border value carries the girder kind in its hundreds.
  const int k = p.m_nBordType / 100;
  const int r = p.m_nBordType - 100 * k;
  if (r == 3 || p.m_nFaceUsage == CPrThermoObject::kDoor || k == 8 || k == -1) {
    w->SetBorder(SEWall::kBorderRoofFace);
    w->SetInsulate(false);
  } else {
    w->SetBorder(k);
    if (k == SEWall::kBorderUnderground)
      w->SetGroundRatio(1.0);
  }
  w->SetStructId(p.m_nStructId);
  if (w->GetBorder() == SEWall::kBorderAdiabatic)
    w->SetInsulate(true);
  w->SetRightSpace(nullptr);
  w->SetLeftSpace(&space);
  w->SetPolygon(pl);
  w->SetWidth(StoreyPass::PlaneWidth(pl));
  auto girder = [w](SEGirderData& g, int id, double h) {
    if (id <= 0 || h <= 0.0001)
      return;
    g.SetKind(SEGirderData::kWallPart);
    g.SetStructId(id);
    g.SetHeight(h);
    g.SetLength(w->GetWidth());
  };
  girder(w->GetGirder1(), p.m_nGirderId1, p.m_fGirderHeight1);
  girder(w->GetGirder2(), p.m_nGirderId2, p.m_fGirderHeight2);
  AcGePoint2d lo, hi;
  if (SVeskUtil::GetPlanePlyExtent(p.m_outline, plane, lo, hi)) {
    w->SetStartPoint(XPoint(plane.evalPoint(AcGePoint2d(lo.x, lo.y))));
    w->SetEndPoint(XPoint(plane.evalPoint(AcGePoint2d(hi.x, lo.y))));
  }
  double area = 0.0;
  pl.getArea(area);
  w->SetExtSurfArea(area);
  w->SetStorey(&t);
  // A glazed face is one window over the whole wall (a curtain-wall window when the face is used as
  // glass curtain wall); a face used as a door is one door.
  if (r == 3) {
    if (SEWindow* win = w->AddFullWindow(p.m_id); win && p.m_nFaceUsage == CPrThermoObject::kGlassCurtain)
      win->SetFeature(SEEnclosure::kCurtainWall, true);
  } else if (p.m_nFaceUsage == CPrThermoObject::kDoor) {
    w->AddFullDoor(p.m_id);
  }
  return w;
}

// The roof floor made from a roof plane without wall data, with its skylight when glazed.
SEFloor* RoofPlaneFloor(SEStorey& t, const SRoofPlane& p, SESpace& space, const AcDbPolyline& pl) {
  SEFloor* f = NewFloor(t.GetBuilding());
  if (!p.m_id.isNull())
    f->SEObject::InitFrom(p.m_id);
  f->SetStructId(p.m_nStructId);
  f->SetSideStructId(p.m_nSideStructId);
  if (p.m_nBordType == 1)
    f->SetInsulate(true);
  else if (p.m_nBordType == 2)
    f->SetFeature(SEEnclosure::kSlabMode2, true);
  if (p.m_nFaceUsage == 8) { // an overhanging floor under the space
    f->SetUpSpace(&space);
    f->SetDownSpace(nullptr);
    f->SetFeature(SEEnclosure::kOverhangFace, true);
  } else {
    f->SetUpSpace(nullptr);
    f->SetDownSpace(&space);
  }
  f->SetPolygon(pl);
  f->SetWidth(StoreyPass::PlaneWidth(pl));
  f->SetStorey(&t);
  if (p.m_nBordType == 3) {
    SEWindow* w = NewWindow(t.GetBuilding());
    static_cast<SEEnclosure&>(*w) = *f;
    XPoly2D world; // PolyConvert gives world coordinates already
    if (PolyConvert(&pl, world))
      w->SetLocation(world.Center());
    t.GetLouvers().Append(w);
    f->AddOpening(w);
    w->SetHost(f);
    if (p.m_nFaceUsage == 1)
      w->SetFeature(SEEnclosure::kLouver, true);
    f->SetStructId(-1);
  }
  return f;
}

} // namespace

bool SEStorey::AddRoofs2() {
  if (!m_pBuilding)
    return false;
  bool added = false;
  for (int i = 0; i < m_roofPlanes.Length(); ++i) {
    SRoofPlane& p = m_roofPlanes[i];
    SESpace* space = m_pBuilding->SearchSpace(p.m_sSpaceCode);
    if (!space || p.m_outline.IsEmpty())
      continue;
    const AcGePlane plane(p.m_outline[0].AsPoint(), p.m_normal.AsVector());
    AcDbPolyline pl;
    double area = 0.0;
    if (!SVeskUtil::PolyPrj2Plane(p.m_outline, plane, pl) || pl.getArea(area) != Acad::eOk || area < 0.000001)
      continue;
    if (p.HasWallData()) {
      SEWall* w = RoofPlaneWall(*this, static_cast<const SWallRoofPlane&>(p), *space, pl, plane);
      m_walls.Append(w);
      space->AddWall(w);
    } else {
      m_pBuilding->SetHasRoofGeomEx(1);
      SEFloor* f = RoofPlaneFloor(*this, p, *space, pl);
      m_floors.Append(f);
      space->AddCeiling(f);
    }
    added = true;
  }
  if (added)
    m_pBuilding->DropCachedList();
  return added;
}
