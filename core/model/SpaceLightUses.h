// SpaceLightUses.h - the spaces of a building as the lighting energy of room types counts them.
#pragma once

#include "records/RecordsContext.h"

#include <vector>

class SEBuilding;

// Every space that has a room type, storey by storey in model order: the room type, the usage, the
// storey's repeat count and the area in m² (the outer-minus area when `outerMinusArea`, else the
// area of the drawn outline, converted from drawing units while the model is not in metres).
std::vector<SSpaceLightUse> CollectSpaceLightUses(SEBuilding& building, bool outerMinusArea);
