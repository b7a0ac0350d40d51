// CDynAttributeMember.h - the classifying attributes and dimensions of enclosures and openings:
// orientation, boundary conditions, face usage, door kind, balcony and curtain flags, lintel,
// girder and slab sizes, underground share, a roof's room number and a skylight's number.
#pragma once

#include "palette/CDynProperty.h"

#include <memory>

// Member n of the holder when it is such an attribute (1, 2, 29, 54, 55, 66 to 70, 73, 74, 78, 79,
// 82); null otherwise.
std::unique_ptr<CDynProperty> DynMakeAttributeMember(int number, SDynPropParts& parts);
