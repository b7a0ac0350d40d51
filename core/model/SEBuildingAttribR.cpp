// SEBuildingAttribR.cpp - attribute keys of thermal resistance, window shading coefficients and the
// minimum ratios.
#include "model/SEBuilding.h"

int SEBuilding::_CalAttribR(const std::string&, double&) { return -1; }

int SEBuilding::_CalAttribWinSC(const std::string&, double&) { return -1; }

int SEBuilding::_CalAttribMin(const std::string&, double&) { return -1; }
