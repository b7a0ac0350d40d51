// PolygonBoolean.h - union, intersection, difference and symmetric difference of two regions.
//
// The entry of the exact integer polygon boolean engine (PolyRegion.h). The overlay sweeps both
// operands (PolySweep.h), sorts the edge ends at every shared grid point by angle and cancels
// coincident edges of one operand, classifies every edge as inside, outside or shared with the other
// operand, keeps or reverses edges and untouched contours as the operation selects, traces the kept
// edges into new contours and places the holes last. Result contours are finished: outers run
// counterclockwise, holes clockwise, no three consecutive vertices are collinear.
#pragma once

#include "foundation/PolyRegion.h"

/// Combines a and b by op (kPolyUnion, kPolyIntersection, kPolyDifference = a minus b, kPolyXor)
/// into result (set to null first; the caller frees it with RegionFree). Returns kPolyOk or the
/// code of the failure (kPolyNoMemory, kPolyBadHole), the result then being null; nothing is
/// thrown. The operands are not changed (the engine works on copies).
[[nodiscard]] int PolygonBoolean(PolyRegion a, PolyRegion b, PolyRegion& result, int op);
