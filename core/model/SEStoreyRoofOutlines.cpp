// SEStoreyRoofOutlines.cpp - roof entities of a storey frame as roof polygons of the storey: plain
// roof outlines (roofs without a space code) and roof planes with face data (roofs with one).
#include "model/SEBuilding.h"

#include "model/ModelSetupSettings.h"
#include "model/PlanOrientation.h"
#include "model/SEStorey.h"

#include "cad/AcDbFace.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbStdRoof.h"
#include "draftkernel/X3DFace.h"

#include "base/AdsOut.h"
#include "foundation/FaceMerge.h"
#include "foundation/SVeskUtil.h"
#include "records/CPrRoof.h"
#include "records/CPrWall.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include <algorithm>
#include <vector>

namespace {

// The standard's arc precision is given in metres.
constexpr double kMetreToMm = 1000.0;
// Least slab area a roof slab must exceed: 100 mm², or 0.01 in the model's other units.
constexpr double kLeastSlabAreaMM = 100.0;
constexpr double kLeastSlabAreaOther = 0.01;
// Distance within which the merge of roof faces takes two faces into one plane (mm).
constexpr double kMergeTolerance = 20.0;
// Metres per millimetre, for the snap distance of a model already in metres.
constexpr double kMmToMetre = 0.001;

std::vector<AcDbEntity*> AsEntities(const AcDbVoidPtrArray& pieces) {
  std::vector<AcDbEntity*> ents;
  ents.reserve(static_cast<size_t>(pieces.length()));
  for (int i = 0; i < pieces.length(); ++i)
    ents.push_back(static_cast<AcDbEntity*>(pieces[i]));
  return ents;
}

XPointList ToPoints(const XPoly2D& poly) {
  XPointList pts;
  for (size_t i = 0; i < poly.GetCount(); ++i)
    pts.Append(poly[i]);
  return pts;
}

// The record's three integers common to every roof polygon.
void TakeRecord(SRoofGeom& geom, const CPrRoof& roof, AcDbObjectId id) {
  geom.m_id = id;
  geom.m_nStructId = static_cast<int>(roof.m_lStructID);
  geom.m_nSideStructId = static_cast<int>(roof.m_lSideStructID);
  geom.m_nBordType = roof.m_iBordType;
}

void TakeWallData(SWallRoofPlane& plane, const CPrWall& wall) {
  plane.m_fGirderHeight1 = static_cast<float>(wall.m_dGirderHeight1);
  plane.m_nGirderId1 = static_cast<int>(wall.m_lGirderStructID1);
  plane.m_fGirderHeight2 = static_cast<float>(wall.m_dGirderHeight2);
  plane.m_nGirderId2 = static_cast<int>(wall.m_lGirderStructID2);
}

// A roof plane of the roof record: with a wall record a wall-roof plane carrying its girders.
SRoofPlane* NewRoofPlane(const CPrRoof& roof, const CPrWall* wall, AcDbObjectId id) {
  SRoofPlane* plane = nullptr;
  if (wall != nullptr) {
    auto* wp = new SWallRoofPlane;
    TakeWallData(*wp, *wall);
    plane = wp;
  } else {
    plane = new SRoofPlane;
  }
  TakeRecord(*plane, roof, id);
  return plane;
}

// Arc tolerance and least slab area in the model's current units.
double RoofArcTolerance(const SEBuilding& b) {
  const double prec = CVesStdSetting::g_stdSet.GetArcPrecision();
  return b.GetUnitMode() == SEBuilding::kUnitMM ? prec * kMetreToMm : prec;
}

double LeastSlabArea(const SEBuilding& b) {
  return b.GetUnitMode() == SEBuilding::kUnitMM ? kLeastSlabAreaMM : kLeastSlabAreaOther;
}

// The slab outline in model coordinates: arcs cut, laid at the slab's elevation, carried from the
// slab's own system by its normal, then by the storey transform. False for a slab too small.
bool SlabOutlinePoints(const SEBuilding& b, const TDbSlab& slab, const AcGeMatrix3d& m, XPointList& pts) {
  XPoly2D outline = slab.GetOutline();
  if (!(outline.Area() > LeastSlabArea(b)))
    return false;
  outline.Disperse1(RoofArcTolerance(b));
  outline.SetElevation(slab.GetElevation());
  outline.TransformBy(GetEcs2WcsMatrix(slab.GetNormal()));
  outline.TransformBy(m);
  pts = ToPoints(outline);
  return true;
}

} // namespace

void SEBuilding::AddRoofOutlines(const TDbStdRoof* roof, SEStorey* storey, const AcGeMatrix3d& m) {
  if (roof == nullptr || storey == nullptr)
    return;
  CPrRoof record;
  record.GetDataFrom(roof);
  std::vector<XPointList> outlines;
  roof->CalBaseOutline3d(outlines);
  for (XPointList& pts : outlines) {
    auto* geom = new SRoofGeom;
    TakeRecord(*geom, record, roof->objectId());
    pts.TransUCS(m);
    geom->m_outline = pts;
    storey->GetRoofGeoms().Append(geom);
  }
}

