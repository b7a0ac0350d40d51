// RoofEntity.cpp - the roof test of the storey assembly: roof layers and face usages.
#include "model/RoofEntity.h"

#include "cad/AcDbEntity.h"
#include "draftkernel/StdLayers.h"

#include "base/Text.h"
#include "records/CPrThermoObject.h"

bool IsRoofEntity(const AcDbEntity* entity) {
  if (entity == nullptr)
    return false;
  const std::string layer = entity->layer();
  if (EqualsNoCase(layer, LayerKey2Name("建筑-屋顶", 1)) || EqualsNoCase(layer, "ROOF") ||
      EqualsNoCase(layer, "建-屋顶"))
    return true;
  switch (CPrThermoObject::GetFaceUsageByEntity(entity, true)) {
  case CPrThermoObject::kRoof:
  case CPrThermoObject::kSkylight:
  case CPrThermoObject::kDoor:
  case CPrThermoObject::kWall:
  case CPrThermoObject::kGlassCurtain:
  case CPrThermoObject::kWindow:
  case CPrThermoObject::kOverhangFloor:
    return true;
  default:
    return false;
  }
}
