// AntiFireRegions.h - the fire-barrier band regions of an envelope face: a grid of horizontal
// bands and of vertical bands between them, anchored at the world origin so that faces in one
// plane share one grid, cut to the face and around its holes.
//
// With g the band width, w and h the compartment width and height: horizontal bands are g high
// and start at oy + h with period h + g; vertical bands are g wide and start at ox with period
// w + g, and run between the horizontal bands (o the world origin in the face's plane
// coordinates). Lengths are model units (metres once the building is converted).
#pragma once

#include "foundation/XList.h"

class AcDbPolyline;
class CAntiFireDat;
class XPoint;
class XPoly2D;

// The band regions in the outline's plane coordinates (elevation 0), appended to `regions`; holes
// are plane polygons of the same plane. Returns their total area.
double CalAntiFireRgnArea(const AcDbPolyline& outline, const XList<XPoly2D>& holes, const CAntiFireDat& dat,
                          XList<XPoly2D>& regions);
// The same with the grid of a facade orientation (Vesk::OrientType; the defaults for any
// orientation without a record in the drawing).
double CalAntiFireRgnArea(const AcDbPolyline& outline, const XList<XPoly2D>& holes, int orient,
                          XList<XPoly2D>& regions);
// One new polyline per band region (the outline's elevation and normal) appended to `out`.
void CalAntiFireRgn(const AcDbPolyline& outline, const XList<XPoly2D>& holes, const CAntiFireDat& dat,
                    XList<AcDbPolyline>& out);
void CalAntiFireRgn(const AcDbPolyline& outline, const XList<XPoly2D>& holes, int orient, XList<AcDbPolyline>& out);
// Total band area of the face.
double CalAntiFireArea(const AcDbPolyline& outline, const XList<XPoly2D>& holes, const CAntiFireDat& dat);
double CalAntiFireArea(const AcDbPolyline& outline, const XList<XPoly2D>& holes, int orient);

// Length of [s, s + l] covered by bands of width g repeating every `period` from c (any sign of
// s - c); eps is the distance below which a piece is none.
double AntiFireBandLength(double s, double l, double c, double g, double period, double eps);

// A new polyline of a plane polygon with the elevation and normal of `like`; the caller owns it.
AcDbPolyline* NewPlanePolyline(const XPoly2D& poly, const AcDbPolyline& like);
// A polyline's outline in the plane coordinates of `normal` (elevation 0). Arcs keep their sense
// when the polyline's normal agrees with `normal` and turn round when it is opposite.
void ToPlanePoly(const AcDbPolyline& pline, const XPoint& normal, XPoly2D& out);