void SEBuilding::AddRoofOutlines(const TDbSlab* slab, SEStorey* storey, const CPrRoof& roof, const AcGeMatrix3d& m) {
  if (slab == nullptr || storey == nullptr)
    return;
  XPointList pts;
  if (!SlabOutlinePoints(*this, *slab, m, pts) || pts.GetCount() < 3)
    return;
  // Roof outlines run clockwise in plan.
  XPointList plan = pts;
  plan.SetElevation(0.0);
  if (IsCounterClockwiseInPlan(plan))
    pts.Reverse();
  auto* geom = new SRoofGeom;
  TakeRecord(*geom, roof, slab->objectId());
  geom->m_outline = pts;
  storey->GetRoofGeoms().Append(geom);
}

void SEBuilding::AddRoofOutlines(const AcDbVoidPtrArray& pieces, SEStorey* storey, const CPrRoof& roof,
                                 const AcGeMatrix3d& m, bool withHoles, AcDbObjectId id) {
  if (storey == nullptr)
    return;
  double tol = veskSet.GetWallSnap();
  if (GetUnitMode() == kUnitMeter)
    tol *= kMmToMetre;
  DList<XPointList> outlines(1);
  const std::vector<AcDbEntity*> ents = AsEntities(pieces);
  if (withHoles)
    SVeskUtil::CalRoofOutline3dEx(ents, outlines, tol);
  else
    SVeskUtil::CalRoofOutline3d(ents, outlines, tol);
  for (int i = 0; i < outlines.Length(); ++i) {
    auto* geom = new SRoofGeom;
    TakeRecord(*geom, roof, id);
    geom->m_outline = *outlines[i];
    geom->m_outline.TransUCS(m);
    storey->GetRoofGeoms().Append(geom);
  }
}

void SEBuilding::AddRoofOutlines2(const TDbSlab* slab, SEStorey* storey, const CPrRoof& roof, const AcGeMatrix3d& m,
                                  const CPrWall* wall, AcDbObjectId id) {
  if (slab == nullptr || storey == nullptr)
    return;
  if (slab->GetHoleCount() > 0) {
    adsout << "\n 已经忽略一个有洞的板!";
    return;
  }
  XPointList pts;
  if (!SlabOutlinePoints(*this, *slab, m, pts))
    return;
  SRoofPlane* plane = NewRoofPlane(roof, wall, id);
  plane->m_outline = pts;
  plane->m_normal = slab->GetNormal();
  plane->m_sSpaceCode = roof.m_sSpaceCode;
  storey->GetRoofPlanes().Append(plane);
}

void SEBuilding::AddRoofOutlines2(const AcDbVoidPtrArray& pieces, SEStorey* storey, const CPrRoof& roof,
                                  const AcGeMatrix3d& m, const CPrWall* wall, AcDbObjectId id, int faceUsage) {
  if (storey == nullptr)
    return;
  if (wall != nullptr || g_bMergeFaces) {
    DList<SPoly3d> polys(1);
    SVeskUtil::CalRoofOutline3d2(AsEntities(pieces), polys, kMergeTolerance);
    for (int i = 0; i < polys.Length(); ++i) {
      SRoofPlane* plane = NewRoofPlane(roof, wall, id);
      // A wall-roof plane keeps the wall's girder kind in its hundreds (a negative kind as 0).
      if (wall != nullptr)
        plane->m_nBordType += 100 * static_cast<int>(std::max(0L, wall->m_lBorderType));
      SRoofGeom carried;
      carried.m_outline = polys[i]->points;
      carried.m_normal = polys[i]->normal;
      carried.TransformBy(m);
      plane->m_outline = carried.m_outline;
      plane->m_normal = carried.m_normal;
      plane->m_nFaceUsage = faceUsage;
      plane->m_sSpaceCode = roof.m_sSpaceCode;
      storey->GetRoofPlanes().Append(plane);
    }
    return;
  }
  // Faces as they are: one plane per 3D face that spans an area.
  for (int i = 0; i < pieces.length(); ++i) {
    const AcDbFace* face = AcDbFace::cast(static_cast<const AcRxObject*>(pieces[i]));
    if (face == nullptr)
      continue;
    AcGePoint3d c[4];
    for (int k = 0; k < 4; ++k)
      face->getVertexAt(k, c[k]);
    const X3DFace f{XPoint(c[0]), XPoint(c[1]), XPoint(c[2]), XPoint(c[3])};
    if (f.IsPoint() || f.IsLinear())
      continue;
    SRoofPlane* plane = NewRoofPlane(roof, nullptr, id);
    plane->m_outline = XPointList{f[0], f[1], f[2], f[3]};
    plane->m_normal = f.GetNormal();
    plane->TransformBy(m);
    plane->m_nFaceUsage = faceUsage;
    plane->m_sSpaceCode = roof.m_sSpaceCode;
    storey->GetRoofPlanes().Append(plane);
  }
}
