// ColumnCommands.cpp - thermal-bridge columns and the splitting of walls at columns.
#include "records/ColumnCommands.h"

#include "records/CPrWall.h"

#include "cad/AcDbEntity.h"
#include "cad/AdsCodes.h"
#include "cad/EdSelection.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/PolyClip.h"
#include "draftkernel/RBList.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbWall.h"

#include <algorithm>
#include <vector>

namespace {

// Gives a wall piece the wall's base line form: the piece's ends and bulge, the wall's outer side.
SWallBase PieceBase(const TDbWall* wall, const XCurveSegment& piece) {
  return SWallBase(piece.StartPoint(), piece.EndPoint(), piece.GetAngle(), wall->GetBaseCurve().GetExtSide());
}

void MakeConcrete(TDbWall* wall, PickSet& material) {
  wall->SetUseType(TDbWall::kConcrete);
  material.Add(wall->objectId());
}

} // namespace

bool SplitWallByColumn(TDbWall* wall, const XPoly2D& outline, PickSet& material) {
  std::vector<XCurveSegment> inside, outside, on;
  if (PolyClip(static_cast<const XCurveSegment&>(wall->GetBaseCurve()), outline, inside, outside, on) != RTNORM ||
      inside.empty())
    return false;
  CPrWall record;
  record.GetDataFrom(wall);
  struct SPiece {
    XCurveSegment curve;
    bool inside;
  };
  std::vector<SPiece> pieces;
  for (const XCurveSegment& c : outside)
    pieces.push_back({c, false});
  for (const XCurveSegment& c : inside)
    pieces.push_back({c, true});
  // The clones are made from the wall as it was, before its own base line changes.
  std::vector<TDbWall*> clones;
  for (size_t i = 1; i < pieces.size(); ++i)
    if (auto* clone = TDbWall::cast(wall->cloneEntity()))
      clones.push_back(clone);
    else
      clones.push_back(nullptr);
  wall->SetBaseCurve(PieceBase(wall, pieces[0].curve));
  if (pieces[0].inside)
    MakeConcrete(wall, material);
  for (size_t i = 1; i < pieces.size(); ++i) {
    TDbWall* clone = clones[i - 1];
    if (clone == nullptr)
      continue;
    clone->SetBaseCurve(PieceBase(wall, pieces[i].curve));
    if (AddToCurrentSpace(clone, 0).isNull()) {
      delete clone;
      continue;
    }
    record.SetDataTo(clone);
    if (pieces[i].inside)
      MakeConcrete(clone, material);
    clone->close();
  }
  return true;
}

bool SplitWallsAtColumn(const TDbColumn* column, PickSet& material) {
  const XPoly2D& outline = column->GetOutline2d();
  if (outline.GetCount() < 3)
    return false;
  bool changed = false;
  if (column->IsFortifyColumn()) {
    XPoint low = outline[0], high = outline[0];
    for (size_t i = 1; i < outline.GetCount(); ++i) {
      low = XPoint(std::min(low.x, outline[i].x), std::min(low.y, outline[i].y), 0.0);
      high = XPoint(std::max(high.x, outline[i].x), std::max(high.y, outline[i].y), 0.0);
    }
    PickSet walls;
    const RBList filter(RTDXF0, "QEL_WALL");
    if (GetSafeSelection(walls, 1, low, high, filter) != RTNORM)
      return false;
    for (const AcDbObjectId& id : walls.GetIds()) {
      TDbWall* wall = nullptr;
      if (acdbOpenObject(wall, id, AcDb::kForWrite) != Acad::eOk)
        continue;
      changed = SplitWallByColumn(wall, outline, material) || changed;
      wall->close();
    }
    return changed;
  }
  for (const AcDbObjectId& id : column->GetWallIds()) {
    TDbWall* wall = nullptr;
    if (acdbOpenObject(wall, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    // Both ends in one column: the whole wall lies inside it. Two unset ends name no column.
    if (!wall->GetStartColumn().isNull() && wall->GetStartColumn() == wall->GetEndColumn()) {
      MakeConcrete(wall, material);
      changed = true;
    } else {
      changed = SplitWallByColumn(wall, outline, material) || changed;
    }
    wall->close();
  }
  return changed;
}

void MarkThermalBridgeColumnsCmd() {
  PickSet columns;
  const RBList filter(RTDXF0, "QEL_COLUMN");
  if (SelectEntities("\n选择要设置成热桥柱的柱子:", columns, filter) != RTNORM)
    return;
  const AcDbObjectId layer = InitStdLayer("节能-热桥柱", 1);
  for (const AcDbObjectId& id : columns.GetIds()) {
    TDbColumn* column = nullptr;
    if (acdbOpenObject(column, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    column->SetFortifyColumn(true);
    column->setLayer(layer, true);
    column->close();
  }
}

void SplitWallsAtColumnsCmd() {
  PickSet columns;
  const RBList filter(RTDXF0, "QEL_COLUMN");
  if (SelectEntities("\n 请选取柱子<退出>", columns, filter) != RTNORM)
    return;
  PickSet material;
  std::vector<AcDbObjectId> used;
  for (const AcDbObjectId& id : columns.GetIds()) {
    TDbColumn* column = nullptr;
    if (acdbOpenObject(column, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (SplitWallsAtColumn(column, material))
      used.push_back(id);
    column->close();
  }
  for (const AcDbObjectId& id : used) {
    AcDbEntity* column = nullptr;
    if (acdbOpenObject(column, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    column->erase();
    column->close();
  }
  if (!material.IsEmpty())
    material.SetPickFirst();
}
