// CPrDoor.cpp - the door data part, door type and addition rate, door predicates.
#include "records/CPrDoor.h"

#include "records/COpeningXrecData.h"
#include "records/CPrThermoObject.h"
#include "records/EntityXData.h"
#include "records/QelPrDoor.h"

#include "base/NumberText.h"
#include "base/Text.h"
#include "records/CPrBase.h"
#include "base/StrFormat.h"
#include "cad/AcDbEntity.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

namespace {
constexpr const char* kDoorTypeApp = kDoorTypeXDataApp;
constexpr const char* kOutDoorAddRateApp = "_VESK_OUT_DOOR_ADD_RATE";
constexpr int kExteriorDoorType = kExteriorDoorTypeCode;
constexpr int kExteriorWallKind = 2;

template <class F>
void ChangeDoor(AcDbEntity* entity, F change) {
  ChangeRecord<QelPrDoor, tagPrDoor>(entity, change);
}

tagPrDoor ReadDoor(const AcDbEntity* entity) { return ReadRecord<QelPrDoor, tagPrDoor>(entity); }

// Opens the id for read and runs the test on it when it is an entity; false otherwise.
int TestById(AcDbObjectId id, int (*test)(const AcDbEntity*)) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
    return false;
  const int result = test(entity);
  entity->close();
  return result;
}
} // namespace

void tagPrDoor::ClearData() {
  m_dGapCo = 0.5;
  m_sGapLen = "0";
  m_dHeatPressCo = 0.6;
  m_dOutDoorAddRate = 0.0;
  m_iDoorType = 0;
}

void tagPrDoor::_GetDataFrom(const AcDbEntity* entity) {
  m_iDoorType = CPrDoor::GetDoorType(entity);
  COpeningXrecData xrec;
  if (xrec.GetFrom(entity)) {
    // An empty text is 0 as ever; one that is no number is named and leaves the field as it was.
    const auto number = [](const std::string& text, double& field) {
      if (Trim(text).empty())
        field = 0.0;
      else if (const std::optional<double> v = CPrBase::StoredNumber("OSTREVA_OPENING_XREC", text, false))
        field = *v;
    };
    number(xrec.m_sGapCo, m_dGapCo);
    m_sGapLen = xrec.m_sGapLen;
    number(xrec.m_sHeatPressCo, m_dHeatPressCo);
  }
}

void tagPrDoor::_SetDataTo(AcDbEntity* entity) const {
  CPrDoor::SetDoorType(entity, m_iDoorType);
  COpeningXrecData xrec;
  xrec.GetFrom(entity); // keeps the items of the other records
  xrec.m_sGapCo = StrFormat("%f", m_dGapCo);
  xrec.m_sGapLen = m_sGapLen;
  xrec.m_sHeatPressCo = StrFormat("%f", m_dHeatPressCo);
  xrec.SetTo(entity);
}

void CPrDoor::ClearData() {
  CPrOpening::ClearData();
  tagPrDoor::ClearData();
}

void CPrDoor::GetDataFrom(const AcDbEntity* entity) {
  CPrOpening::GetDataFrom(entity);
  tagPrDoor::_GetDataFrom(entity);
}

void CPrDoor::SetDataTo(AcDbEntity* entity) const {
  CPrOpening::SetDataTo(entity);
  tagPrDoor::_SetDataTo(entity);
}

int CPrDoor::GetDoorType(const AcDbEntity* entity) { return ReadXDataShort(entity, kDoorTypeApp, 0); }

void CPrDoor::SetDoorType(AcDbEntity* entity, int type) { WriteXDataShort(entity, kDoorTypeApp, type); }

double CPrDoor::GetOutDoorAddRate(const AcDbEntity* entity) {
  return ReadXDataReal(entity, kOutDoorAddRateApp, 0.0);
}

void CPrDoor::SetOutDoorAddRate(AcDbEntity* entity, double rate) {
  WriteXDataReal(entity, kOutDoorAddRateApp, rate);
}

double CPrDoor::GetGapCo(const AcDbEntity* entity) { return ReadDoor(entity).m_dGapCo; }
void CPrDoor::SetGapCo(AcDbEntity* entity, const double& co) {
  ChangeDoor(entity, [&](tagPrDoor& d) { d.m_dGapCo = co; });
}
std::string CPrDoor::GetGapLen(const AcDbEntity* entity) { return ReadDoor(entity).m_sGapLen; }
void CPrDoor::SetGapLen(AcDbEntity* entity, const char* len) {
  ChangeDoor(entity, [&](tagPrDoor& d) { d.m_sGapLen = len ? len : ""; });
}
double CPrDoor::GetHeatPressCo(const AcDbEntity* entity) { return ReadDoor(entity).m_dHeatPressCo; }
void CPrDoor::SetHeatPressCo(AcDbEntity* entity, const double& co) {
  ChangeDoor(entity, [&](tagPrDoor& d) { d.m_dHeatPressCo = co; });
}

int CPrDoor::IsDoor(const AcDbEntity* entity) {
  if (entity == nullptr)
    return false;
  if (const TDbOpening* opening = TDbOpening::cast(entity))
    return opening->GetKind() == 0 || opening->GetKind() == 7;
  return CPrThermoObject::GetFaceUsageByEntity(entity, true) == CPrThermoObject::kDoor;
}

int CPrDoor::IsDoor(AcDbObjectId id) { return TestById(id, &CPrDoor::IsDoor); }

int CPrDoor::IsExDoor(const AcDbEntity* entity) {
  if (!IsDoor(entity))
    return false;
  bool exterior = true; // a marked outline, or a host wall that cannot be read
  if (const TDbOpening* opening = TDbOpening::cast(entity)) {
    AcDbEntity* host = nullptr;
    if (acdbOpenObject(host, opening->GetWallId(), AcDb::kForRead) == Acad::eOk) {
      if (const TDbWall* wall = TDbWall::cast(host))
        exterior = wall->GetKind() == kExteriorWallKind;
      host->close();
    }
  }
  return exterior || GetDoorType(entity) == kExteriorDoorType;
}

int CPrDoor::IsExDoor(AcDbObjectId id) { return TestById(id, &CPrDoor::IsExDoor); }

int CPrDoor::IsAllDoor(const AcDbObjectIdArray& ids) { return CPrBase::IsAllSame(ids, &CPrDoor::IsDoor); }

int CPrDoor::IsAllExDoor(const AcDbObjectIdArray& ids) { return CPrBase::IsAllSame(ids, &CPrDoor::IsExDoor); }
