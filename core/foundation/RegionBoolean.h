// RegionBoolean.h - the model-unit front of the polygon boolean engine.
//
// Keeps one accumulated region between calls and combines it with lists of outline polygons by
// union, intersection, difference (accumulated minus the new polygons) or symmetric difference;
// reports the accumulated area in square model units. Outlines are converted to the engine's grid
// by one scale (grid units per model unit), rounded half away from zero, and measured from a local
// origin fixed by the first outline after RegionBooleanInit, so drawings far from the origin keep
// the engine's exact range. An outline that still exceeds that range is refused with a message.
//
// Outers are the polygons whose PathArea is negative (counterclockwise); the others are holes.
// Module state without a lock: one sequence of init, operations, area and init again at a time.
#pragma once

#include "foundation/DList.h"

class XPoly2D;

/// Sets the scale (grid units per model unit) and empties the accumulated region.
void RegionBooleanInit(double scale);
/// Combines the accumulated region with the region the polygons form (op: 0 union, 1 intersection,
/// 2 difference, 3 symmetric difference). False, with the accumulated region unchanged, when the
/// polygons hold no outer, an outline collapses on the grid or the engine fails (the engine's
/// failures and out-of-range outlines are reported on the command line).
bool RegionBoolean(const DList<XPoly2D>& polys, int op);
/// Area of the accumulated region (model units²); 0 when empty.
double RegionBooleanArea();
