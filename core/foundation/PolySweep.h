// PolySweep.h - first stage of the polygon overlay: plane sweep, exact crossings, snap rounding.
//
// A Bentley-Ottmann sweep along x over the edges of both operands finds every proper crossing
// exactly. Snap rounding then makes every grid point that carries an event (a vertex or a rounded
// crossing) a hot pixel: each edge passing through a hot pixel's column cell is split there by a new
// vertex at the pixel centre, and all vertices at one hot pixel are gathered into one ring of edge
// ends. The second stage (PolygonBoolean.cpp) links, classifies and traces the edges using only the
// vertices and rings left here. Everything is exact integer arithmetic (PolyRegion.h).
//
// Internal to the engine; nothing outside core/foundation uses this header.
#pragma once

#include "foundation/PolyArena.h"
#include "foundation/PolyRegion.h"

/// The end of one edge at a hot pixel.
struct EdgeEnd {
  EdgeEnd* next;
  EdgeEnd* prev; // circular ring of all edge ends at one grid point
  PolyVertex* vertex;
  int32_t dx, dy; // direction seen from here: to the next vertex (outgoing), to the previous (incoming)
  uint32_t flags; // bit 0 incoming, bit 1 ring sorted and closed, bit 2 operand A
};

inline constexpr uint32_t kEndIncoming = 1u << 0;
inline constexpr uint32_t kEndSorted = 1u << 1;
inline constexpr uint32_t kEndOperandA = 1u << 2;

/// The quotient num / den (den > 0) rounded to the nearest integer, halves towards +infinity, and
/// the sign of (exact quotient - value) as fraction (-1, 0, +1).
struct RoundedQuotient {
  int64_t value;
  int fraction;
};
RoundedQuotient RoundQuotient(__int128 num, __int128 den);
/// The value of RoundQuotient for 64-bit operands (den > 0).
int64_t RoundQuotient64(int64_t num, int64_t den);

/// The overlay's working copies of its two operands and the rings of edge ends at their hot pixels.
struct SweptRegions {
  PolyRegion a = nullptr;
  PolyRegion b = nullptr;
  EdgeEnd* ends = nullptr;              // all edge ends, ring by ring
  const uint32_t* ringStart = nullptr;  // ring r holds ends[2·ringStart[r]] up to ends[2·ringStart[r + 1]]
  uint32_t ringCount = 0;
  PolyContour* const* contours = nullptr; // the working contours by the number in their vertices' flags
};

/// Sweeps the edges of a then b and returns working copies of both in arena with a vertex at every
/// hot pixel that an edge passes, and the ends of the edges at every hot pixel gathered into rings
/// (referenced by the vertices' in/out fields, each with its operand bit and its direction set). A
/// ring holds the incoming and the outgoing end of each of its vertices in turn, the vertices in
/// the order of the working copies; ends of one ring lie together in memory. A vertex alone at its
/// hot pixel gets no ends (its ring is empty): it only passes there. The copies are chained
/// as RegionCopy chains them (each hole directly after its outer) and marked for the overlay:
/// contours of class "not yet classified", vertices of edge class "not yet classified" with their
/// operand bit (set for a) and the number of their contour (kVertexContourShift). Each contour's vertices lie together in memory, in
/// contour order. a and b are only read. Raises std::bad_alloc when memory runs out.
///
/// Few edges are not swept: every pair is tested for a crossing and every edge against the hot
/// pixels of the columns it spans, which gives the same hot pixels, vertices and rings at less
/// cost. method chooses (kAuto by the number of edges; the others force one way, for tests).
enum class SnapMethod { kAuto, kSweep, kPairs };
SweptRegions SweepAndSnap(PolyRegion a, PolyRegion b, PolyArena& arena, SnapMethod method = SnapMethod::kAuto);
