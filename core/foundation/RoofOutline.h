// RoofOutline.h - the steps of roof-outline construction: the plan regions that upward faces and
// lines enclose, the roof face above a region, and the splitting of outlines with holes into
// hole-free pieces.
//
// SVeskUtil::CalRoofOutline3d and CalRoofOutline3dEx put them together. Plan polygons are
// counter-clockwise (PathArea < 0) unless said otherwise; distances in drawing units (mm).
#pragma once

#include "cad/AcGePlane.h"
#include "draftkernel/PlanBoxGrid.h"
#include "draftkernel/XPoly2D.h"

#include <vector>

class AcDbEntity;
class XSearchRegionFromCurve;

// An outline while outlines are grouped with their holes.
struct SOutlineRecord {
  XPoly2D poly;      // counter-clockwise
  double area = 0.0; // mm^2
  XPoint inside;     // a point strictly inside
  int nesting = 0;   // even: an outer; odd: a hole of a larger outline
};

// The regions that the upward 3D faces (normal z at least 1e-6) and the lines among `entities` enclose
// in plan, outside regions removed; `tolerance` joins curves. False when no region was found or the
// search could not start (a message on the command line for an exception).
bool CollectRoofRegions(const std::vector<AcDbEntity*>& entities, XSearchRegionFromCurve& search, double tolerance);
// An upward face ready for FindRoofPlane: its plan polygon (counter-clockwise), plan box, first
// corner in 3D and unit normal.
struct SRoofFace {
  XPoly2D plan;
  XPoint boxMin, boxMax;
  XPoint first;
  XPoint normal;
};
// The upward faces among `entities` that are neither a point nor a line in plan, in array order.
std::vector<SRoofFace> PrepareRoofFaces(const std::vector<AcDbEntity*>& entities);
// The plane of the first upward face that lies above the plan outline: the outline's inside point
// inside the face, or, on its edge, the face's inside point inside the outline. False for none.
bool FindRoofPlane(const XPoly2D& outline, const std::vector<AcDbEntity*>& entities, AcGePlane& plane);
// The same over faces prepared once (a roof of many regions reads its faces once).
bool FindRoofPlane(const XPoly2D& outline, const std::vector<SRoofFace>& faces, AcGePlane& plane);
// A grid over the faces' plan boxes grown by the snap distance, for the faces above many outlines.
PlanBoxGrid RoofFaceGrid(const std::vector<SRoofFace>& faces);
// The same, trying only the faces whose boxes in the grid hold the outline's inside point: the face
// found is the one trying every face finds.
bool FindRoofPlane(const XPoly2D& outline, const std::vector<SRoofFace>& faces, const PlanBoxGrid& grid,
                   AcGePlane& plane);
// The hole-free pieces of the search's regions: each outer with the holes nested directly in it,
// split by SplitOuterByHoles, largest outer first. An island inside a hole is an outer of its own.
// With `holesAsOuters` false, the region that fills a hole (same area within 1e-6 mm^2) is taken
// for the hole and left out; with it true, that region is a piece of its own.
void GroupOutlinesWithHoles(const XSearchRegionFromCurve& search, std::vector<XPoly2D>& out, bool holesAsOuters);
// The outer cut into hole-free pieces by its holes (appended to `out`). Holes that the pieces do not
// meet are split recursively; a split that does not end after a bounded number of pieces stops
// with a message and appends the outer unchanged.
void SplitOuterByHoles(const XPoly2D& outer, const std::vector<XPoly2D>& holes, std::vector<XPoly2D>& out);
// The outer cut along two bridges to the hole into two pieces (appended to `out`); nothing when
// either is empty or no two bridges crossing neither polygon nor each other exist.
void SplitOuterByHole(const XPoly2D& outer, const XPoly2D& hole, std::vector<XPoly2D>& out);
// Two polygons with equal counts, equal points pairwise and bulges within _distSnap.
bool SamePolygon(const XPoly2D& a, const XPoly2D& b);
