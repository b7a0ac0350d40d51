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
