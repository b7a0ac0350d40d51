// CoordFrame.h - coordinate frames of space made from axes or from a plane's normal.
#pragma once

class AcGeMatrix3d;
class XPoint;

// The matrix that carries world coordinates into the frame with the given origin and axes (z is
// x cross y; the axes are normalised, y made perpendicular to x). False, and `m` the identity,
// when the axes are of zero length or parallel.
bool get_matrix(const XPoint& origin, const XPoint& xAxis, const XPoint& yAxis, AcGeMatrix3d& m);
// The matrix that carries the object coordinates of a plane of the given normal (arbitrary-axis
// rule, elevation along the normal) into world coordinates.
AcGeMatrix3d GetEcs2WcsMatrix(const XPoint& normal);
