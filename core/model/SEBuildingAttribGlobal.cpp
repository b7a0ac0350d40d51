// SEBuildingAttribGlobal.cpp - global attribute keys of the building and its climate, and the
// air-conditioning energy-efficiency keys.
#include "model/SEBuilding.h"

bool SEBuilding::CalcGlobalAttr(const std::string&, double&, int&) { return false; }

bool SEBuilding::CalcDornAttr(const std::string&, double&, int&) { return false; }
