// CPrDoor.cpp - door predicate and door type.
#include "records/CPrDoor.h"

#include "records/CPrThermoObject.h"

#include "cad/AcDbEntity.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/TDbOpening.h"

namespace {
constexpr const char* kDoorTypeApp = "_VESK_DOOR_TYPE";
}

int CPrDoor::IsDoor(const AcDbEntity* entity) {
  if (entity == nullptr)
    return false;
  if (const TDbOpening* opening = TDbOpening::cast(entity))
    return opening->GetKind() == 0 || opening->GetKind() == 7;
  return CPrThermoObject::GetFaceUsageByEntity(entity, true) == CPrThermoObject::kDoor;
}

int CPrDoor::IsDoor(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
    return false;
  const int door = IsDoor(entity);
  entity->close();
  return door;
}

int CPrDoor::GetDoorType(const AcDbEntity* entity) {
  if (entity == nullptr)
    return 0;
  resbuf* data = entity->xData(kDoorTypeApp);
  int type = 0;
  if (data != nullptr && data->rbnext != nullptr && data->rbnext->restype == 1070)
    type = static_cast<short>(data->rbnext->resval.rint);
  acutRelRb(data);
  return type;
}
