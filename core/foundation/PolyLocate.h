// PolyLocate.h - many containment questions about one set of contours, answered by one sweep.
//
// Testing a point against a region edge by edge costs the region's size for every point; a plane
// sweep along x answers all points together in O((n + q) log n) for n edges and q points. The
// sweep keeps the non-vertical edges that the sweep line cuts, bottom to top, each with what lies
// directly above it: the parity of each region's edges below that place (LocatePoints), or the innermost outer
// around that place (FindHoleOwners). A point's answer is then read from the edge directly below
// it. Both rest on contours that do not cross each other (they may touch and coincide), as the
// operands and the results of the overlay are. Edges cover the half-open span [x0, x1) of x, so a
// vertex on the sweep line counts once (the crossing rule of the point-in-contour test, turned to a
// downward ray).
//
// Internal to the polygon engine. Raises std::bad_alloc when memory runs out; the engine's entries
// turn it into kPolyNoMemory.
#pragma once

#include "foundation/PolyRegion.h"

#include <span>

/// For each point, whether it lies inside each of the regions (at most 32) by the even-odd rule over
/// all the region's contours, as bit k of inside for regions[k]: for a region whose components do
/// not overlap, inside an outer and in none of its holes, as PointInRegion answers. The contours of
/// all regions together must not cross, and no point may lie on a boundary.
void LocatePoints(std::span<const PolyRegion> regions, std::span<const PolyPoint> points, std::span<uint32_t> inside);

/// For each hole (clockwise), the index in outers (counterclockwise) of the innermost outer around
/// it, or -1 when no outer is. A hole may touch its outer at vertices. The search ends at the first
/// hole without outer; the holes not reached then keep the owner they had on entry.
void FindHoleOwners(std::span<PolyContour* const> outers, std::span<PolyContour* const> holes, std::span<int> owner);
