// SEAcSystemListApartment.cpp - one air-conditioning system per apartment: every room whose
// reference point lies inside an apartment outline (a space entity of kind 2) gets the label
// "户" + the apartment's name in its room record.
//
// Inside mode (the storeys are floor frames of the current drawing) walks the frames of the floor
// table in a plan view of the world system; outside mode (the storeys are drawings named in the
// floor table) walks the storey drawings that are open. The command echo is off for the run, the
// view is saved under "_QEL_BVIEW" and restored on every way out, the user coordinate system too.
#include "model/SEAcSystemList.h"

#include "model/CWorkSetAcSystems.h"
#include "model/DrawingLookup.h"

#include "foundation/CadViewQueries.h"
#include "records/CPrRoom.h"
#include "settings/CSplitPath.h"
#include "settings/SettingsContext.h"

#include "base/AdsOut.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/XPointList.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kSavedView = "_QEL_BVIEW";
constexpr const char* kLabelPrefix = "户";
// Arcs of an apartment outline become this many chords for the crossing selection.
constexpr int kArcPieces = 30;
// Bit 1 of VIEWMODE: a perspective view.
constexpr int kPerspectiveBit = 1;
// What `point & polygon` answers for a point strictly inside.
constexpr int kInside = 3;
// EXPERT 8 lets a named view be saved over an old one without asking.
constexpr int kExpertSaveOver = 8;

// An integer system variable set for a scope and put back at its end.
class CScopedSysVar {
public:
  CScopedSysVar(const char* name, int value) : m_name(name) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM)
      return;
    m_saved = rb.resval.rint;
    m_valid = true;
    Set(value);
  }
  ~CScopedSysVar() {
    if (m_valid)
      Set(m_saved);
  }
  CScopedSysVar(const CScopedSysVar&) = delete;
  CScopedSysVar& operator=(const CScopedSysVar&) = delete;

private:
  void Set(int value) const {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    acedSetVar(m_name, &rb);
  }
  const char* m_name;
  int m_saved = 0;
  bool m_valid = false;
};

int IntVar(const char* name) {
  resbuf rb{};
  return acedGetVar(name, &rb) == RTNORM ? rb.resval.rint : 0;
}

// The plan view of the world system for a scope: the view is saved as "_QEL_BVIEW" (and restored at
// the end), a user coordinate system other than the world one is saved and restored too.
class CPlanViewScope {
public:
  CPlanViewScope() {
    {
      CScopedSysVar expert("EXPERT", kExpertSaveOver);
      acedCommand(RTSTR, "-VIEW", RTSTR, "S", RTSTR, kSavedView, RTNONE);
    }
    acedCommand(RTSTR, ".PLAN", RTSTR, "W", RTNONE);
    if (!IsWorldUcsCurrent()) {
      m_ucsName = FreeSymbolName("UCS", "_S_UCS_");
      if (!m_ucsName.empty())
        acedCommand(RTSTR, ".UCS", RTSTR, "S", RTSTR, m_ucsName.c_str(), RTNONE);
      acedCommand(RTSTR, ".UCS", RTSTR, "W", RTNONE);
    }
  }
  ~CPlanViewScope() {
    acedCommand(RTSTR, "-VIEW", RTSTR, "R", RTSTR, kSavedView, RTNONE);
    if (!m_ucsName.empty()) {
      acedCommand(RTSTR, ".UCS", RTSTR, "R", RTSTR, m_ucsName.c_str(), RTNONE);
      acedCommand(RTSTR, ".UCS", RTSTR, "D", RTSTR, m_ucsName.c_str(), RTNONE);
    }
  }
  CPlanViewScope(const CPlanViewScope&) = delete;
  CPlanViewScope& operator=(const CPlanViewScope&) = delete;

private:
  std::string m_ucsName;
};

struct SApartment {
  XPoly2D outline;
  std::string name;
};

// The apartment outline of an entity id; false for anything else.
bool ReadApartment(const AcDbObjectId& id, SApartment& out) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
    return false;
  const TDbSpace* space = TDbSpace::cast(entity);
  const bool ok = space && space->GetKind() == TDbSpace::kDwelling;
  if (ok) {
    out.outline = space->GetOutline();
    out.name = space->GetName();
  }
  entity->close();
  return ok;
}

bool IsRoom(const AcDbObjectId& id) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
    return false;
  const TDbSpace* space = TDbSpace::cast(entity);
  const bool room = space && space->GetKind() == TDbSpace::kRoom;
  entity->close();
  return room;
}

// The room gets the label when its reference point lies inside the outline.
void LabelRoom(const AcDbObjectId& id, const XPoly2D& outline, const std::string& label) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk || !entity)
    return;
  const TDbSpace* room = TDbSpace::cast(entity);
  if (room && room->GetKind() == TDbSpace::kRoom && (room->GetLabelPoint() & outline) == kInside)
    CPrRoom::SetAcSys(entity, label);
  entity->close();
}

