// CPrThermoObject.cpp - construction id, face usage, kind predicates and construction values of the
// thermal-object record (the group keys are in StructGroupKeys.cpp).
#include "records/CPrThermoObject.h"

#include "records/CPrDoor.h"
#include "records/CPrRoof.h"
#include "records/CPrWindow.h"
#include "records/QelPrThermoObject.h"
#include "records/StructIdXrec.h"
#include "records/CPrRoom.h"

#include "base/Text.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/QelExtrudeRoof.h"
#include "draftkernel/RBList.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbSlopeRoof.h"
#include "draftkernel/TDbStdRoof.h"
#include "draftkernel/TDbWall.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

namespace {

constexpr const char* kStructXrec = "OSTREVA_STRUCTLIB_XREC";
constexpr const char* kFaceUsageApp = "VESK_FACE_USAGE";
constexpr const char* kRoofLayerKey = "建筑-屋顶";
constexpr const char* kRoofLayerName = "ROOF";

const char* const kFaceUsageTexts[] = {"随层", "屋顶", "天窗", "门", "遮阳", "墙", "玻璃幕墙", "窗", "挑空楼板"};

// The roof-layer cache: on while an id or array predicate runs.
struct SRoofLayers {
  bool on = false;
  AcDbObjectId roof, roofEn;
};
SRoofLayers g_roofLayers;

// The usage of an object's "VESK_FACE_USAGE" data (1071 read as 16 bits); `found` tells whether the
// data was there with its usage item.
int ReadFaceUsage(const AcDbObject* obj, bool& found) {
  found = false;
  resbuf* data = obj->xData(kFaceUsageApp);
  int usage = 0;
  if (data != nullptr && data->rbnext != nullptr && data->rbnext->restype == 1071) {
    usage = static_cast<short>(data->rbnext->resval.rlong);
    found = true;
  }
  acutRelRb(data);
  return usage;
}

bool WriteFaceUsage(AcDbObject* obj, int usage) {
  if (!acdbRegApp(kFaceUsageApp, obj->database()))
    return false;
  const RBList data(1001, kFaceUsageApp, 1071, static_cast<long>(usage));
  if (data.IsEmpty())
    return false;
  return obj->setXData(data.Head()) == Acad::eOk;
}

// Opens the id for read as an entity and runs the test; false when it does not open as one.
int WithEntity(AcDbObjectId id, int (*test)(const AcDbEntity*)) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
    return false;
  const int result = test(entity);
  entity->close();
  return result;
}

// The id form of a predicate: with the roof-layer cache on.
int IdForm(AcDbObjectId id, int (*test)(const AcDbEntity*)) {
  CRoofLayerCache cache;
  return WithEntity(id, test);
}

int ArrayForm(const AcDbObjectIdArray& ids, int (*test)(const AcDbEntity*)) {
  CRoofLayerCache cache;
  return CPrBase::IsAllSame(ids, test);
}

bool IsEnclosureWall(const TDbWall* wall) {
  const int use = wall->GetCatalog();
  return use == TDbWall::kInner || use == TDbWall::kExterior || use == TDbWall::kBetweenDwellings;
}

} // namespace

// ---- Data part ----

void tagPrThermoObject::_GetDataFrom(const AcDbEntity* entity) {
  m_lStructID = GetStructIDFromXrec(entity, kStructXrec);
  if (m_lStructID >= 0 && !TestStructIdValid(m_lStructID, CPrThermoObject::GetGroupKey(entity)))
    m_lStructID = -1;
}

void tagPrThermoObject::_SetDataTo(AcDbEntity* entity) const { SetStructIDToXrec(entity, kStructXrec, m_lStructID); }

long tagPrThermoObject::GetStructIDFrom(const AcDbEntity* entity) { return GetStructIDFromXrec(entity, kStructXrec); }

void tagPrThermoObject::SetStructIDTo(AcDbEntity* entity, long id) { SetStructIDToXrec(entity, kStructXrec, id); }

// ---- Record ----

void CPrThermoObject::ClearData() {
  CPrBase::ClearData();
  tagPrThermoObject::ClearData();
}

void CPrThermoObject::GetDataFrom(const AcDbEntity* entity) {
  CPrBase::GetDataFrom(entity);
  tagPrThermoObject::_GetDataFrom(entity);
}

void CPrThermoObject::SetDataTo(AcDbEntity* entity) const {
  CPrBase::SetDataTo(entity);
  tagPrThermoObject::_SetDataTo(entity);
}

long CPrThermoObject::GetStructID(const AcDbEntity* entity) {
  if (!g_iOldVer) {
    long id = -1;
    QelPrThermoObject::ReadField(entity, [&](const QelPrThermoObject& o) { id = o.m_lStructID; });
    return id;
  }
  tagPrThermoObject data;
  data._GetDataFrom(entity);
  return data.m_lStructID;
}

void CPrThermoObject::SetStructID(AcDbEntity* entity, long id) {
  if (!g_iOldVer) {
    QelPrThermoObject::WriteField(entity, [&](QelPrThermoObject& o) { o.m_lStructID = id; });
    return;
  }
  tagPrThermoObject data;
  data._GetDataFrom(entity);
  data.m_lStructID = id;
  data._SetDataTo(entity);
}

