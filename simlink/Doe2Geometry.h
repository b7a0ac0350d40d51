// Doe2Geometry.h - how a surface of the building model becomes DOE-2 values: azimuth and tilt,
// the equivalent rectangle and its corner, the position of an opening in its surface, and the
// rectangle test of a plan outline.
//
// Angles are radians. DOE-2 measures the azimuth of a surface's outward normal clockwise from
// north (the model's +Y): a normal along +Y is 0, along +X is π/2, along -Y is π. The model keeps
// the plan angle of the normal counter-clockwise from +X, so the DOE-2 azimuth is π/2 minus it.
// Lengths are metres (the model converted), points world coordinates unless said otherwise.
#pragma once

#include "draftkernel/XPoint.h"

#include "draftkernel/XTriangle.h"

#include <string>
#include <vector>

class AcDbPolyline;
class SEEnclosure;
class SEOpening;
class XPoly2D;

// Kinds of the model that the writers ask by number.
inline constexpr int kDoe2ExtFloorKind = 12;

// The construction name of a surface: interior and party walls by MakeWallConsName, floors by
// MakeFloorConsName, every other kind by MakeConsName.
std::string GetSurfaceConsName(SEEnclosure& enclosure);
// π/2 - the plan azimuth of the normal, brought into [0, 2π] (2π stays 2π).
double GetRectAzimuth(SEEnclosure& enclosure);
// π for a horizontal surface; otherwise 5π/2 - the plan azimuth, brought into [0, 2π).
double GetPolygonAzimuth(SEEnclosure& enclosure);
// The tilt of the outward normal from the vertical; π for an exterior floor whose outline faces
// up (its outward side is below it).
double GetSurfaceTilt(SEEnclosure& enclosure);
// The DOE-2 azimuth of a direction: π for one pointing up, 0 for one pointing down, else
// π/2 - its plan angle brought into [0, 2π].
double GetNormalAzimuth(const XPoint& v);
// The lower corner of the rectangle that has the surface's area and the proportions of its extent
// and shares the extent's upper corner, in the surface's plane or (toWorld) in world coordinates;
// for a surface facing up its x is the extent's upper x.
XPoint GetRectOrigin(SEEnclosure& enclosure, bool toWorld);
// The corner of an opening in the plane of its owning surface (X along, Y up the surface; a
// horizontal opening exchanges them), relative to the owner's rectangle corner.
XPoint GetOpeningPosition(SEOpening& opening);
// Whether the plan outline is a rectangle within the angle and distance tolerances; then the
// corner (vertex 0), width (side 0), height (side 1) and the DOE-2 azimuth of side 3.
bool IsRectangleOutline(const XPoly2D& outline, XPoint* corner = nullptr, double* width = nullptr,
                        double* height = nullptr, double* azimuth = nullptr);
// An exterior floor whose outline faces up.
bool IsFlatExtFloor(SEEnclosure& enclosure);
// A copy of the surface's outline in `target`, turned over (mirrored in its own plane, so its
// normal points down) for a flat exterior floor. False when the copy failed.
bool MakeTurnedOutline(SEEnclosure& enclosure, AcDbPolyline& target);
// The triangles of the outline's vertices (world points), the outline turned clockwise in plan
// first, triangulated at a precision of 1e-6.
std::vector<XTriangle> TriangulateOutline(SEEnclosure& enclosure);
// World coordinates of a point given in the plane coordinates of a normal (arbitrary-axis rule).
XPoint Doe2EcsToWorld(const XPoint& p, const XPoint& normal);
XPoint Doe2WorldToEcs(const XPoint& p, const XPoint& normal);
