// ApplyStdStructsToDwg.h - after a working-set update copied construction groups, the drawing's
// objects are re-pointed at the copies' construction ids.
#pragma once

#include "model/CCopiedGroupIdScanner.h"

// When the current drawing has walls: builds its model (rules set-up) and walks it with the id
// remapper over `idMap`; nothing when the model cannot be built.
void ApplyStdStructsToDwg(CopiedGroupIdMap& idMap);
