// CPrRoom.cpp - reading and writing the room record, its single values, and the space predicates.
#include "records/CPrRoom.h"

#include "records/CRoomXrecData.h"
#include "records/QelPrRoom.h"
#include "records/RecordsContext.h"
#include "records/StairSpace.h"

#include "cad/AcDbEntity.h"
#include "draftkernel/TDbSpace.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

namespace {

constexpr const char* kHeightByStorey = "VESK_ROOM_HEIGHT_BY_STOREY";
constexpr const char* kExtFloorInsulate = "VESK_ROOM_EXT_FLOOR_INSULATE";
constexpr const char* kHourlyReport = "VESK_ROOM_HOURLY_REPORT";
constexpr const char* kDefaultName = "房间";
constexpr int kNoFloorFlag = 8; // bit of the space entity's flag byte

// The nine construction ids: key and the construction kind that validates them, in reading order.
struct SIdField {
  long tagPrRoom::*field;
  const char* key;
  const char* kind;
};
const SIdField kIds[] = {
    {&tagPrRoom::m_lFloorStructID, "VESK_ROOM_FLOOR_ID", "楼板"},
    {&tagPrRoom::m_lUnHtFloorStructID, "VESK_ROOM_UNHT_FLOOR_ID", "控温与非控温空间楼板"},
    {&tagPrRoom::m_lExFloorStructID, "VESK_ROOM_EX_FLOOR_ID", "挑空楼板"},
    {&tagPrRoom::m_lExGroundStructID, "VESK_ROOM_EX_GROUND_ID", "周边地面"},
    {&tagPrRoom::m_lInsideGroundStructID, "VESK_ROOM_INSIDE_GROUND_ID", "非周边地面"},
    {&tagPrRoom::m_lRoofStructID, "VESK_ROOM_ROOF_ID", "屋顶"},
    {&tagPrRoom::m_lOpeningGrdTopFlrStructID, "VESK_ROOM_OPENINGGRDTOPFLR_ID", "与室外连通的地下室顶板"},
    {&tagPrRoom::m_lTopTopRoofStructID, "VESK_ROOM_TOPTOPROOF_ID", "接触室外顶板"},
    {&tagPrRoom::m_lOneFloorBottomStructID, "VESK_ROOM_ONEFLOORBOTTOM_ID", "接触室外底板"},
};
struct SFlagField {
  bool tagPrRoom::*field;
  const char* key;
};
const SFlagField kFlags[] = {
    {&tagPrRoom::m_bAOBalcFlag, "VESK_ROOM_AOBALC_FLAG"},
    {&tagPrRoom::m_bIfOpeningRoomFlag, "VESK_ROOM_OPENING_FLAG"},
    {&tagPrRoom::m_bIgnoreWinRatioChk, "VESK_ROOM_IGNORWINRTCHK"},
};
struct SAreaField {
  double tagPrRoom::*field;
  const char* key;
};
const SAreaField kAreas[] = {
    {&tagPrRoom::m_dSNSpcArea, "VESK_ROOM_SNSPCAREA"},
    {&tagPrRoom::m_dEWSpcArea, "VESK_ROOM_EWSPCAREA"},
};

template <class Table, class Field>
const char* KeyOf(const Table& table, Field field) {
  for (const auto& f : table)
    if (f.field == field)
      return f.key;
  return nullptr;
}

// One field of the entity's room record from the object store.
template <class T>
T ReadObjectField(const AcDbEntity* entity, T tagPrRoom::*field) {
  T value = tagPrRoom().*field;
  QelPrRoom::ReadField(entity, [&](const QelPrRoom& o) { value = o.*field; });
  return value;
}

// The single-value getters read only their own storage: what the whole record would give for the
// field (each field depends on its storage alone) without building a record with its room type.
template <class T>
T ReadXrecField(const AcDbEntity* entity, T tagPrRoom::*field, T (*of)(const CRoomXrecData&)) {
  if (!CPrBase::g_iOldVer)
    return ReadObjectField(entity, field);
  CRoomXrecData xrec;
  return xrec.GetFrom(entity) ? of(xrec) : tagPrRoom().*field;
}

long ReadId(const AcDbEntity* entity, long tagPrRoom::*field) {
  if (!CPrBase::g_iOldVer)
    return ReadObjectField(entity, field);
  for (const SIdField& f : kIds)
    if (f.field == field) {
      long id = -1;
      CPrBase::GetRefValue(entity, f.key, id);
      return id >= 0 && !TestStructIdValid(id, f.kind) ? -1 : id;
    }
  return -1;
}

template <class Table, class T>
T ReadKeyField(const AcDbEntity* entity, const Table& table, T tagPrRoom::*field) {
  if (!CPrBase::g_iOldVer)
    return ReadObjectField(entity, field);
  T value = tagPrRoom().*field;
  CPrBase::GetRefValue(entity, KeyOf(table, field), value);
  return value;
}

// The naming rule of an unchanged usage, which every write of a room value runs.
void RunUsageRule(AcDbEntity* entity, const CRoomXrecData& xrec) {
  const std::string usage = xrec.GetUsingName();
  CPrRoom::UpdateSpaceForUsage(entity, usage, usage);
}

// Changes items of the room xrecord: the xrecord as found (its defaults when absent or unreadable)
// with the change, written back.
template <class F>
void WriteXrecItem(AcDbEntity* entity, F change) {
  CRoomXrecData xrec;
  xrec.GetFrom(entity);
  RunUsageRule(entity, xrec);
  change(xrec);
  xrec.SetTo(entity);
}

// Writes one key-stored field: its key alone.
template <class T, class Store>
void WriteKeyField(AcDbEntity* entity, T tagPrRoom::*field, const T& value, Store store) {
  if (!CPrBase::g_iOldVer) {
    QelPrRoom::WriteField(entity, [&](QelPrRoom& o) { o.*field = value; });
    return;
  }
  CRoomXrecData xrec;
  xrec.GetFrom(entity);
  RunUsageRule(entity, xrec);
  store(value);
}

void WriteId(AcDbEntity* entity, long tagPrRoom::*field, long id) {
  WriteKeyField(entity, field, id,
                [&](long v) { CPrBase::SetRefValue(entity, KeyOf(kIds, field), static_cast<int>(v)); });
}
void WriteFlag(AcDbEntity* entity, bool tagPrRoom::*field, bool on) {
  WriteKeyField(entity, field, on, [&](bool v) { CPrBase::SetRefValue(entity, KeyOf(kFlags, field), v); });
}
void WriteArea(AcDbEntity* entity, double tagPrRoom::*field, double area) {
  WriteKeyField(entity, field, area, [&](double v) { CPrBase::SetRefValue(entity, KeyOf(kAreas, field), v); });
}

// Writes one xrecord-stored field.
template <class T>
void WriteXrecField(AcDbEntity* entity, T tagPrRoom::*field, const T& value, void (*store)(CRoomXrecData&, const T&)) {
  if (!CPrBase::g_iOldVer) {
    QelPrRoom::WriteField(entity, [&](QelPrRoom& o) { o.*field = value; });
    return;
  }
  WriteXrecItem(entity, [&](CRoomXrecData& x) { store(x, value); });
}

int OwnKey(const AcDbEntity* entity, const char* key, int value) {
  CPrBase::GetRefValue(entity, key, value);
  return value;
}

// The applied construction of the id in the kind, from the current working set's library.
TMatStruct* AppliedStruct(long id, const char* kind) {
  TWorkSet* ws = GetCurWorkSetPtr();
  return ws ? ws->m_structLib.GetAppliedStruct(id, kind) : nullptr;
}

// Opens the id for read as an entity and answers the test; `closed` when it does not open.
int WithEntity(AcDbObjectId id, int closed, int (*test)(const AcDbEntity*)) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
    return closed;
  const int result = test(entity);
  entity->close();
  return result;
}

} // namespace

