// CurveIntersect.h - meeting points of two plan curves (straight or circular) within a tolerance.
#pragma once

#include "draftkernel/XCurveSegment.h"

#include <vector>

struct CurveMeeting {
  double ta; // fraction of the way along the first curve
  double tb; // fraction of the way along the second curve
  XPoint pt;
};

// Every point where the two curves meet in plan within `tol` (drawing units): crossings,
// touchings, and the end points of each curve that lie on the other (so overlapping runs give
// the ends of their common part). Points closer than `tol` to each other are reported once.
std::vector<CurveMeeting> IntersectCurvePair(const XCurveSegment& a, const XCurveSegment& b, double tol);

// For every curve of the list, the fractions of the way at which it must be cut so that curves
// meet only at their ends: every meeting with another curve within `tol`, plus 0 and 1, sorted.
// With `mergeClose`, cuts closer than `tol` along the curve are one (a cut near an end moves to
// the end); without it only coincident cuts are, and the caller merges nodes itself.
std::vector<std::vector<double>> CurveCutParams(const std::vector<XCurveSegment>& curves, double tol,
                                                bool mergeClose = true);

// Signed crossings of the rightward ray from `p` with the curve in plan: +1 for each crossing
// upwards, -1 downwards. A point level with an end counts as below it, so that a ray through the
// node shared by two curves of a loop counts once. Summed over a closed loop: its winding number
// about p (counter-clockwise positive).
int RayCrossings(const XCurveSegment& s, const XPoint& p);
