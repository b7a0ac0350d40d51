// DeepExplode.h - an entity broken down until nothing explodes any further.
#pragma once

#include <vector>

class AcDbEntity;

// Appends to `pieces` the entities the entity breaks down into when it is exploded, and every
// piece exploded again, as long as a piece explodes; the pieces are new, not in a drawing, and the
// caller owns them. An entity that does not explode gives a copy of itself. False, with nothing
// appended, when not even a copy can be made.
bool DeepExplode(const AcDbEntity* entity, std::vector<AcDbEntity*>& pieces);
