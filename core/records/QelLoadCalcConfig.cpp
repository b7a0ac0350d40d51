// QelLoadCalcConfig.cpp - the drawing's load-calculation settings: defaults, accessors, the entry
// of the named-object dictionary and the DWG and DXF filing.
#include "records/QelLoadCalcConfig.h"

#include "records/QelPrBase.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcAxDocLock.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbResValue.h"

ACRX_DXF_DEFINE_MEMBERS(QelLoadCalcConfig, AcDbObject, AcDb::kDHL_1800, 0, 1, QEL_M_LC_CONFIG,
                        "缺乏解释器凯沃负荷计算全局设置不可编辑")

namespace {

constexpr const char* kClassName = "QelLoadCalcConfig";
// DXF group codes: the version, the ten doubles (140 to 149), the seven units (281 to 287), the
// area type, the heat-load type, the two switches and the ground soil K.
constexpr int kVersionCode = 280;
constexpr int kFirstDouble = 140;
constexpr int kFirstUnit = 281;
constexpr int kAreaTypeCode = 288;
constexpr int kHeatLoadCode = 289;
constexpr int kExpandStoreyCode = 170;
constexpr int kCalcHideAreaCode = 171;
constexpr int kGroundSoilKCode = 150;

AcDbDatabase* TargetDatabase(AcDbDatabase* db) {
  if (db)
    return db;
  AcApDocument* doc = curDoc();
  return doc ? doc->database() : nullptr;
}

} // namespace

QelLoadCalcConfig::QelLoadCalcConfig(const QelLoadCalcConfig& other) : AcDbObject() { CopyFields(other); }

QelLoadCalcConfig& QelLoadCalcConfig::operator=(const QelLoadCalcConfig& other) {
  if (this != &other)
    CopyFields(other);
  return *this;
}

void QelLoadCalcConfig::CopyFields(const QelLoadCalcConfig& o) {
  m_heatLoadType = o.m_heatLoadType;
  m_bExpandStorey = o.m_bExpandStorey;
  m_bCalcHideArea = o.m_bCalcHideArea;
  m_dSiloTemp = o.m_dSiloTemp;
  m_dWindAddOn = o.m_dWindAddOn;
  for (int i = 0; i < kOriCount; ++i)
    m_dOri[i] = o.m_dOri[i];
  for (int i = 0; i < kLoadCount; ++i)
    m_units[i] = o.m_units[i];
  m_areaType = o.m_areaType;
  m_dGroundSoilK = o.m_dGroundSoilK;
}

// ---- setters: refused unless the object is open for write ----

#define QEL_SETTER(NAME, TYPE, FIELD)                                                                              \
  void QelLoadCalcConfig::NAME(TYPE v) {                                                                           \
    if (assertWriteEnabled())                                                                                      \
      FIELD = v;                                                                                                   \
  }

QEL_SETTER(SetHeatLoadType, HeatLoadType, m_heatLoadType)
QEL_SETTER(SetExpandStorey, int, m_bExpandStorey)
QEL_SETTER(SetCalcHideArea, int, m_bCalcHideArea)
QEL_SETTER(SetSiloTemp, double, m_dSiloTemp)
QEL_SETTER(SetWindAddOnCorrectCoe, const double&, m_dWindAddOn)
QEL_SETTER(SetOriCorrectCoeEast, const double&, m_dOri[kE])
QEL_SETTER(SetOriCorrectCoeSouth, const double&, m_dOri[kS])
QEL_SETTER(SetOriCorrectCoeWest, const double&, m_dOri[kW])
QEL_SETTER(SetOriCorrectCoeNorth, const double&, m_dOri[kN])
QEL_SETTER(SetOriCorrectCoeNortheast, const double&, m_dOri[kNE])
QEL_SETTER(SetOriCorrectCoeNorthwest, const double&, m_dOri[kNW])
QEL_SETTER(SetOriCorrectCoeSoutheast, const double&, m_dOri[kSE])
QEL_SETTER(SetOriCorrectCoeSouthwest, const double&, m_dOri[kSW])
QEL_SETTER(SetEquipHeatUnit, UnitType, m_units[kEquip])
QEL_SETTER(SetPersonUnit, UnitType, m_units[kPerson])
QEL_SETTER(SetLightHeatUnit, UnitType, m_units[kLight])
QEL_SETTER(SetFreshAirFlowUnit, UnitType, m_units[kFreshAir])
QEL_SETTER(SetOtherWetLoadUnit, UnitType, m_units[kOtherWet])
QEL_SETTER(SetOtherColdLoadUnit, UnitType, m_units[kOtherCold])
QEL_SETTER(SetOtherHeatLoadUnit, UnitType, m_units[kOtherHeat])
QEL_SETTER(SetAreaType, AreaType, m_areaType)
QEL_SETTER(SetGroundSoilK, double, m_dGroundSoilK)

