// GeometryToolCmds.h - commands that work directly on entities of the drawing, without the
// analysis model: room numbers of roofs, the external area of walls, the overhang of a balcony
// above a window, offsetting and cutting closed contours, and turning the faces of polyface meshes.
//
// Sign conventions: XPoly2D::PathArea is negative for a counter-clockwise polygon and positive for
// a clockwise one. "tOffset" makes every contour clockwise before it offsets it and keeps the
// loops that run clockwise; a positive distance moves the contour inwards (it shrinks), a negative
// one outwards. "TCJZJ" cuts a contour into pieces that run the way the contour runs (counter-
// clockwise for a contour whose signed area is 0, such as a symmetric figure-eight).
#pragma once

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <vector>

class AcDbPolyFaceMesh;

// Cuts `poly` at its self-intersections into loops (straight segments between its nodes) and
// appends to `loops` those that run clockwise when `clockwise` is true (counter-clockwise when it
// is false). With `dropReversed` a loop cut off where the polygon turns by more than half a turn
// (a loop running against the polygon, as an outward offset makes in a notch) is discarded with
// everything inside it. Loops without area are never appended.
void SplitOffsetLoops(const XPoly2D& poly, std::vector<XPoly2D>& loops, bool clockwise, bool dropReversed);

// Offsets `contour` by `dist` (drawing units, to the left along the contour; XPoly2D::Offset) and
// appends its clockwise loops to `loops`, dropping reversed loops when `dist` > 0 and loops that
// lie inside another (a region the offset covers twice). Returns the result of XPoly2D::Offset
// (5100 normal; nothing is appended otherwise).
int OffsetContour(const XPoly2D& contour, double dist, std::vector<XPoly2D>& loops);

// Reverses the faces of the mesh (open for write) that fail the test of `mode`: 0 faces whose
// normal points up, 1 faces whose normal points down, 2 faces whose normal is more than 36 degrees
// from the direction from `point` (world, mm) to the face's centre. Reversed faces lose their
// invisible edges. A face numbering no first vertex or a vertex beyond the mesh's is passed over.
// Returns how many faces were reversed.
int FlipMeshFaces(AcDbPolyFaceMesh* mesh, int mode, const XPoint& point);

// "WDSSFJ": gives the selected entities a room number.
void RoofRoomCodeCmd();
// "QDZZ": the external-side area of the selected walls, and their end columns as the pick-first
// selection.
void WallExtAreaCmd();
// "YTZY": the overhang of a balcony above a window.
void BalconyOverhangCmd();
// "tOffset": new contours offset from the selected ones.
void OffsetContourCmd();
// "TCJZJ": self-intersecting contours cut into loops, added as new contours.
void TrimSelfContourCmd();
// The common body of the mesh commands, with the mode of FlipMeshFaces.
void FlipMeshFacesCmd(int mode);
// "DMWGCX" (mode 0), "DMWGCS" (mode 1), "DMWGBD" (mode 2).
void MeshFacesDownCmd();
void MeshFacesUpCmd();
void MeshFacesAwayCmd();
