// PolyRegion.h - the region model of the exact integer polygon boolean engine.
//
// A region is a set of polygons with holes on an integer grid: a circular list of components, each
// a chain of closed contours (the outer first, counterclockwise, then its holes, clockwise), each
// contour a circular doubly linked ring of vertices. The engine allocates every record zeroed and
// owns what it creates; whoever receives a region frees it with RegionFree (or holds it in a
// RegionPtr, which does so).
//
// Arithmetic: coordinates are 32-bit grid units, R the largest |coordinate| of both operands. A
// difference of two coordinates (up to 2R) is formed in 32 bits, a product of two differences and
// a determinant of two such products (up to 8R²) in 64 bits; the crossing numerators, a coordinate
// times a determinant plus a difference times another (up to 24R³), in 128 bits. The widest 64-bit
// intermediate is twice the numerator of an edge's height at a half-integer abscissa (up to 24R²,
// PolySweep.cpp). All are exact while 2R < 2^31 and 24R² < 2^63, that is R <= kPolyMaxCoord = 2^29:
// 537 km on a millimetre grid. The engine does not check the range itself: callers convert to the
// grid once and refuse what exceeds it (PolyFitsRange).
//
// Failures travel as status codes (kPolyNoMemory, kPolyBadHole; kPolyIoFault is reserved for input
// or output faults of the callers and never produced here) or, where a function makes a record, as
// a null result. No function of the engine throws: inside an overlay, memory running out unwinds
// (std::bad_alloc) to PolygonBoolean, which answers kPolyNoMemory.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

/// Largest |coordinate| (grid units) for which the overlay's arithmetic is exact: 2R < 2^31 and
/// 24·R² < 2^63 (see above).
inline constexpr int32_t kPolyMaxCoord = int32_t(1) << 29;

/// Result and error codes.
enum : int { kPolyOk = 0, kPolyNoMemory = 1, kPolyIoFault = 2, kPolyBadHole = 3 };

/// Operation codes.
enum : int { kPolyUnion = 0, kPolyIntersection = 1, kPolyDifference = 2, kPolyXor = 3 };

/// Edge classes (bits 0-2 of a vertex's flags, for the edge from the vertex to its next vertex).
enum : uint32_t {
  kEdgeInside = 0,   // inside the other operand
  kEdgeOutside = 1,  // outside the other operand
  kEdgeSame = 2,     // shared with an edge of the other operand running the same way
  kEdgeOpposite = 3, // shared with an edge of the other operand running the opposite way
  kEdgeCancelled = 4,
  kEdgeUnknown = 5,
};

struct EdgeEnd;
struct PolyContour;

struct PolyVertex {
  PolyVertex* next;
  PolyVertex* prev;
  uint32_t flags; // bits 0-2 edge class, bit 3 visited, bit 4 operand A, bits 8-31 see below
  int32_t x, y;
  EdgeEnd* in;  // end of the edge arriving from prev, in the ring of this grid point
  EdgeEnd* out; // end of the edge leaving towards next
  PolyVertex* twin; // shared edge: start vertex of the coincident edge of the other operand;
                    // while a contour is copied with linking: the vertex's copy
};

inline constexpr uint32_t kVertexClassMask = 7;
inline constexpr uint32_t kVertexVisited = 1u << 3;
inline constexpr uint32_t kVertexOperandA = 1u << 4;
/// Bits 8-31 of a working copy's vertex: the number of its contour while an overlay runs.
inline constexpr int kVertexContourShift = 8;

struct PolyContour {
  PolyContour* next; // next contour of the component: the outer first, then its holes
  PolyVertex* first;
  int32_t count;
  uint32_t flags; // bits 0-1 class, bit 8 counterclockwise
  int32_t minX, minY, maxX, maxY;
  PolyVertex* block;   // vertices made in one piece with the contour (or null), freed with it
  uint32_t blockCount; // vertices in block; the ring may also hold vertices made one by one
};

/// Contour classes (bits 0-1 of a contour's flags).
enum : uint32_t { kContourOutside = 0, kContourInside = 1, kContourUnknown = 2, kContourIntersected = 3 };
inline constexpr uint32_t kContourClassMask = 3;
inline constexpr uint32_t kContourCcw = 1u << 8;

struct PolyTriple {
  PolyVertex* v[3];
};

struct PolyComponent {
  PolyComponent* next;
  PolyComponent* prev;
  PolyContour* contours;
  PolyTriple* triples;
  uint32_t tripleCount;
};

/// A region: the first component of the circular list; null is the empty region.
using PolyRegion = PolyComponent*;

struct PolyPoint {
  int32_t x, y;
};

/// Frees a contour or a region when its owner goes.
struct ContourDeleter {
  void operator()(PolyContour* c) const;
};
struct RegionDeleter {
  void operator()(PolyComponent* region) const;
};
using ContourPtr = std::unique_ptr<PolyContour, ContourDeleter>;
using RegionPtr = std::unique_ptr<PolyComponent, RegionDeleter>;

/// Appends a point to a contour under construction (creating it when null); returns the contour,
/// or null when a record cannot be allocated (the contour is then left as it was).
PolyContour* ContourAppendPoint(PolyContour*& contour, PolyPoint p);
/// A contour of the points in order (not finished), its vertices made in one piece: the same as
/// appending them one by one. Null for no points, and when the records cannot be allocated.
PolyContour* ContourFromPoints(std::span<const PolyPoint> points);
/// Removes repeated and collinear vertices (spikes included), sets the bounding box and the
/// orientation. False when fewer than three vertices remain or the area is zero; the caller frees
/// the contour then.
bool ContourFinish(PolyContour* contour);
void ContourReverse(PolyContour* contour);
/// A copy with the same points, flags and box; with link, each vertex and its copy point at each
/// other through their twin fields. Null when a record cannot be allocated.
PolyContour* ContourCopy(const PolyContour* contour, bool link);
void ContourFree(PolyContour*& contour);
/// Twice the signed area (positive counterclockwise, y up), grid units².
int64_t ContourArea2(const PolyContour* contour);

/// Places a finished contour: an outer starts a new component at the end, a hole joins the
/// innermost component whose outer contains it and is linked directly after that outer. Returns
/// kPolyOk, kPolyBadHole when no outer contains the hole, or kPolyNoMemory; on failure the region
/// is unchanged and the contour stays the caller's.
[[nodiscard]] int RegionAddContour(PolyRegion& region, PolyContour* contour);
/// Places many finished contours at once, as RegionAddContour would place every outer of the list
/// and then every hole, each in list order; holes whose placing would need many containment tests
/// are placed by one sweep over the outers instead (same result for contours that do not cross).
/// On success the region owns them all and every pointer of the list is released; on failure (the
/// codes of RegionAddContour) neither the region nor the list changes.
[[nodiscard]] int RegionAddContours(PolyRegion& region, std::span<ContourPtr> contours);
void RegionFree(PolyRegion& region);
/// A copy of every component (each hole stays with its component, holes linked in the order that
/// placing them one by one with RegionAddContour gives) with the triple arrays carried over to the
/// copied vertices. Null for an empty region, and when a record cannot be allocated.
PolyRegion RegionCopy(PolyRegion region);
/// True when every vertex of the region lies within ±kPolyMaxCoord.
bool PolyFitsRange(PolyRegion region);

/// Strict containment tests (a point on the boundary is not inside).
bool PointInContour(const PolyContour* c, int32_t x, int32_t y);
bool ContourInContour(const PolyContour* inner, const PolyContour* outer);
bool PointInRegion(PolyRegion region, int32_t x, int32_t y);
bool ContourInRegion(const PolyContour* c, PolyRegion region);