#undef QEL_SETTER

// ---- unit texts ----

const char* QelLoadCalcConfig::HeatUnitStr(UnitType u) {
  switch (u) {
  case kTotal: return "总量(W)";
  case kPerPerson: return "人均(W/人)";
  case kPerArea: return "单位面积(W/m^2)";
  default: return nullptr;
  }
}

const char* QelLoadCalcConfig::GetPersonUnitStr() const {
  switch (m_units[kPerson]) {
  case kTotal: return "总量(人)";
  case kPerPerson: return "人均(m~2/人)";
  case kPerArea: return "单位面积(人/m^2)";
  default: return nullptr;
  }
}

const char* QelLoadCalcConfig::GetFreshAirFlowUnitStr() const {
  switch (m_units[kFreshAir]) {
  case kTotal: return "总量(m^3/h)";
  case kPerPerson: return "人均(m^3/h.人)";
  case kPerArea: return "单位面积(m^3/h.m^2)";
  case kAirChange: return "换气次数(次/h)";
  default: return nullptr;
  }
}

const char* QelLoadCalcConfig::GetOtherWetLoadUnitStr() const {
  switch (m_units[kOtherWet]) {
  case kTotal: return "总量(kg/h)";
  case kPerPerson: return "人均(kg/h.人)";
  case kPerArea: return "单位面积(kg/h.m^2)";
  default: return nullptr;
  }
}

// ---- the drawing's entry ----

QelLoadCalcConfig* QelLoadCalcConfig::GetDwgConfig(AcDb::OpenMode mode, bool create, AcDbDatabase* db) {
  if (!curDoc())
    return nullptr;
  db = TargetDatabase(db);
  if (!db)
    return nullptr;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk || !nod)
    return nullptr;
  AcDbObjectId entryId;
  const bool exists = nod->getAt(kDictKey, entryId) == Acad::eOk;
  QelLoadCalcConfig* config = nullptr;
  if (exists) {
    AcDbObject* obj = nullptr;
    if (nod->getAt(kDictKey, obj, mode) == Acad::eOk && obj) {
      config = QelLoadCalcConfig::cast(obj);
      if (!config)
        obj->close(); // another class or a newer version's proxy: kept as it is
    }
  }
  nod->close();
  if (config || exists || !create)
    return config;
  if (CreateDwgConfig(db) != 1)
    return nullptr;
  return GetDwgConfig(mode, false, db);
}

int QelLoadCalcConfig::CreateDwgConfig(AcDbDatabase* db) {
  AcAxDocLock lock(db);
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk || !nod)
    return 0;
  auto* config = new QelLoadCalcConfig();
  AcDbObjectId id;
  const bool added = nod->setAt(kDictKey, config, id) == Acad::eOk;
  if (added)
    config->close();
  else
    delete config;
  nod->close();
  return added ? 1 : 0;
}

void QelLoadCalcConfig::DelDwgConfig(AcDbDatabase* db) {
  db = TargetDatabase(db);
  if (!db)
    return;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk || !nod)
    return;
  nod->remove(kDictKey);
  nod->close();
}

// ---- DWG filing ----

Acad::ErrorStatus QelLoadCalcConfig::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeUInt8(kVersion);
  filer->writeDouble(m_dSiloTemp);
  filer->writeDouble(m_dWindAddOn);
  for (double c : m_dOri)
    filer->writeDouble(c);
  for (UnitType u : m_units)
    filer->writeUInt8(static_cast<Adesk::UInt8>(u));
  filer->writeUInt8(static_cast<Adesk::UInt8>(m_areaType));
  filer->writeUInt8(static_cast<Adesk::UInt8>(m_heatLoadType));
  filer->writeBool(m_bExpandStorey != 0);
  filer->writeBool(m_bCalcHideArea != 0);
  filer->writeDouble(m_dGroundSoilK);
  return filer->filerStatus();
}

