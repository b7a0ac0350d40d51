// PolygonShape.h - shape tests and joins of plan polygons: narrow strips, containment, perimeter,
// and joining a hole into its outline.
//
// Polygons are plan outlines of nodes with arcs between them (XPoly2D); lengths in drawing units
// (mm) until the model is converted, then metres.
#pragma once

class XPoly2D;

// Whether the outline is a narrow strip: the rectangle of the same area A and perimeter P
// (arcs included) has its short side (P/2 - sqrt(P²/4 - 4A)) / 2 below `limit`. An outline for
// which no such rectangle exists (P²/4 - 4A below 1e-6: a square or rounder) is not a strip.
bool IsStripPoly(const XPoly2D& outline, double limit);

// Joins the hole `inner` into `outer` by a bridge between their nearest nodes (the first pair
// found on ties): `result` runs all round outer from that node back to it, crosses to inner, runs
// all round inner back to its node, and closes back across the bridge - outer's count + inner's
// count + 2 nodes, every node with its own curve; the two bridge crossings are straight. Always
// true; an empty outer or inner gives the other's ring alone.
bool BridgePolygons(const XPoly2D& outer, const XPoly2D& inner, XPoly2D& result);

// Whether every node of `inner` lies strictly inside `outer` (relation 3 of a point to a polygon,
// tolerance _distSnap); true for an inner without nodes.
bool IsPolyInsidePoly(const XPoly2D& outer, const XPoly2D& inner);

// The sum of the straight distances between consecutive nodes, the closing one from the last node
// back to the first included; arcs are taken as their chords. 0 for an empty outline.
double GetPolyPerimeter(const XPoly2D& outline);