// The apartment's system in the working copy, made (and initialised from the current project
// settings) when missing.
void EnsureSystem(SEAcSystemList& systems, const std::string& label) {
  SEAcSystem* system = systems.GetAcSystem(label);
  if (!system) {
    auto made = std::make_unique<SEAcSystem>();
    made->Label = systems.getUniqueSysLabel(label);
    if (!systems.Append(made.get()))
      return;
    system = made.release();
  }
  if (system->GetSpaceCount() == 0)
    if (const CCurEnvSetting* env = GetCurEnvSettingPtr())
      system->Init(*env);
}

// Apartments of the current drawing: their rooms are those the crossing polygon along the outline
// selects.
void ProcessCurrentDrawing(SEAcSystemList& systems, const std::vector<AcDbObjectId>& apartments) {
  for (const AcDbObjectId& id : apartments) {
    SApartment apartment;
    if (!ReadApartment(id, apartment))
      continue;
    const std::string label = kLabelPrefix + apartment.name;
    EnsureSystem(systems, label);
    XPoly2D polygon = apartment.outline;
    polygon.Compress();
    polygon.SetElevation(0.0);
    PickSet rooms;
    if (rooms.Get("CP", polygon.Polygon(kArcPieces), RBList(RTDXF0, "QEL_SPACE", 71, TDbSpace::kRoom)) != RTNORM)
      continue;
    for (const AcDbObjectId& room : rooms.GetIds())
      LabelRoom(room, apartment.outline, label);
  }
}

// Apartments of another open storey drawing: its rooms are the room entities of its model space.
void ProcessOtherDrawing(SEAcSystemList& systems, const std::vector<AcDbObjectId>& entities) {
  std::vector<AcDbObjectId> rooms;
  std::vector<SApartment> apartments;
  for (const AcDbObjectId& id : entities) {
    SApartment apartment;
    if (ReadApartment(id, apartment))
      apartments.push_back(std::move(apartment));
    else if (IsRoom(id))
      rooms.push_back(id);
  }
  for (const SApartment& apartment : apartments) {
    const std::string label = kLabelPrefix + apartment.name;
    EnsureSystem(systems, label);
    for (const AcDbObjectId& room : rooms)
      LabelRoom(room, apartment.outline, label);
  }
}

bool DrawingHasFloorFrames() {
  PickSet frames;
  return frames.Get("X", RBList(RTDXF0, "QEL_FLOOR_FRAME")) == RTNORM && !frames.IsEmpty();
}

bool ByApartmentInside(SEAcSystemList& systems) {
  if (IntVar("VIEWMODE") & kPerspectiveBit) {
    adsout << "\n不能在透视图下统计面积!";
    return false;
  }
  const CPlanViewScope plan;
  std::vector<SFloorData1> lines;
  std::vector<SFloorData3> storeys;
  if (!GetFloorData(lines) || !ExpandFloorData(lines, storeys))
    return false;
  for (const SFloorData3& storey : storeys) {
    XPoint lo, hi;
    storey.m_frame.GetExtend(lo, hi);
    ZoomToCorners(lo, hi);
    PickSet apartments;
    if (apartments.Get("W", lo, hi, RBList(RTDXF0, "QEL_SPACE", 71, TDbSpace::kDwelling)) != RTNORM)
      continue;
    ProcessCurrentDrawing(systems, apartments.GetIds());
  }
  return true;
}

bool ByApartmentOutside(SEAcSystemList& systems) {
  std::vector<XFloorData1> lines;
  std::vector<XFloorData> storeys;
  if (!GetFloorData(lines) || !ExpandFloorData(lines, storeys))
    return false;
  AcDbDatabase* current = acdbWorkingDatabase();
  for (const XFloorData& storey : storeys) {
    adsout << "\n设置层" << CSplitPath(storey.m_sFile).m_sName;
    AcApDocument* doc = FindOpenStoreyDocument(storey.m_sFile);
    if (!doc) {
      adsout << " 图纸未打开, 跳过";
      continue;
    }
    if (doc->database() == current) {
      PickSet apartments;
      if (apartments.Get("X", RBList(RTDXF0, "QEL_SPACE", 71, TDbSpace::kDwelling)) == RTNORM)
        ProcessCurrentDrawing(systems, apartments.GetIds());
      continue;
    }
    std::vector<AcDbObjectId> entities;
    if (!GetEntityFromDatabase(entities, doc->database())) {
      adsout << "\n图中有错, 中断!";
      return false;
    }
    ProcessOtherDrawing(systems, entities);
  }
  return true;
}

} // namespace

void SEAcSystemList::SetAcSystemByApartment() {
  adsout << "\n 按户划分系统...";
  SEAcSystemList* list = CWorkSetAcSystems::Of(GetCurWorkSetPtr());
  if (!list || !acdbWorkingDatabase()) {
    adsout << "\n 错误";
    return;
  }
  SEAcSystemList copy(*list);
  bool ok = false;
  {
    const CScopedSysVar echo("CMDECHO", 0);
    ok = DrawingHasFloorFrames() ? ByApartmentInside(copy) : ByApartmentOutside(copy);
  }
  if (!ok) {
    adsout << "\n 错误";
    return;
  }
  copy.PurgeEmptySystem();
  *list = copy;
  adsout << "\n 完成";
}
