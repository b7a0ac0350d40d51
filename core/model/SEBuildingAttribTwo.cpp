// SEBuildingAttribTwo.cpp - the second attribute key table of the building.
#include "model/SEBuilding.h"

int SEBuilding::CalAttribTwo(const std::string&, double&, int&) { return -1; }
