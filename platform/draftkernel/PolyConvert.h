// PolyConvert.h - a lightweight polyline of the drawing as a plan polygon (XPoly2D).
//
// Nodes are the polyline's vertices in world coordinates (drawing units, mm), so the polyline's
// elevation becomes their z. A bulged segment becomes an arc of included angle 4*atan(bulge); the
// bulge turns about the polyline's normal, so for a polyline whose normal points down (-z) the
// angle changes sign to keep the arc's sense as seen in plan. The polygon is closed when the
// polyline is, and remembers the polyline's normal. Nothing is simplified: repeated or collinear
// vertices stay (XPoly2D::Compress removes them).
#pragma once

class AcDbPolyline;
class XPoly2D;

// Replaces `poly` by the polygon of the polyline. False, with `poly` emptied, for a null polyline.
bool PolyConvert(const AcDbPolyline* pline, XPoly2D& poly);