Acad::ErrorStatus QelLoadCalcConfig::dwgInFields(AcDbDwgFiler* filer) {
  const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::UInt8 version = 0;
  filer->readUInt8(&version);
  if (version > kVersion)
    return Acad::eMakeMeProxy;
  filer->readDouble(&m_dSiloTemp);
  filer->readDouble(&m_dWindAddOn);
  for (double& c : m_dOri)
    filer->readDouble(&c);
  Adesk::UInt8 byte = 0;
  for (UnitType& u : m_units) {
    filer->readUInt8(&byte);
    u = static_cast<UnitType>(byte);
  }
  filer->readUInt8(&byte);
  m_areaType = static_cast<AreaType>(byte);
  if (version > 1) {
    filer->readUInt8(&byte);
    m_heatLoadType = static_cast<HeatLoadType>(byte);
    Adesk::Boolean on = false;
    filer->readBool(&on);
    m_bExpandStorey = on ? 1 : 0;
    filer->readBool(&on);
    m_bCalcHideArea = on ? 1 : 0;
  }
  if (version > 2)
    filer->readDouble(&m_dGroundSoilK);
  return filer->filerStatus();
}

// ---- DXF filing ----

Acad::ErrorStatus QelLoadCalcConfig::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeSubclassMarker(kClassName);
  filer->writeUInt8(kVersionCode, kVersion);
  filer->writeDouble(kFirstDouble, m_dSiloTemp);
  filer->writeDouble(kFirstDouble + 1, m_dWindAddOn);
  for (int i = 0; i < kOriCount; ++i)
    filer->writeDouble(kFirstDouble + 2 + i, m_dOri[i]);
  for (int i = 0; i < kLoadCount; ++i)
    filer->writeUInt8(kFirstUnit + i, static_cast<Adesk::UInt8>(m_units[i]));
  filer->writeUInt8(kAreaTypeCode, static_cast<Adesk::UInt8>(m_areaType));
  filer->writeUInt8(kHeatLoadCode, static_cast<Adesk::UInt8>(m_heatLoadType));
  filer->writeInt16(kExpandStoreyCode, static_cast<Adesk::Int16>(m_bExpandStorey));
  filer->writeInt16(kCalcHideAreaCode, static_cast<Adesk::Int16>(m_bCalcHideArea));
  filer->writeDouble(kGroundSoilKCode, m_dGroundSoilK);
  return filer->filerStatus();
}

bool QelLoadCalcConfig::TakeDxfItem(int code, const AcDbResValue& item) {
  const auto asInt16 = [&] { return static_cast<Adesk::Int16>(item.intValue()); };
  if (code >= kFirstDouble && code < kFirstDouble + 2 + kOriCount) {
    const double v = item.realValue();
    if (code == kFirstDouble)
      m_dSiloTemp = v;
    else if (code == kFirstDouble + 1)
      m_dWindAddOn = v;
    else
      m_dOri[code - kFirstDouble - 2] = v;
    return true;
  }
  if (code >= kFirstUnit && code < kFirstUnit + kLoadCount) {
    m_units[code - kFirstUnit] = static_cast<UnitType>(asInt16());
    return true;
  }
  switch (code) {
  case kAreaTypeCode: m_areaType = static_cast<AreaType>(asInt16()); return true;
  case kHeatLoadCode: m_heatLoadType = static_cast<HeatLoadType>(asInt16()); return true;
  case kExpandStoreyCode: m_bExpandStorey = asInt16(); return true;
  case kCalcHideAreaCode: m_bCalcHideArea = asInt16(); return true;
  case kGroundSoilKCode: m_dGroundSoilK = item.realValue(); return true;
  default: return false;
  }
}

Acad::ErrorStatus QelLoadCalcConfig::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return ReadDxfOwnItems(filer, kClassName, kVersion,
                         [this](const AcDbResValue& item) { return TakeDxfItem(item.code(), item); });
}
