// MatRectContacts.h - how the material rectangles of a section lie to each other: their edges, overlap
// and touch, the cluster of rectangles connected to one, and the kinds of the sides that two
// rectangles share.
//
// A rectangle is taken by its centre and sizes (drawing units, mm); its left edge is centre x minus
// half its size x, and so on, with the sizes as stored. Overlap and touch compare the centres with
// the sizes' absolute values:
//   overlap: |Δcx| + tol < (|wa| + |wb|) / 2  and  |Δcy| + tol < (|ha| + |hb|) / 2
//   touch:   |Δcx| <= (|wa| + |wb|) / 2 + tol  and  |Δcy| <= (|ha| + |hb|) / 2 + tol
// (touch includes overlap and corner contact) with tol = kRectTolerance.
#pragma once

#include "cad/AcDbObjectId.h"

#include <optional>
#include <vector>

class TDbRect;

// Two edges or positions closer than this are one (mm). The solver accepts overlaps up to the same
// amount, so a section cut with it is one that the solver takes.
constexpr double kRectTolerance = 0.001;
// A value that changed by no more than this did not change (conductivity, cell size, size).
constexpr double kValueTolerance = 1e-6;

// Centre and sizes of a rectangle (mm).
struct SRectBox {
  double cx = 0.0, cy = 0.0, w = 0.0, h = 0.0;
  double Left() const { return cx - w / 2.0; }
  double Right() const { return cx + w / 2.0; }
  double Bottom() const { return cy - h / 2.0; }
  double Top() const { return cy + h / 2.0; }
};

SRectBox RectBoxOf(const TDbRect& rect);
// The box of a rectangle of the drawing; none when it cannot be opened or is no TDbRect.
std::optional<SRectBox> RectBoxOf(AcDbObjectId id);
bool RectsOverlap(const SRectBox& a, const SRectBox& b);
bool RectsTouch(const SRectBox& a, const SRectBox& b);
// Two numbers within kRectTolerance.
bool SameEdge(double a, double b);

// The cluster of rectangles connected to `start` by touching: starting from [start], each pass
// takes, for every cluster rectangle in order, the first remaining other that touches it, until a
// pass adds nothing. Rectangles taken (and `start`) are removed from `others`. `startBox`, when
// given, stands for the start rectangle in every test (its shape before an edit). Rectangles that
// cannot be opened are passed over.
std::vector<AcDbObjectId> GrowCluster(AcDbObjectId start, std::vector<AcDbObjectId>& others,
                                      const std::optional<SRectBox>& startBox = std::nullopt);

// Types the sides that rectangles of the list share: for every pair (a before b), kind 0 when both
// have the same conductivity and vapour permeability (within kRectTolerance), else 4, on a's and
// b's facing sides when they have the same x span and one lies on the other, or the same y span
// and they lie side by side. Only the kind of a side changes. A rectangle that cannot be opened
// (for write) keeps its sides.
void SetSharedSideKinds(const std::vector<AcDbObjectId>& rects);

// The number of calculation cells along a size: 1 when the cell size is not above the library's
// distance tolerance, else size / cell size rounded half away from zero.
int MatRectCellCount(double size, double cellSize);
