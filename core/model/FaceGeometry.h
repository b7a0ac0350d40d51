// FaceGeometry.h - planar faces of space: volumes under them, vertical faces, and points carried
// between a face's own coordinate system and the world.
//
// A face is kept as a plan polygon in the object coordinate system of its normal (the arbitrary-
// axis rule of the drawing exchange format), all its nodes at one elevation along the normal.
// Lengths are drawing units until the model is converted (mm), then metres.
#pragma once

#include "draftkernel/XPoint.h"

class AcDbPolyline;
class XPoly2D;

// Arcs of a face outline are cut into this many straight pieces before the face is triangulated.
inline constexpr int kFaceArcPieces = 30;

// Volume (length units³) between the planar face and the horizontal plane z = baseZ: its arcs cut
// into kFaceArcPieces pieces, the polygon triangulated, each triangle carried into the world and
// lowered by baseZ, and the prism volumes under the triangles summed. Positive for a face turning
// counter-clockwise seen from above that lies above the plane; summed over the outward faces of a
// closed body it is the body's volume. 0 when nothing triangulates (empty or degenerate outline).
double CalFaceVolumeToPlane(const XPoly2D& face, const XPoint& normal, double baseZ);

// Fills `out` with the vertical quadrilateral over the base segment P1-P2 (world coordinates):
// P1, P2, P2 raised by height, P1 raised by height, carried into the coordinate system of `normal`.
// `out` gets that normal, the four vertices without bulges, closed, and the z of the first
// transformed vertex as elevation. Anything `out` held before is replaced.
void MakeVerticalFacePoly(const XPoint& p1, const XPoint& p2, double height, const XPoint& normal, AcDbPolyline& out);

// MakeVerticalFacePoly for a face that has a size: false, with `out` unchanged, when |height| or
// the plan distance p0-p1 is below _distSnap.
bool MakeVerticalFacePolyEx(const XPoint& p0, const XPoint& p1, double height, const XPoint& normal,
                            AcDbPolyline& out);

// The point from the coordinate system of `normal` in world coordinates (the host's point
// transform; displacement nonzero: the point is a vector, origins play no part).
XPoint EcsToWcs(const XPoint& point, const XPoint& normal, int displacement);

// Every node of the outline replaced by its image in the coordinate system of `normal`.
void PolyWcsToEcs(XPoly2D& outline, const XPoint& normal);

// a × b.
XPoint CrossProduct(const XPoint& a, const XPoint& b);
