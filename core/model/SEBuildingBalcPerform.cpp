// SEBuildingBalcPerform.cpp - the closed-balcony partition values of the building.
#include "model/SEBuilding.h"

double SEBuilding::CalcBalcEnclsPerformProp(const std::vector<std::string>&, const std::string&) { return 0.0; }
