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
// meet only at their ends: every meeting with another curve within `tol`, plus 0 and 1, sorted,
// with cuts closer than `tol` along the curve merged.
std::vector<std::vector<double>> CurveCutParams(const std::vector<XCurveSegment>& curves, double tol);
