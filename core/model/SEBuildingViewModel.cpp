// SEBuildingViewModel.cpp - the building's entities for the 3D view: every storey's entities at its
// elevation with the exposed ground and roof regions, gathered into an anonymous block.
#include "model/SEBuilding.h"

#include "model/DrawingLookup.h"
#include "model/PlanOrientation.h"

#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbRegion.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcutWcMatch.h"
#include "cad/AdsCodes.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/XEntityDevice.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "foundation/SVeskUtil.h"

#include <memory>
#include <vector>

namespace {

// The entity types of a storey that the view shows.
constexpr const char* kViewTypes = "QEL_*,CIRCLE,LWPOLYLINE,3DSOLID,POLYLINE";

// The storey's frame or file moved from `base` to (0, 0, elevation).
AcGeMatrix3d StoreyMove(const XPoint& base, double elevation) {
  // The base point itself lands on the axis at the storey's elevation: base (1000, 2000, 0) with
  // elevation 3000 gives the shift (-1000, -2000, 3000), so that point ends at (0, 0, 3000).
  return AcGeMatrix3d::translation(AcGeVector3d(-base.x, -base.y, elevation - base.z));
}

// The roof over the last storey: the region of its outlines at the top of that storey.
void AddTopRoof(const XList<XPoly2D>& outlines, double top, AcDbVoidPtrArray& ents) {
  std::vector<XPoly2D> polys;
  for (int i = 0; i < outlines.Length(); ++i)
    polys.push_back(outlines[i]);
  if (polys.empty())
    return;
  OrientForRegion(polys);
  AcDbRegion* region = SVeskUtil::AsRegion2d(polys);
  if (region == nullptr)
    return;
  // The region is built from the plan outlines first and lifted to the roof height afterwards;
  // once appended, it is released or handed to the block together with the storeys' entities.
  region->setLayer(InitStdLayer("建筑-屋顶", 1));
  region->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, top)));
  ents.append(region);
}

// The model-space entities of a storey file of the view's types.
void FileEntities(AcDbDatabase& db, PickSet& set) {
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, &db);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (WcMatch(ent->isA()->dxfName(), kViewTypes, true))
      set.Add(id);
    // Every entity that was opened is closed here, matching or not; the set keeps ids, so nothing
    // stays open while the storey is built.
    ent->close();
  }
}

} // namespace

bool SEBuilding::GetModelEnt(AcDbVoidPtrArray& ents, bool externalOnly) {
  if (!GetFloorSetting()) {
    adsout << "\n楼层表不正确!";
    return false;
  }
  XList<XPoly2D> outlines(1);
  // Storeys come from one of two sources: frames within the current drawing, picked by their
  // extents, or one drawing file for each row of the floor table.
  if (IsAllInside()) {
    const RBList filter(RTDXF0, kViewTypes);
    const XList<SFloorData3>& rows = GetLstNatureFloor2();
    for (int i = 0; i < rows.Length(); ++i) {
      const SFloorData3& row = rows[i];
      XPoint lo, hi;
      row.m_frame.GetExtend(lo, hi);
      PickSet set;
      // A frame without matching entities is skipped and does not fail the view.
      if (GetSafeSelection(set, 0, lo, hi, filter) != RTNORM || set.IsEmpty())
        continue;
      AddAStorey(set, StoreyMove(row.m_ptBase, row.m_dElevation), externalOnly, ents, outlines);
    }
    // The top comes from the last row even if that row was skipped above: elevation 6000 and
    // height 3000 put the roof at 9000.
    if (rows.Length() > 0)
      AddTopRoof(outlines, rows[rows.Length() - 1].m_dHeight + rows[rows.Length() - 1].m_dElevation, ents);
    return true;
  }
  AcDbDatabase* current = acdbWorkingDatabase();
  AcDbResValue titled;
  // DWGTITLED is 0 as long as the drawing has not been named, and the storey files are then not
  // looked for.
  if (current == nullptr || current->getSysVar("DWGTITLED", titled) != Acad::eOk || titled.realValue() == 0.0)
    return false;
  const XList<XFloorData>& rows = GetLstNatureFloor1();
  for (int i = 0; i < rows.Length(); ++i) {
    const XFloorData& row = rows[i];
    // Owns a database read from disk until the end of this pass, because the ids in the set refer
    // to it. For a document that is already open it stays null, and db is only borrowed.
    std::unique_ptr<AcDbDatabase> read;
    AcDbDatabase* db = FindOpenDocDatabase(row.m_sFile.c_str());
    if (db == nullptr) {
      std::string path;
      read = std::make_unique<AcDbDatabase>(false);
      if (!FindFile(row.m_sFile, &path) || read->readDwgFile(path.c_str()) != Acad::eOk) {
        adsout << "\n楼层表指定的文件\"" << row.m_sFile << "\"不存在!";
        // Earlier storeys may already have put entities into ents, so a caller that gets false
        // still has to release them.
        return false;
      }
      db = read.get();
    }
    PickSet set;
    FileEntities(*db, set);
    // A storey file is drawn about its own origin.
    if (!set.IsEmpty())
      AddAStorey(set, StoreyMove(XPoint(0.0, 0.0, 0.0), row.m_dElevation), externalOnly, ents, outlines);
  }
  if (rows.Length() > 0)
    AddTopRoof(outlines, rows[rows.Length() - 1].m_dHeight + rows[rows.Length() - 1].m_dElevation, ents);
  return true;
}

AcDbObjectId SEBuilding::SetupViewModel(bool externalOnly) {
  AcDbVoidPtrArray ents;
  if (!GetModelEnt(ents, externalOnly) || ents.length() == 0) {
    ReleaseEntSet(ents);
    return AcDbObjectId();
  }
  auto* block = new AcDbBlockTableRecord();
  // AutoCAD completes the name *U with a number of its own, which makes the block anonymous.
  block->setName("*U");
  const AcDbObjectId id = AddBlock(block);
  if (id.isNull()) {
    // The block did not enter the database, so it is still owned here and must be deleted; after a
    // successful AddBlock it may only be closed.
    delete block;
    ReleaseEntSet(ents);
    return AcDbObjectId();
  }
  for (int i = 0; i < ents.length(); ++i) {
    auto* ent = static_cast<AcDbEntity*>(ents[i]);
    AcDbObjectId entId;
    // An appended entity belongs to the database and is closed, while a refused one still belongs
    // to this function and is deleted.
    if (block->appendAcDbEntity(entId, ent) != Acad::eOk)
      delete ent;
    else
      ent->close();
  }
  block->close();
  return id;
}
