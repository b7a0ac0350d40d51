// NoFloorSpaces.h - the usages of a building's spaces without floor, each with the first space of
// it: the spaces that take a no-internal-gain variant of their room type.
#pragma once

#include <string>
#include <utility>
#include <vector>

class SEBuilding;
class SESpace;

// Walks the building in model order; every space whose no-floor feature is set gives its usage (the
// building's working set's space type when the usage is empty) and, for a usage not met before, is
// kept with it. In the order first met.
std::vector<std::pair<std::string, SESpace*>> CollectNoFloorUsages(SEBuilding& building);
