// SEBuildingAttribFloor.cpp - attribute keys of the floors between storeys and of the ground.
#include "model/SEBuilding.h"

int SEBuilding::CalFloorAttrib(const std::string&, double&, int&) { return -1; }

int SEBuilding::CalGroundAttrib(const std::string&, double&, int&) { return -1; }
