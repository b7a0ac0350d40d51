// StoreyPassUtil.h - small geometry steps shared by the storey passes that cut floors, roof slabs
// and side bands from the plans (SEStoreyFloors.cpp, SEStoreyRoofs.cpp, SEStoreySideGround.cpp).
#pragma once

#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <vector>

class AcDbPolyline;
class SEBuilding;

namespace StoreyPass {

// The building's unit state (SEBuilding::UnitConversion); millimetres without a building.
int UnitState(const SEBuilding* b);
// The wall snap of the global settings in model units (metres in unit state 2).
double WallSnap(const SEBuilding* b);

// Width of a face: the x-extent of the polyline's vertices in its own plane coordinates.
double PlaneWidth(const AcDbPolyline& pl);
// Width of a plan polygon: its x-extent.
double PlanWidth(const XPoly2D& poly);
// Turns a polygon that runs counter-clockwise in plan into a clockwise one.
void TurnClockwise(XPoly2D& poly);
void TurnCounterClockwise(XPoly2D& poly);

// The closed regions of the segments, searched under the precision pushed to w: duplicates
// removed, segments cut at their crossings with tolerance `cutTol` (under that distance snap),
// regions searched. Regions with an outline area below minArea are dropped, then the outside
// regions; the rest become cell polygons: under AnsInOutFloor outers with the contours directly
// inside them cut into hole-free pieces, else each outline turned clockwise. False when no region
// was found; throws what the search throws.
bool SearchCells(std::vector<XCurveSegment>& segs, double w, double cutTol, double minArea,
                 std::vector<XPoly2D>& cells);

// The test point of a cell: the centre of its vertices, or its inside point when the centre is
// not inside. False when the cell has neither.
bool CellTestPoint(const XPoly2D& cell, XPoint& pt);

// Appends every edge of the 3D outline longer in plan than the snap distance as a plan segment
// at z 0, from vertex i to i + 1 and the last back to the first.
void AppendPlanEdges(const XPointList& outline, std::vector<XCurveSegment>& segs);

} // namespace StoreyPass