void tagPrRoom::ClearData() {
  m_bHasFloor = true;
  m_bIsHeating = true;
  m_bIsAC = true;
  m_sAcSys.clear();
  m_sUsing.clear();
  for (const SIdField& f : kIds)
    this->*f.field = -1;
  for (const SFlagField& f : kFlags)
    this->*f.field = false;
  for (const SAreaField& f : kAreas)
    this->*f.field = 0.0;
}

void tagPrRoom::_GetDataFrom(const AcDbEntity* entity) {
  CRoomXrecData xrec;
  if (xrec.GetFrom(entity)) {
    m_bHasFloor = xrec.m_bHasFloor != 0;
    m_bIsHeating = xrec.m_bIsHeating != 0;
    m_bIsAC = xrec.m_bIsAC != 0;
    m_sAcSys = xrec.m_sAcSys;
    m_sUsing = xrec.GetUsingName();
  }
  for (const SIdField& f : kIds)
    CPrBase::GetRefValue(entity, f.key, this->*f.field);
  for (const SFlagField& f : kFlags)
    CPrBase::GetRefValue(entity, f.key, this->*f.field);
  for (const SAreaField& f : kAreas)
    CPrBase::GetRefValue(entity, f.key, this->*f.field);
  for (const SIdField& f : kIds)
    if (this->*f.field >= 0 && !TestStructIdValid(this->*f.field, f.kind))
      this->*f.field = -1;
}

