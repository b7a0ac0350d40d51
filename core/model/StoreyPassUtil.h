// StoreyPassUtil.h - small geometry steps shared by the storey passes that cut floors, roof slabs
// and side bands from the plans (SEStoreyFloors.cpp, SEStoreyRoofs.cpp, SEStoreySideGround.cpp).
#pragma once

#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"
#include "foundation/DList.h"
#include "draftkernel/PlanBoxGrid.h"
#include "foundation/XList.h"
#include "model/SRoofGeom.h"

#include "cad/AcGePlane.h"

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
// Copies of storey outlines (clockwise outers, counter-clockwise courtyards) appended to dst turned
// round, as the region boolean takes them: counter-clockwise outers, clockwise holes.
void AddOutlinesReversed(const DList<XPoly2D>& outlines, DList<XPoly2D>& dst);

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

// The plane of a roof outline when the plan point lies strictly inside its plan `plan`: through its
// first point, spanned by the first point farther than the snap distance from it and the first one
// after that off the line through those two, its normal pointing up. False when the point is not
// inside or the outline spans no plane.
bool RoofPlaneAt(const SRoofGeom& g, const XPoly2D& plan, const XPoint& p, AcGePlane& plane);

// The roof outlines of a storey found by plan point through a grid over their plans: the first
// outline in the storey's order that holds the point, with its plane, as SEStorey::HitRoofPlane finds
// it by trying each. Made for one pass over the storey's cells; the outlines must not change meanwhile.
class RoofPlaneFinder {
public:
  explicit RoofPlaneFinder(const XList<SRoofGeom>& geoms);
  bool Hit(const XPoint& p, AcGePlane& plane, SRoofGeom*& geom) const;

private:
  std::vector<SRoofGeom*> m_geoms;
  std::vector<XPoly2D> m_plans;
  PlanBoxGrid m_grid;
};

} // namespace StoreyPass
