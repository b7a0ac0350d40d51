// CDynPendingProperty.h - the members whose behaviour the palette does not offer yet (the thermal
// figures, enclosure and space attributes, shading and thermal-bridge types): each has its name,
// family and category, and its enabled test answers false, so the palette never shows a property
// that could not read or write its value.
#pragma once

#include "palette/CDynProperty.h"

#include <memory>

// Member n of the holder for the numbers that are not construction references; null otherwise.
std::unique_ptr<CDynProperty> DynMakePendingMember(int number, SDynPropParts& parts);
