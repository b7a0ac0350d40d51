// PsCurvePolyline.h - chart curves as host polylines, and the first point where a line meets one.
#pragma once

#include "cad/AcGePoint3d.h"
#include "cad/AcGeVector3d.h"

class AcDbPolyline;
class XPoly2D;

// The curve's nodes as an open host polyline (bulges kept).
void PsCurveToPolyline(const XPoly2D& poly, AcDbPolyline& pline);
// The first point, in the order along the curve, where the infinite line through base along dir
// meets the curve; false when it does not meet it or dir is zero. With aheadOnly, points behind
// base (against dir) do not count.
bool PsFirstCrossing(const XPoly2D& curve, const AcGePoint3d& base, const AcGeVector3d& dir, AcGePoint3d& hit,
                     bool aheadOnly = false);