TMatStruct* CPrThermoObject::GetStruct(const AcDbEntity* entity) {
  const long id = GetStructID(entity);
  const char* key = GetGroupKey(entity);
  TWorkSet* ws = GetCurWorkSetPtr();
  if (ws == nullptr)
    return nullptr;
  return ws->m_structLib.GetAppliedStruct(id, key);
}

double CPrThermoObject::GetStructK(const AcDbEntity* entity) {
  TMatStruct* s = GetStruct(entity);
  return s ? s->GetUValue(0) : 0.0;
}

double CPrThermoObject::GetStructD(const AcDbEntity* entity) {
  TMatStruct* s = GetStruct(entity);
  return s ? s->GetDValue() : 0.0;
}

double CPrThermoObject::GetStructSC(const AcDbEntity* entity) {
  TMatStruct* s = GetStruct(entity);
  return s ? s->GetSC() : 0.0;
}

double CPrThermoObject::GetStructRou(const AcDbEntity* entity) {
  TMatStruct* s = GetStruct(entity);
  return s ? s->GetRou(true) : 0.0;
}

// ---- Face usage ----

CPrThermoObject::TFaceUsage CPrThermoObject::GetFaceUsageByEntity(const AcDbEntity* entity, bool byLayer) {
  if (entity == nullptr)
    return byLayer ? kNone : kByLayer;
  bool found = false;
  const int usage = ReadFaceUsage(entity, found);
  if (usage == kByLayer && byLayer)
    return GetFaceUsageByLayer(entity->layerId());
  return static_cast<TFaceUsage>(usage);
}

CPrThermoObject::TFaceUsage CPrThermoObject::GetFaceUsageByEntity(AcDbObjectId id, bool byLayer) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
    return GetFaceUsageByEntity(static_cast<const AcDbEntity*>(nullptr), byLayer);
  const TFaceUsage usage = GetFaceUsageByEntity(entity, byLayer);
  entity->close();
  return usage;
}

int CPrThermoObject::SetFaceUsageByEntity(AcDbEntity* entity, TFaceUsage usage) {
  if (entity == nullptr)
    return false;
  return WriteFaceUsage(entity, usage);
}

int CPrThermoObject::SetFaceUsageByEntity(AcDbObjectId id, TFaceUsage usage) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
    return false;
  const int ok = SetFaceUsageByEntity(entity, usage);
  entity->close();
  return ok;
}

CPrThermoObject::TFaceUsage CPrThermoObject::GetFaceUsageByLayer(AcDbObjectId layerId) {
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk)
    return kNone;
  bool found = false;
  const int usage = ReadFaceUsage(layer, found);
  layer->close();
  return found ? static_cast<TFaceUsage>(usage) : kNone;
}

int CPrThermoObject::SetFaceUsageByLayer(AcDbObjectId layerId, TFaceUsage usage) {
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, layerId, AcDb::kForWrite) != Acad::eOk)
    return 0;
  WriteFaceUsage(layer, usage);
  layer->close();
  return 0;
}

std::string CPrThermoObject::FaceUsageToStr(int usage) {
  if (usage >= kByLayer && usage <= kOverhangFloor)
    return kFaceUsageTexts[usage];
  return "无";
}

int CPrThermoObject::StrToFaceUsage(const std::string& text) {
  for (int i = kByLayer; i <= kOverhangFloor; ++i)
    if (text == kFaceUsageTexts[i])
      return i;
  return kNone;
}

// ---- Roof-layer cache ----

CRoofLayerCache::CRoofLayerCache() {
  g_roofLayers.roof = GetLayerIdFromString(LayerKey2Name(kRoofLayerKey, 1));
  g_roofLayers.roofEn = GetLayerIdFromString(kRoofLayerName);
  g_roofLayers.on = true;
}

CRoofLayerCache::~CRoofLayerCache() { g_roofLayers.on = false; }

bool CRoofLayerCache::IsOnRoofLayer(const AcDbEntity* entity) {
  if (g_roofLayers.on) {
    const AcDbObjectId layer = entity->layerId();
    return (!layer.isNull() && (layer == g_roofLayers.roof || layer == g_roofLayers.roofEn));
  }
  const std::string name = entity->layer();
  return EqualsNoCase(name, LayerKey2Name(kRoofLayerKey, 1)) || EqualsNoCase(name, kRoofLayerName);
}

// ---- Kind predicates ----

int CPrThermoObject::IsRoof(const AcDbEntity* entity) {
  if (entity == nullptr)
    return false;
  if (TDbStdRoof::cast(entity) || TDbSlopeRoof::cast(entity) || QelExtrudeRoof::cast(entity))
    return true;
  if (TDbSlab::cast(entity) || AcDbPolyFaceMesh::cast(entity)) {
    if (CRoofLayerCache::IsOnRoofLayer(entity))
      return true;
    const TFaceUsage usage = GetFaceUsageByEntity(entity, true);
    return usage == kRoof || usage == kSkylight;
  }
  return false;
}