void tagPrRoom::_SetDataTo(AcDbEntity* entity) const {
  CRoomXrecData xrec;
  xrec.GetFrom(entity);
  xrec.m_bHasFloor = m_bHasFloor ? 1 : 0;
  xrec.m_bIsHeating = m_bIsHeating ? 1 : 0;
  xrec.m_bIsAC = m_bIsAC ? 1 : 0;
  xrec.m_sAcSys = m_sAcSys;
  CPrRoom::UpdateSpaceForUsage(entity, m_sUsing, xrec.GetUsingName());
  xrec.SetUsing(m_sUsing);
  xrec.SetTo(entity);
  for (const SIdField& f : kIds)
    CPrBase::SetRefValue(entity, f.key, static_cast<int>(this->*f.field));
  for (const SFlagField& f : kFlags)
    CPrBase::SetRefValue(entity, f.key, this->*f.field);
  for (const SAreaField& f : kAreas)
    CPrBase::SetRefValue(entity, f.key, this->*f.field);
}

void CPrRoom::ClearData() {
  CPrBase::ClearData();
  tagPrRoom::ClearData();
}

void CPrRoom::GetDataFrom(const AcDbEntity* entity) {
  CPrBase::GetDataFrom(entity);
  tagPrRoom::_GetDataFrom(entity);
}

void CPrRoom::SetDataTo(AcDbEntity* entity) const {
  CPrBase::SetDataTo(entity);
  tagPrRoom::_SetDataTo(entity);
}

// ---- Own keys ----

int CPrRoom::IsHeightByStorey(const AcDbEntity* entity) {
  int value = 1;
  if (TWorkSet* ws = GetCurWorkSetPtr())
    value = ws->m_curEnvSetting.IsSpaceHeightByStoreyDefault();
  return OwnKey(entity, kHeightByStorey, value);
}
void CPrRoom::SetHeightByStorey(AcDbEntity* entity, int on) { SetRefValue(entity, kHeightByStorey, on); }
int CPrRoom::GetExtFloorIsInsulate(const AcDbEntity* entity) { return OwnKey(entity, kExtFloorInsulate, 0); }
void CPrRoom::SetExtFloorIsInsulate(AcDbEntity* entity, int on) { SetRefValue(entity, kExtFloorInsulate, on); }
int CPrRoom::GetHourlyReport(const AcDbEntity* entity) { return OwnKey(entity, kHourlyReport, 0); }
void CPrRoom::SetHourlyReport(AcDbEntity* entity, int on) { SetRefValue(entity, kHourlyReport, on); }

// ---- Record fields ----

bool CPrRoom::GetHasFloor(const AcDbEntity* e) {
  return ReadXrecField<bool>(e, &tagPrRoom::m_bHasFloor, [](const CRoomXrecData& x) { return x.m_bHasFloor != 0; });
}
void CPrRoom::SetHasFloor(AcDbEntity* e, bool on) {
  WriteXrecField<bool>(e, &tagPrRoom::m_bHasFloor, on, [](CRoomXrecData& x, const bool& v) { x.m_bHasFloor = v; });
}
bool CPrRoom::GetIsHeating(const AcDbEntity* e) {
  return ReadXrecField<bool>(e, &tagPrRoom::m_bIsHeating, [](const CRoomXrecData& x) { return x.m_bIsHeating != 0; });
}
void CPrRoom::SetIsHeating(AcDbEntity* e, bool on) {
  WriteXrecField<bool>(e, &tagPrRoom::m_bIsHeating, on, [](CRoomXrecData& x, const bool& v) { x.m_bIsHeating = v; });
}
bool CPrRoom::GetIsAC(const AcDbEntity* e) {
  return ReadXrecField<bool>(e, &tagPrRoom::m_bIsAC, [](const CRoomXrecData& x) { return x.m_bIsAC != 0; });
}
void CPrRoom::SetIsAC(AcDbEntity* e, bool on) {
  WriteXrecField<bool>(e, &tagPrRoom::m_bIsAC, on, [](CRoomXrecData& x, const bool& v) { x.m_bIsAC = v; });
}
std::string CPrRoom::GetAcSys(const AcDbEntity* e) {
  return ReadXrecField<std::string>(e, &tagPrRoom::m_sAcSys, [](const CRoomXrecData& x) { return x.m_sAcSys; });
}
void CPrRoom::SetAcSys(AcDbEntity* e, const std::string& name) {
  WriteXrecField<std::string>(e, &tagPrRoom::m_sAcSys, name,
                              [](CRoomXrecData& x, const std::string& v) { x.m_sAcSys = v; });
}

