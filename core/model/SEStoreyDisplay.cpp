// SEStoreyDisplay.cpp - the plain entities of a storey frame for the 3D view of the building, with
// the exposed ground and roof regions between a storey and the one below.
#include "model/SEBuilding.h"

#include "model/PlanOrientation.h"
#include "model/RoofEntity.h"

#include "cad/AcDbOpened.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbRegion.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/QelExtrudeRoof.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbCurveEntity.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSlopeRoof.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbStdRoof.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XExplodeDevice.h"

#include "base/Text.h"
#include "foundation/SVeskUtil.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The space kind of a storey outline.
constexpr int kOutlineSpace = 1;

using OpenEntity = AcDbOpened<AcDbEntity>;

OpenEntity OpenForRead(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
    return OpenEntity();
  return OpenEntity(ent);
}

// An opening is shown with its host wall: any wall, or only an external one.
bool HostWallShown(const TDbOpening& opening, bool externalOnly) {
  OpenEntity host = OpenForRead(opening.GetWallId());
  const TDbWall* wall = TDbWall::cast(host.get());
  return wall != nullptr && (!externalOnly || wall->GetKind() == TDbWall::kExterior);
}

// The region of an outline set, whichever way its outlines run; null when it makes none.
std::unique_ptr<AcDbRegion> RegionOf(const XList<XPoly2D>& outlines) {
  std::vector<XPoly2D> polys;
  for (int i = 0; i < outlines.Length(); ++i)
    polys.push_back(outlines[i]);
  if (polys.empty())
    return nullptr;
  OrientForRegion(polys);
  return std::unique_ptr<AcDbRegion>(SVeskUtil::AsRegion2d(polys));
}

// `from` less `less` (both kept), moved by `lift` onto `layer`; null when the difference fails or is
// empty.
AcDbRegion* Difference(const AcDbRegion& from, const AcDbRegion& less, const AcGeMatrix3d& lift, AcDbObjectId layer) {
  std::unique_ptr<AcDbRegion> result(AcDbRegion::cast(from.cloneEntity()));
  std::unique_ptr<AcDbRegion> other(AcDbRegion::cast(less.cloneEntity()));
  if (!result || !other || result->booleanOper(AcDb::kBoolSubtract, other.get()) != Acad::eOk || result->isNull())
    return nullptr;
  result->transformBy(lift);
  result->setLayer(layer);
  return result.release();
}

} // namespace

void SEBuilding::AddAStorey(const PickSet& ss, const AcGeMatrix3d& m, bool externalOnly, AcDbVoidPtrArray& out,
                            XList<XPoly2D>& outlines) {
  XFullExplodeScope fullExplode(1);
  AcDbVoidPtrArray pieces;
  XExplodeDevice device(pieces);
  XList<XPoly2D> own(1);
  bool hasRoof = false;
  for (const AcDbObjectId& id : ss.GetIds()) {
    OpenEntity ent = OpenForRead(id);
    if (!ent)
      continue;
    if (TDbColumn::cast(ent.get()) || TDbCornerWin::cast(ent.get())) {
      device.Draw(ent.get());
    } else if (const TDbWall* wall = TDbWall::cast(ent.get())) {
      if (!externalOnly || wall->GetKind() == TDbWall::kExterior)
        device.Draw(wall);
    } else if (const TDbOpening* opening = TDbOpening::cast(ent.get())) {
      if (HostWallShown(*opening, externalOnly))
        device.Draw(opening);
    } else if (const TDbSpace* space = TDbSpace::cast(ent.get())) {
      if (space->GetKind() == kOutlineSpace) {
        auto* outline = new XPoly2D(space->GetOutline());
        outline->SetElevation(0.0);
        outline->TransformBy(m);
        outline->SetElevation(0.0);
        SVeskUtil::TrimSelfInter(*outline);
        own.Append(outline);
      }
    } else if (TDbSlopeRoof::cast(ent.get()) || QelExtrudeRoof::cast(ent.get())) {
      if (TDbCurveEntity::cast(ent.get()))
        device.Draw(ent.get());
      hasRoof = true;
    } else if (TDbStdRoof::cast(ent.get()) || TDbDormer::cast(ent.get())) {
      if (TDbEntity::cast(ent.get()))
        device.Draw(ent.get());
      hasRoof = true;
    } else if (EqualsNoCase(ent->isA()->dxfName(), "3DSOLID") || ent->isA() == AcDbPolyFaceMesh::desc()) {
      // Solids and meshes are drawn where they stand: they are not moved by the storey transform.
      if (IsRoofEntity(ent.get()))
        if (AcDbEntity* copy = ent->cloneEntity())
          out.append(copy);
    }
  }
  for (int i = 0; i < pieces.length(); ++i) {
    static_cast<AcDbEntity*>(pieces[i])->transformBy(m);
    out.append(pieces[i]);
  }

  // Regions at the storey's base height.
  AcGePoint3d base = AcGePoint3d::kOrigin;
  base.transformBy(m);
  base.x = 0.0;
  base.y = 0.0;
  const AcGeMatrix3d lift = AcGeMatrix3d::translation(base.asVector());
  if (std::unique_ptr<AcDbRegion> region = RegionOf(own)) {
    const AcDbObjectId groundLayer = InitStdLayer("建筑-地面", 1);
    std::unique_ptr<AcDbRegion> lower = RegionOf(outlines);
    if (!lower) {
      region->transformBy(lift);
      region->setLayer(groundLayer);
      out.append(region.release());
    } else {
      if (AcDbRegion* ground = Difference(*region, *lower, lift, groundLayer))
        out.append(ground);
      if (!hasRoof)
        if (AcDbRegion* roof = Difference(*lower, *region, lift, InitStdLayer("建筑-屋顶", 1)))
          out.append(roof);
    }
  }
  outlines = std::move(own); // the storey below of the next call
}
