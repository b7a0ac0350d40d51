// PlanOrientation.h - which way a plan polygon of the model runs, seen from above (+z, x right, y up).
//
// Model code asks these two, never the sign of XPoly2D::PathArea, which the geometry library
// counts negative for a counter-clockwise polygon. A polygon enclosing no more than the geometry's
// empty area (XAreaSnap) runs neither way.
#pragma once

#include <vector>

class XPoint;
class XPointList;
class XPoly2D;

bool IsClockwiseInPlan(const XPoly2D& poly);
bool IsCounterClockwiseInPlan(const XPoly2D& poly);
// The same for a point list taken as a closed polygon projected on the plan (z ignored).
bool IsClockwiseInPlan(const XPointList& pts);
bool IsCounterClockwiseInPlan(const XPointList& pts);

// Orients outlines for the region of an outline set (SVeskUtil::AsRegion2d): a polygon inside an
// odd number of the others is a hole and runs clockwise, every other one counter-clockwise, so the
// set makes the same region whichever way each outline was drawn (outer storey outlines run
// clockwise in the model, courtyards counter-clockwise).
void OrientForRegion(std::vector<XPoly2D>& polys);
