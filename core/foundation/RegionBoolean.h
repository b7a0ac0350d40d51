// RegionBoolean.h - the model-unit front of the polygon boolean engine.
//
// Keeps one accumulated region between calls and combines it with lists of outline polygons by
// union, intersection, difference (accumulated minus the new polygons) or symmetric difference;
// reports the accumulated area in square model units. Outlines are converted to the engine's grid
// by one scale (grid units per model unit), rounded half away from zero, and measured from a local
// origin fixed by the first outline after RegionBooleanInit, so drawings far from the origin keep
// the engine's exact range: ±2^29 grid units from that origin (kPolyMaxCoord), 537 km when a grid
// unit is a millimetre. An outline that still exceeds that range is refused with a message.
//
// Outers are the polygons whose PathArea is negative (counterclockwise); the others are holes.
// Outlines of no area (PathArea 0, or collapsing on the grid) add and take away nothing.
// A figure measured through a sequence in which any call failed is unknown, never the area left.
// Module state without a lock: one sequence of init, operations, area and init again at a time.
#pragma once

#include "foundation/DList.h"

#include <optional>
#include <string>

class XPoly2D;

/// The operations of RegionBoolean.
enum : int { kRegionUnion = 0, kRegionIntersection = 1, kRegionDifference = 2, kRegionXor = 3 };

/// Sets the scale (grid units per model unit) and empties the accumulated region.
void RegionBooleanInit(double scale);
/// Combines the accumulated region with the region the polygons form (op: 0 union, 1 intersection,
/// 2 difference, 3 symmetric difference). False, with the accumulated region unchanged, when a point
/// is no number, holes come without an outer or outside every outer, an outline lies beyond the
/// exact range, or the engine fails. The reason goes on the command line; with `reason`, it is
/// added to that text instead (unless the text holds it already), for a caller that asks for
/// several figures to say it once.
bool RegionBoolean(const DList<XPoly2D>& polys, int op, std::string* reason = nullptr);
/// Area of the accumulated region (model units²); 0 when empty.
double RegionBooleanArea();
/// Area (model units²) of the region of a combined by op with the region of b, measured on a grid
/// of `scale` units per model unit in a sequence of its own (the accumulated region is released
/// after it). None when either step fails: the reason is then on the command line, once, or added to
/// `reason` as RegionBoolean adds it.
std::optional<double> RegionBooleanAreaOf(const DList<XPoly2D>& a, const DList<XPoly2D>& b, int op, double scale,
                                          std::string* reason = nullptr);
