// PolyConvert.h - polylines of the drawing as plan polygons (XPoly2D), and plan polygons as new
// lightweight polylines.
//
// Nodes are the polyline's vertices in world coordinates (drawing units, mm), so the polyline's
// elevation becomes their z. A bulged segment becomes an arc of included angle 4*atan(bulge); the
// bulge turns about the polyline's normal, so for a polyline whose normal points down (-z) the
// angle changes sign to keep the arc's sense as seen in plan. The polygon is closed when the
// polyline is, and remembers the polyline's normal. Nothing is simplified: repeated or collinear
// vertices stay (XPoly2D::Compress removes them).
#pragma once

#include <string>

class AcDbEntity;
class AcDbHatch;
class AcDbPolyline;
class XPoly2D;

// Replaces `poly` by the polygon of the polyline. False, with `poly` emptied, for a null polyline.
bool PolyConvert(const AcDbPolyline* pline, XPoly2D& poly);
// The polyline in its own plane: nodes in its object coordinates with the elevation as z (no
// turn into world coordinates), bulges as arc angles turning counter-clockwise in that plane,
// closed when the polyline is. The normal is not recorded (the caller knows the plane).
void PolyConvertInPlane(const AcDbPolyline& pline, XPoly2D& poly);
// The same for either kind of 2D polyline: a lightweight one or an old-style one ("POLYLINE",
// whose vertices and bulges mean the same). False, with `poly` emptied, for any other entity.
bool PolylineToPoly(const AcDbEntity* entity, XPoly2D& poly);
// The same for a polyline of either kind or a circle: a circle gives two half circles running
// counter-clockwise in plan from its point of least x, at the height of its centre. False, with
// `poly` emptied, for any other entity.
bool CurveToPoly(const AcDbEntity* entity, XPoly2D& poly);
// The same, and also a line (an open polygon of its two ends) or an arc (an open polygon of its
// start, middle and end points, each of the two pieces with half the included angle (DbArcSweep),
// counter-clockwise in plan, clockwise for an arc whose normal points down; an arc ending where it
// starts is a full circle). False, with `poly` emptied, for any other entity and for an arc whose
// angles are not finite.
bool AnyCurveToPoly(const AcDbEntity* entity, XPoly2D& poly);
// A new lightweight polyline (not in a drawing; the caller owns it) of the plan polygon: one vertex
// per node with the bulge of its curve, at the elevation of the first node, closed when the
// polygon is, every segment `width` wide from end to end (drawing units, mm).
AcDbPolyline* NewPolyline(const XPoly2D& poly, double width = 0.0);
// A new solid hatch (not in a drawing; the caller owns it) filling the polygon: one boundary loop
// through its nodes, each arc cut into kHatchArcPieces straight pieces, with the polygon's normal
// (the z axis when it has none). Null for a polygon of fewer than three nodes.
AcDbHatch* NewHatchFromPoly2D(const XPoly2D& poly);
// The same hatch with a pattern (HatchPatterns.h), its scale and its angle (radians): null when the
// pattern is not known, the scale is not above 0 or the polygon has fewer than three nodes.
AcDbHatch* NewHatchFromPoly2D(const XPoly2D& poly, const std::string& pattern, double scale, double angle);
// Straight pieces per arc of a hatch boundary: a highlight, not a measurement.
inline constexpr int kHatchArcPieces = 16;
