// CDynShadingMember.h - a window's external shading: the scheme picked from the working set's
// shading library ("外遮阳编号"), and the shading kind and parameters bound to the window's
// shading record but never shown by the host.
#pragma once

#include "palette/CDynProperty.h"

#include <memory>

// Member n of the holder when it is a shading property (30 to 52); null otherwise.
std::unique_ptr<CDynProperty> DynMakeShadingMember(int number, SDynPropParts& parts);
