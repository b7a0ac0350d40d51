// SplitPoly2D.h - cutting a plan polygon in two along a straight line.
#pragma once

#include "draftkernel/XLine.h"
#include "draftkernel/XPoly2D.h"

#include <vector>

// Cuts `poly` along the infinite line through `line` (its direction from start to end) and puts
// into `parts` (emptied first) the pieces left of the line, then the pieces right of it, each
// counter-clockwise (PathArea < 0) with the polygon's elevation and normal. A polygon lying on one
// side gives one piece. Returns the number of pieces left of the line, or -5001 (parts empty) when
// the polygon has no inside or the line has no length (below _distSnap).
int SplitPoly2D(const XPoly2D& poly, const XLine& line, std::vector<XPoly2D>& parts);
