// CDynThermoProperty.h - the thermal figures of the palette: heat-transfer coefficient, thermal
// inertia, self-shading and solar absorptance of an enclosure, a dormer's figures, a balcony's two
// figures and a window's environment shading coefficient. All read-only texts in "热工".
#pragma once

#include "palette/CDynProperty.h"

#include <memory>

// Member n of the holder when it is a thermal figure (15, 16, 18 to 28); null otherwise.
std::unique_ptr<CDynProperty> DynMakeThermoMember(int number, SDynPropParts& parts);

// The heat-transfer coefficient of a balcony's window: its window construction applied in the
// group "阳台外窗" of the current working set's library; 0 without a working set or construction.
double DynBalconyWindowK(const AcDbEntity* entity);
