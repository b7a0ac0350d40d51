// CurveNetwork.h - preparing a set of plan curves for a region search: exploding polygons into
// curves, removing duplicates, cutting curves where they meet.
#pragma once

#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XPoly2D.h"

#include <vector>

// Appends the curves of the polygon (its closing curve too when closed). Returns how many.
int ExplodePoly2D(const XPoly2D& poly, std::vector<XCurveSegment>& curves);
// Removes every curve that repeats an earlier one in either direction (ends and middle within
// _distSnap), and curves shorter than _distSnap. Returns how many were removed.
int RemoveDupCurves(std::vector<XCurveSegment>& curves);
// Replaces every curve by its pieces cut where it meets another curve within `tol` (tol <= 0:
// _distSnap), pieces in order along the curve, curves in list order. Returns 5100.
int IntersectCurves(std::vector<XCurveSegment>& curves, double tol);
