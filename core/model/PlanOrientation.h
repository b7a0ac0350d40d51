// PlanOrientation.h - which way a plan polygon of the model runs, seen from above (+z, x right, y up).
//
// Model code asks these two, never the sign of XPoly2D::PathArea, which the geometry library
// counts negative for a counter-clockwise polygon. A polygon enclosing no more than the geometry's
// empty area (XAreaSnap) runs neither way.
#pragma once

class XPoint;
class XPointList;
class XPoly2D;

bool IsClockwiseInPlan(const XPoly2D& poly);
bool IsCounterClockwiseInPlan(const XPoly2D& poly);
// The same for a point list taken as a closed polygon projected on the plan (z ignored).
bool IsClockwiseInPlan(const XPointList& pts);
bool IsCounterClockwiseInPlan(const XPointList& pts);
