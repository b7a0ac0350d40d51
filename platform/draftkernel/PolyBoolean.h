// PolyBoolean.h - intersection, subtraction and union of plan polygons.
//
// Each call goes through the engine installed in XPolyBoolEngine.h with the tolerance _distSnap.
// The result list is emptied first, then receives the loops of the answer: outer loops
// counter-clockwise (PathArea < 0) first, then holes clockwise (PathArea > 0). Results take the
// first operand's elevation and normal. Returns 5100 (normal), -5001 when an operand has no
// inside (fewer than three nodes and no arc).
#pragma once

#include "draftkernel/XPolyBoolEngine.h"
#include "draftkernel/XPoly2D.h"

#include <vector>

// The pieces of the area common to both polygons.
int Intersect(const XPoly2D& a, const XPoly2D& b, std::vector<XPoly2D>& result);
// The pieces of `a` outside `b`.
int Subtract(const XPoly2D& a, const XPoly2D& b, std::vector<XPoly2D>& result);
// The area covered by either polygon.
int PolyUnion(const XPoly2D& a, const XPoly2D& b, std::vector<XPoly2D>& result);
// The general form on lists of polygons (non-zero fill rule within each list).
int PolyBoolean(XPolyBoolEngine::Op op, const std::vector<XPoly2D>& subject, const std::vector<XPoly2D>& clip,
                std::vector<XPoly2D>& result);