std::string CPrRoom::GetUsing(const AcDbEntity* entity) {
  if (!g_iOldVer)
    return ReadObjectField(entity, &tagPrRoom::m_sUsing);
  CRoomXrecData xrec;
  xrec.GetFrom(entity);
  return xrec.GetUsingName();
}

void CPrRoom::SetUsing(AcDbEntity* entity, const std::string& usage) {
  if (!g_iOldVer) {
    QelPrRoom::WriteField(entity, [&](QelPrRoom& o) { o.m_sUsing = usage; });
    return;
  }
  CRoomXrecData xrec;
  xrec.GetFrom(entity);
  UpdateSpaceForUsage(entity, usage, xrec.GetUsingName());
  xrec.SetUsing(usage);
  xrec.SetTo(entity);
}

long CPrRoom::GetFloorStructID(const AcDbEntity* e) { return ReadId(e, &tagPrRoom::m_lFloorStructID); }
void CPrRoom::SetFloorStructID(AcDbEntity* e, long id) { WriteId(e, &tagPrRoom::m_lFloorStructID, id); }
long CPrRoom::GetUnHtFloorStructID(const AcDbEntity* e) { return ReadId(e, &tagPrRoom::m_lUnHtFloorStructID); }
void CPrRoom::SetUnHtFloorStructID(AcDbEntity* e, long id) { WriteId(e, &tagPrRoom::m_lUnHtFloorStructID, id); }
long CPrRoom::GetExFloorStructID(const AcDbEntity* e) { return ReadId(e, &tagPrRoom::m_lExFloorStructID); }
void CPrRoom::SetExFloorStructID(AcDbEntity* e, long id) { WriteId(e, &tagPrRoom::m_lExFloorStructID, id); }
long CPrRoom::GetExGroundStructID(const AcDbEntity* e) { return ReadId(e, &tagPrRoom::m_lExGroundStructID); }
void CPrRoom::SetExGroundStructID(AcDbEntity* e, long id) { WriteId(e, &tagPrRoom::m_lExGroundStructID, id); }
long CPrRoom::GetInsideGroundStructID(const AcDbEntity* e) {
  return ReadId(e, &tagPrRoom::m_lInsideGroundStructID);
}
void CPrRoom::SetInsideGroundStructID(AcDbEntity* e, long id) { WriteId(e, &tagPrRoom::m_lInsideGroundStructID, id); }
long CPrRoom::GetRoofStructID(const AcDbEntity* e) { return ReadId(e, &tagPrRoom::m_lRoofStructID); }
void CPrRoom::SetRoofStructID(AcDbEntity* e, long id) { WriteId(e, &tagPrRoom::m_lRoofStructID, id); }
long CPrRoom::GetOpeningGrdTopFlrStructID(const AcDbEntity* e) {
  return ReadId(e, &tagPrRoom::m_lOpeningGrdTopFlrStructID);
}
void CPrRoom::SetOpeningGrdTopFlrStructID(AcDbEntity* e, long id) {
  WriteId(e, &tagPrRoom::m_lOpeningGrdTopFlrStructID, id);
}
long CPrRoom::GetIfOpeningRoomFlag(const AcDbEntity* e) { return ReadKeyField(e, kFlags, &tagPrRoom::m_bIfOpeningRoomFlag) ? 1 : 0; }
void CPrRoom::SetIfOpeningRoomFlag(AcDbEntity* e, long on) { WriteFlag(e, &tagPrRoom::m_bIfOpeningRoomFlag, on != 0); }
long CPrRoom::GetIgnoreWinRatioChk(const AcDbEntity* e) { return ReadKeyField(e, kFlags, &tagPrRoom::m_bIgnoreWinRatioChk) ? 1 : 0; }
void CPrRoom::SetIgnoreWinRatioChk(AcDbEntity* e, long on) { WriteFlag(e, &tagPrRoom::m_bIgnoreWinRatioChk, on != 0); }
double CPrRoom::GetSNSpcArea(const AcDbEntity* e) { return ReadKeyField(e, kAreas, &tagPrRoom::m_dSNSpcArea); }
void CPrRoom::SetSNSpcArea(AcDbEntity* e, double area) { WriteArea(e, &tagPrRoom::m_dSNSpcArea, area); }
double CPrRoom::GetEWSpcArea(const AcDbEntity* e) { return ReadKeyField(e, kAreas, &tagPrRoom::m_dEWSpcArea); }
void CPrRoom::SetEWSpcArea(AcDbEntity* e, double area) { WriteArea(e, &tagPrRoom::m_dEWSpcArea, area); }

