// Poly6Line.h - the regular hexagon around a point, with which the walls around an index pointer
// are selected.
#pragma once

class XPoint;
class XPoly2D;

// Appends six straight nodes at the given distance (drawing units, mm) from the centre, at the
// angles 0, π/3, 2π/3, π, 4π/3 and 5π/3 counter-clockwise from +x; they keep the centre's z.
void GetPoly6Line(XPoly2D& out, const XPoint& centre, double radius);
