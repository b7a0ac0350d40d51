// SEStoreyPopulate.h - the questions the storey population asks of drawing entities: which are
// roof candidates and of which kind, which count as roofs or shading obstacles, the arc tolerance.
#pragma once

#include "cad/AcDbObject.h"

class AcDbEntity;
class SEBuilding;
class TDbRoof;

// Roof candidate kinds, tested in this order.
enum RoofCandidate : int { kRoofNone = 0, kRoofStd, kRoofMesh, kRoofSlab, kRoofSlope, kRoofExtrude, kRoofSolid };

// The standard's arc-wall precision in the building's length unit: times 1000 while the building
// is still in drawing millimetres (also without building).
double ArcTolerance(const SEBuilding* b);
// The entity's class is a 3D solid ("3DSOLID", case ignored).
bool IsSolidEntity(const AcDbEntity& ent);
// The first roof candidate kind the entity passes; kRoofNone for none.
int RoofCandidateKind(const AcDbEntity& ent);
// On an obstacle layer (the sunlight-building and balcony layer keys' names, "PX_SUNBUILD",
// "BALCONY", case ignored), or the face usage shading.
bool IsShadingObstacle(const AcDbEntity& ent);

class SESpace;
class SEWindow;

// The depth of the closed balcony `space` in front of `window`: from the window's location, which
// must lie on an edge of the balcony's boundary (within 1e-4), straight into the balcony to the
// nearest other edge met; the distance from there to the window's edge. False, depth untouched,
// for a boundary of fewer than three vertices, a window on none of its edges, or a probe that
// meets no other edge; callers leave such a window out.
bool GetBalcDepthAtWindow(const SESpace& space, const SEWindow& window, double& depth);

// The pieces of a slope, standard or extruded roof: a copy of it broken down to primitives; pieces
// on a layer other than the roof's own are dropped, 3D faces are turned to look up. Appended to
// `pieces` (the caller frees them with ReleaseEntSet); how many.
int ExplodeRoof(const TDbRoof& roof, AcDbVoidPtrArray& pieces);
