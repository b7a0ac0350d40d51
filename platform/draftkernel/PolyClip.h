// PolyClip.h - cutting a plan curve by a polygon into the pieces inside, outside and on it.
#pragma once

#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XLine.h"
#include "draftkernel/XPoly2D.h"

#include <vector>

// Cuts `curve` where it meets the boundary of `poly` (tolerance _distSnap) and sorts the pieces,
// in their order along the curve, into those inside the polygon, those outside and those running
// along its boundary. Neighbouring pieces of one kind are joined. The lists are emptied first.
// Returns 5100 (normal), or -5001 when the polygon has no inside (fewer than three nodes).
int PolyClip(const XCurveSegment& curve, const XPoly2D& poly, std::vector<XCurveSegment>& inside,
             std::vector<XCurveSegment>& outside, std::vector<XCurveSegment>& on);
int PolyClip(const XLine& line, const XPoly2D& poly, std::vector<XCurveSegment>& inside,
             std::vector<XCurveSegment>& outside, std::vector<XCurveSegment>& on);
