// OpeningCollection.cpp - the walk over the drawing's doors, windows, curtain walls and skylights.
#include "openings/OpeningCollection.h"

#include "app/DatabaseHelpers.h"
#include "foundation/SVeskUtil.h"
#include "model/SEOpening.h"
#include "records/CPrDoor.h"
#include "records/CPrRoom.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWindow.h"
#include "settings/COpeningType.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbOpened.h"
#include "cad/EdCodes.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/QelLouver.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPoly2D.h"

namespace {

constexpr int kSkylightOrient = 4;
constexpr const char* kLouverLabelApp = "_LOUVER_LBL_";

// A null id or a failed open gives an empty handle, which the callers skip after testing the
// entity or its cast.
AcDbOpened<AcDbEntity> OpenForRead(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (id.isNull() || acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
    return nullptr;
  return AcDbOpened<AcDbEntity>(ent);
}

// Every entity of the drawing that passes the filter, in drawing order.
std::vector<AcDbObjectId> SelectAll(const RBList& filter) {
  PickSet set;
  // Any result but RTNORM, such as an empty selection, gives no ids, so that pass of the walk
  // simply does nothing.
  if (set.Get("X", filter) != RTNORM)
    return {};
  return set.GetIds();
}

long StructIdOf(const AcDbEntity* ent) {
  tagPrThermoObject record;
  record._GetDataFrom(ent);
  return record.m_lStructID;
}

// Plain functions returning bool, so that they can be passed to Separates as function pointers.
bool ClosedBalc(AcDbObjectId id) { return CPrRoom::IsClosedBalc(id) != 0; }
bool Stair(AcDbObjectId id) { return CPrRoom::IsStairRoom(id) != 0; }
bool Normal(AcDbObjectId id) { return CPrRoom::IsNormalSpace(id) != 0; }
bool NotNormal(AcDbObjectId id) { return !Normal(id); }
bool NormalNotStair(AcDbObjectId id) { return Normal(id) && !Stair(id); }

// Whether the wall has a space of the first kind on one side and of the second on the other.
bool Separates(const TDbWall& wall, bool (*a)(AcDbObjectId), bool (*b)(AcDbObjectId)) {
  // Which space lies left is not fixed, so both arrangements are tried.
  const AcDbObjectId l = wall.GetLeftSpace(), r = wall.GetRightSpace();
  return (a(l) && b(r)) || (a(r) && b(l));
}

// The glazing type of a window in `wall` that is no curtain wall, and whether it may switch.
int WindowType(const TDbWall* wall, int& switchable) {
  switchable = 0;
  // The far side of the closed balcony decides: a space that is not normal makes an outer balcony
  // window, a normal one an inner window. Neither of these may switch type.
  if (wall && Separates(*wall, ClosedBalc, NotNormal))
    return COpeningType::GT_BALC_OUTER_WIN;
  if (wall && Separates(*wall, ClosedBalc, Normal))
    return COpeningType::GT_BALC_INNER_WIN;
  switchable = 1;
  return COpeningType::GT_WINDOW;
}

// The glazing type of a door of type t in `wall`; -1 for a door in no opening type.
int DoorType(const TDbWall& wall, int t) {
  // The order of the tests matters, since a door can meet several. A type 5 door between a stair
  // and a space that is not normal is an external door, and a type 0 door counts as an open
  // balcony door only when no pair of spaces above matched.
  if (t == 1 || Separates(wall, Stair, NotNormal))
    return COpeningType::GT_EXT_DOOR;
  if (t == 5 || Separates(wall, ClosedBalc, Normal))
    return COpeningType::GT_CLOSED_BALC_DOOR;
  if (t == 3 || Separates(wall, Stair, NormalNotStair))
    return COpeningType::GT_UNIT_DOOR;
  if (t == 0 || t == 2)
    return COpeningType::GT_OPEN_BALC_DOOR;
  return -1;
}

void VisitWall(const TDbWall& wall, double s2, const std::function<void(const SOpeningObject&)>& visit) {
  const int orient = GetQelWallOri(wall);
  // A curtain wall is reported as an object of its own; its openings are then visited like those
  // of any other wall, with the wall's orientation.
  if (wall.IsCurtainWall()) {
    SOpeningObject o;
    o.id = wall.objectId();
    o.glazType = COpeningType::GT_CURTAIN_WALL;
    o.label = wall.GetLabelText();
    o.area = wall.GetWallArea() * s2;
    o.structId = StructIdOf(&wall);
    o.orients = {orient};
    visit(o);
  }
  std::vector<AcDbObjectId> openings;
  wall.GetStdOpenings(openings, 1);
  for (AcDbObjectId id : openings) {
    AcDbOpened<AcDbEntity> ent = OpenForRead(id);
    const TDbOpening* opening = TDbOpening::cast(ent.get());
    if (!opening)
      continue;
    SOpeningObject o;
    o.id = id;
    o.label = opening->GetLabelText();
    o.area = opening->GetOutlineArea() * s2;
    o.structId = StructIdOf(opening);
    o.orients = {orient};
    const int kind = opening->GetKind();
    if (kind == TDbOpening::kDoor || kind == TDbOpening::kDoorWindow) {
      o.glazType = DoorType(wall, CPrDoor::GetDoorType(opening));
      // Must stop here: OpenTypeSlot would file -1 in slot 7, among the closed balcony doors.
      if (o.glazType < 0)
        continue;
    } else if (CPrWindow::GetIsCurtain(opening) != 0) {
      // CommitToWorkSet writes this flag when a row's type changes, so a window set to curtain
      // wall comes back as one on the next collection. Doors are tested first and ignore the flag.
      o.glazType = COpeningType::GT_CURTAIN_WALL;
      o.switchable = 1;
    } else {
      o.glazType = WindowType(&wall, o.switchable);
      if (o.glazType == COpeningType::GT_WINDOW && opening->IsNotSwitchable())
        o.switchable = 0;
    }
    visit(o);
  }
}

} // namespace

// The order of the passes is part of the result: CollectRecords takes `switchable` from the first
// object of a label and type. The visited entity is still open for read during `visit`, so the
// callback should not open it for write.
void ForEachOpeningObject(const std::function<void(const SOpeningObject&)>& visit) {
  // Areas scale with the square: if a unit is one millimetre, s is 0.001 and s2 is 0.000001, so an
  // outline of 1500 by 1200 gives 1.8 m².
  const double s = dbMU2MM(1.0) * 0.001; // metres per drawing unit
  const double s2 = s * s;

  // 1. Walls by position code, then their openings.
  const struct {
    int code;
    bool (*keep)(const TDbWall&);
  } wallKinds[] = {
      {TDbWall::kInner, [](const TDbWall& w) { return Separates(w, ClosedBalc, Normal); }},
      {TDbWall::kExterior, [](const TDbWall&) { return true; }},
      {TDbWall::kBetweenDwellings, [](const TDbWall& w) { return Separates(w, Stair, Normal); }},
  };
  // The position code is filtered by the selection, the adjoining spaces only after opening the
  // wall. A rejected wall drops its openings too.
  for (const auto& kind : wallKinds) {
    for (AcDbObjectId id : SelectAll(RBList(RTDXF0, "QEL_WALL", 75, kind.code))) {
      AcDbOpened<AcDbEntity> ent = OpenForRead(id);
      const TDbWall* wall = TDbWall::cast(ent.get());
      if (wall && kind.keep(*wall))
        VisitWall(*wall, s2, visit);
    }
  }

  // 2. Corner windows.
  for (AcDbObjectId id : SelectAll(RBList(RTDXF0, "QEL_CORNER_WINDOW"))) {
    AcDbOpened<AcDbEntity> ent = OpenForRead(id);
    const TDbCornerWin* win = TDbCornerWin::cast(ent.get());
    if (!win)
      continue;
    SOpeningObject o;
    o.id = id;
    o.label = win->GetLabelText();
    // Both legs count as one unfolded pane: legs of 1200 and 900 with height 1500, in millimetres,
    // give 3.15 m².
    o.area = (win->GetLegLength(0) + win->GetLegLength(1)) * win->GetHeight() * s2;
    o.structId = StructIdOf(win);
    AcDbObjectId walls[2];
    win->GetWallIds(walls[0], walls[1]);
    bool first = true;
    for (AcDbObjectId wallId : walls) {
      AcDbOpened<AcDbEntity> wallEnt = OpenForRead(wallId);
      const TDbWall* wall = TDbWall::cast(wallEnt.get());
      // The first wall alone settles the type, even when it could not be opened; the window is
      // then an ordinary one unless flagged as curtain wall. The second wall only adds its
      // orientation.
      if (first) {
        if (CPrWindow::GetIsCurtain(win) != 0) {
          o.glazType = COpeningType::GT_CURTAIN_WALL;
          o.switchable = 1;
        } else if (wall && Separates(*wall, ClosedBalc, NotNormal)) {
          o.glazType = COpeningType::GT_BALC_OUTER_WIN;
        } else {
          o.glazType = COpeningType::GT_WINDOW;
          o.switchable = 1;
        }
        first = false;
      }
      if (wall)
        o.orients.push_back(GetQelWallOri(*wall));
    }
    visit(o);
  }

  // 3. Skylights drawn as outlines.
  for (AcDbObjectId id : SelectAll(RBList(RTDXF0, "CIRCLE,LWPOLYLINE,POLYLINE"))) {
    AcDbOpened<AcDbEntity> ent = OpenForRead(id);
    // The filter returns every circle and polyline of the drawing; this test picks those that
    // stand for skylights.
    if (!ent || !SVeskUtil::IsLouver(ent.get()))
      continue;
    XPoly2D outline;
    if (!CurveToPoly(ent.get(), outline))
      continue;
    SOpeningObject o;
    o.id = id;
    o.glazType = COpeningType::GT_SKYLIGHT;
    // The result is not checked, so an outline without a label is still reported.
    qelGetXdata(ent.get(), kLouverLabelApp, o.label);
    o.area = outline.Area() * s2;
    o.structId = StructIdOf(ent.get());
    // A skylight has no wall to take an orientation from and gets this fixed code.
    o.orients = {kSkylightOrient};
    visit(o);
  }

  // 4. Skylight objects.
  for (AcDbObjectId id : SelectAll(RBList(RTDXF0, "QEL_LOUVER"))) {
    AcDbOpened<AcDbEntity> ent = OpenForRead(id);
    const QelLouver* louver = QelLouver::cast(ent.get());
    if (!louver)
      continue;
    SOpeningObject o;
    o.id = id;
    o.glazType = COpeningType::GT_SKYLIGHT;
    o.label = louver->GetLabel();
    o.area = louver->GetOutline2d().Area() * s2;
    o.structId = StructIdOf(louver);
    o.orients = {kSkylightOrient};
    visit(o);
  }
}

// Groups by the same exact label and type as CollectRecords and over the same walk, which is what
// lets the commit match a group to its record. Only ids are kept, so the entities can be opened
// for write once the walk is over.
void CollectOpeningEntities(std::vector<SOpenTypeEntities>& groups) {
  groups.clear();
  ForEachOpeningObject([&](const SOpeningObject& o) {
    for (SOpenTypeEntities& g : groups)
      if (g.glazType == o.glazType && g.label == o.label) {
        g.ids.push_back(o.id);
        // Leaves the callback only; the walk goes on with the next object.
        return;
      }
    groups.push_back({o.label, o.glazType, {o.id}});
  });
}

// Reads the openings directly, without the wall and type tests of the walk, so it also has labels
// that no row lists, such as those of dormers or of doors without an opening type. The commit uses
// it to decide which unlisted stored types to keep.
std::set<std::string> OpeningLabelsOfDrawing() {
  std::set<std::string> labels;
  for (AcDbObjectId id : SelectAll(RBList(RTDXF0, "QEL_OPENING"))) {
    AcDbOpened<AcDbEntity> ent = OpenForRead(id);
    if (const TDbOpening* opening = TDbOpening::cast(ent.get()))
      labels.insert(opening->GetLabelText());
  }
  for (AcDbObjectId id : SelectAll(RBList(RTDXF0, "QEL_DORMER"))) {
    AcDbOpened<AcDbEntity> ent = OpenForRead(id);
    if (const TDbDormer* dormer = TDbDormer::cast(ent.get()))
      labels.insert(dormer->GetLabelText());
  }
  return labels;
}
