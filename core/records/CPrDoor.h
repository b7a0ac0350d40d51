// CPrDoor.h - the door predicates and the door type that the group keys read.
//
// The door type lives in the extended data "_VESK_DOOR_TYPE" (1070, 16 bits): 0 decided by the
// wall, 1 exterior, 2 balcony, 3 apartment entrance, 4 interior, 5 closed-balcony door.
#pragma once

#include "cad/AcDbObjectId.h"

class AcDbEntity;

class CPrDoor {
public:
  // A drawing opening of kind 0 or 7, or an entity whose face usage (layer fallback) is door.
  static int IsDoor(const AcDbEntity* entity);
  static int IsDoor(AcDbObjectId id);
  // 0 when nothing is stored.
  static int GetDoorType(const AcDbEntity* entity);
};