int CPrThermoObject::IsRoof(AcDbObjectId id) { return IdForm(id, [](const AcDbEntity* e) { return IsRoof(e); }); }

int CPrThermoObject::IsAllRoof(const AcDbObjectIdArray& ids) {
  return ArrayForm(ids, [](const AcDbEntity* e) { return IsRoof(e); });
}

int CPrThermoObject::_IsWall(AcDbObjectId id, bool opaqueOnly) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
    return false;
  int result = false;
  if (const TDbWall* wall = TDbWall::cast(entity)) {
    result = IsEnclosureWall(wall);
  } else if (AcDbPolyFaceMesh::cast(entity)) {
    const TFaceUsage usage = GetFaceUsageByEntity(entity, false);
    result = usage == kWall || (!opaqueOnly && usage == kGlassCurtain);
  }
  entity->close();
  return result;
}

int CPrThermoObject::IsWall(AcDbObjectId id) { return _IsWall(id, false); }

int CPrThermoObject::IsOpaqueWall(AcDbObjectId id) { return _IsWall(id, true); }

int CPrThermoObject::IsSlopWall(AcDbObjectId id) {
  return WithEntity(id, [](const AcDbEntity* e) -> int {
    if (!AcDbPolyFaceMesh::cast(e))
      return false;
    const TFaceUsage usage = GetFaceUsageByEntity(e, false);
    return usage == kWall || usage == kGlassCurtain;
  });
}

int CPrThermoObject::IsEnclosure(const AcDbEntity* entity) {
  if (entity == nullptr)
    return false;
  if (IsRoof(entity))
    return true;
  if (const TDbWall* wall = TDbWall::cast(entity))
    return IsEnclosureWall(wall);
  if (TDbColumn::cast(entity))
    return true;
  if (CPrWindow::IsWindow(entity) || CPrDoor::IsDoor(entity))
    return true;
  const TFaceUsage usage = GetFaceUsageByEntity(entity, true);
  return usage == kWall || usage == kOverhangFloor;
}

int CPrThermoObject::IsEnclosure(AcDbObjectId id) {
  return IdForm(id, [](const AcDbEntity* e) { return IsEnclosure(e); });
}

int CPrThermoObject::IsAllEnclosure(const AcDbObjectIdArray& ids) {
  return ArrayForm(ids, [](const AcDbEntity* e) { return IsEnclosure(e); });
}

int CPrThermoObject::IsEnableStructK(const AcDbEntity* entity) { return IsEnclosure(entity); }

int CPrThermoObject::IsEnableStructK(AcDbObjectId id) {
  // An underground wall takes the K of the ground table, not of a construction.
  return IdForm(id, [](const AcDbEntity* e) -> int {
    return IsEnableStructK(e) && std::string_view(GetGroupKey(e)) != "地下墙";
  });
}

int CPrThermoObject::IsEnableStructK(const AcDbObjectIdArray& ids) {
  return ArrayForm(ids, [](const AcDbEntity* e) { return IsEnableStructK(e); });
}

int CPrThermoObject::IsEnableStructD(const AcDbEntity* entity) {
  return IsEnclosure(entity) && !CPrDoor::IsDoor(entity) && !CPrWindow::IsWindow(entity) &&
         CPrRoof::GetBordType(entity) != 3;
}

int CPrThermoObject::IsEnableStructD(AcDbObjectId id) {
  return IdForm(id, [](const AcDbEntity* e) { return IsEnableStructD(e); });
}

int CPrThermoObject::IsEnableStructD(const AcDbObjectIdArray& ids) {
  return ArrayForm(ids, [](const AcDbEntity* e) { return IsEnableStructD(e); });
}

int CPrThermoObject::IsEnableStructSC(const AcDbEntity* entity) { return CPrWindow::IsWindow(entity); }

int CPrThermoObject::IsEnableStructSC(AcDbObjectId id) {
  return IdForm(id, [](const AcDbEntity* e) { return IsEnableStructSC(e); });
}

int CPrThermoObject::IsEnableStructSC(const AcDbObjectIdArray& ids) {
  return ArrayForm(ids, [](const AcDbEntity* e) { return IsEnableStructSC(e); });
}

int CPrThermoObject::IsEnableStructRou(const AcDbEntity* entity) {
  if (entity == nullptr)
    return false;
  if (IsRoof(entity))
    return true;
  if (const TDbWall* wall = TDbWall::cast(entity))
    if (wall->GetCatalog() == TDbWall::kExterior)
      return true;
  if (TDbColumn::cast(entity) || CPrDoor::IsDoor(entity))
    return true;
  return GetFaceUsageByEntity(entity, true) == kWall && CPrRoof::GetBordType(entity) != 3;
}

int CPrThermoObject::IsEnableStructRou(AcDbObjectId id) {
  return IdForm(id, [](const AcDbEntity* e) { return IsEnableStructRou(e); });
}

int CPrThermoObject::IsEnableStructRou(const AcDbObjectIdArray& ids) {
  return ArrayForm(ids, [](const AcDbEntity* e) { return IsEnableStructRou(e); });
}
