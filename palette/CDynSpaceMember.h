// CDynSpaceMember.h - the energy attributes of a room kept in its property record: its function
// (room type), air-conditioning system, yes/no switches, summer design temperature and bay areas;
// a balcony shares the recessed-balcony switch and a floor frame the bay areas.
#pragma once

#include "palette/CDynProperty.h"

#include <memory>

// Member n of the holder when it is a space property (17, 53, 65, 71, 72, 75 to 77, 80, 81); null
// otherwise.
std::unique_ptr<CDynProperty> DynMakeSpaceMember(int number, SDynPropParts& parts);
