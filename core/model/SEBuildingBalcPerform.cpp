// SEBuildingBalcPerform.cpp - the closed-balcony partition values of the building.
#include "model/SEBuilding.h"

#include "model/BalcPerformKeys.h"
#include "model/ModelContext.h"

#include "base/Text.h"

double SEBuilding::CalcBalcEnclsPerformProp(const std::vector<std::string>&, const std::string& name) {
  std::vector<SBalcPerformValue> values = BalcPerformValueTable();
  if (!GetClosedBalcPerformValues(*this, values))
    return 0.0;
  // The cache holds one entry per name with the values of this evaluation: a later evaluation
  // replaces them, so that the cache never answers a value the model no longer has.
  double result = 0.0;
  for (const SBalcPerformValue& v : values) {
    Add2CachedList(v.name, v.value, true);
    if (EqualsNoCase(v.name, name))
      result = v.value;
  }
  return result;
}
