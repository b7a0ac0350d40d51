// LineIntersectPoly.h - the crossings of a line with the curves of a polygon.
#pragma once

class XLine;
class XPoly2D;
class XSortedVertexList;

// Adds every point where `line` meets a curve of `poly` (plan, within _distSnap; an overlapping run
// gives the ends of the common part) to `list`, which keeps them in order along the line and
// drops repeats. Returns the list's length minus 2, so that a list seeded with the line's two end
// points answers 0 when the line meets the polygon nowhere else; -1 when a curve cannot be read
// (the points found before it stay in the list).
int LineIntersectPoly(const XLine& line, const XPoly2D& poly, XSortedVertexList& list);