// ---- Derived ----

double CPrRoom::GetFloorStructK(const AcDbEntity* e) {
  TMatStruct* st = AppliedStruct(GetFloorStructID(e), "楼板");
  return st ? st->GetUValue(0) : 0.0;
}
double CPrRoom::GetFloorStructD(const AcDbEntity* e) {
  TMatStruct* st = AppliedStruct(GetFloorStructID(e), "楼板");
  return st ? st->GetDValue() : 0.0;
}
double CPrRoom::GetRoofStructK(const AcDbEntity* e) {
  TMatStruct* st = AppliedStruct(GetRoofStructID(e), "屋顶");
  return st ? st->GetUValue(0) : 0.0;
}
double CPrRoom::GetRoofStructD(const AcDbEntity* e) {
  TMatStruct* st = AppliedStruct(GetRoofStructID(e), "屋顶");
  return st ? st->GetDValue() : 0.0;
}

// ---- Predicates ----

int CPrRoom::IsSpaceObj(AcDbObjectId id) {
  TDbSpace* space = nullptr;
  if (acdbOpenObject(space, id, AcDb::kForRead) != Acad::eOk)
    return 0;
  space->close();
  return 1;
}

int CPrRoom::IsNormalSpace(const AcDbEntity* entity) {
  const TDbSpace* space = TDbSpace::cast(entity);
  return space != nullptr && space->GetKind() == TDbSpace::kRoom ? 1 : 0;
}
int CPrRoom::IsNormalSpace(AcDbObjectId id) {
  return WithEntity(id, 0, static_cast<int (*)(const AcDbEntity*)>(&CPrRoom::IsNormalSpace));
}

int CPrRoom::IsNotEmptyGround(const AcDbEntity* entity) {
  const TDbSpace* space = TDbSpace::cast(entity);
  return space == nullptr || (space->GetFlag() & kNoFloorFlag) == 0 ? 1 : 0;
}
int CPrRoom::IsNotEmptyGround(AcDbObjectId id) {
  return WithEntity(id, 0, static_cast<int (*)(const AcDbEntity*)>(&CPrRoom::IsNotEmptyGround));
}

int CPrRoom::IsAllNormalSpace(const AcDbObjectIdArray& ids) {
  return IsAllSame(ids, static_cast<int (*)(const AcDbEntity*)>(&CPrRoom::IsNormalSpace));
}
int CPrRoom::IsAllNotEmptyGround(const AcDbObjectIdArray& ids) {
  return IsAllSame(ids, static_cast<int (*)(const AcDbEntity*)>(&CPrRoom::IsNotEmptyGround));
}

int CPrRoom::IsClosedBalc(AcDbObjectId id) {
  TDbSpace* space = nullptr;
  if (acdbOpenObject(space, id, AcDb::kForRead) != Acad::eOk)
    return 0;
  const std::string usage = GetUsing(space);
  space->close();
  return usage.find("封闭阳台") != std::string::npos ? 1 : 0;
}

int CPrRoom::IsStairRoom(AcDbObjectId id) { return IsStairSpaceType(GetSpaceUsing(id)) ? 1 : 0; }

void CPrRoom::UpdateSpaceForUsage(AcDbEntity* entity, const std::string& newUsage, const std::string& oldUsage) {
  TDbSpace* space = TDbSpace::cast(entity);
  if (space == nullptr)
    return;
  if (newUsage != oldUsage) {
    space->setColorIndex(3, true);
    RecordsSetSpaceWallsByStairUsage(space, newUsage, oldUsage);
  }
  const std::string name = space->GetName();
  if (name == oldUsage || name == kDefaultName) {
    const std::string renamed = newUsage.empty() ? kDefaultName : newUsage;
    if (renamed != name)
      space->SetName(renamed);
  }
}

std::string GetSpaceUsing(AcDbObjectId id) {
  TDbSpace* space = nullptr;
  if (acdbOpenObject(space, id, AcDb::kForRead) != Acad::eOk)
    return "";
  std::string usage = CPrRoom::GetUsing(space);
  space->close();
  return usage;
}

bool TestStructIdValid(long id, const char* kind) {
  TWorkSet* ws = GetCurWorkSetPtr();
  return ws != nullptr && ws->m_structLib.GetStruct(id, kind) != nullptr;
}
