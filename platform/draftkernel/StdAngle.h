// StdAngle.h - angles brought into the standard range [0, 2*pi) radians, and the coordinate
// frames made from axes.
#pragma once

class AcGeMatrix3d;
class XPoint;

// The angle (radians) brought into [0, 2*pi). A value within _angSnap below 2*pi becomes 0, so that
// a full turn computed with rounding reads as no turn. Non-finite values give 0.
double AsStdAngle(double angle);
// The same rule, under the older name.
double CT_std_angle(double angle);
// The matrix that carries world coordinates into the frame with the given origin and axes (z is
// x cross y; the axes are normalised, y made perpendicular to x). False, and `m` the identity,
// when the axes are of zero length or parallel.
bool get_matrix(const XPoint& origin, const XPoint& xAxis, const XPoint& yAxis, AcGeMatrix3d& m);
// The matrix that carries the object coordinates of a plane of the given normal (arbitrary-axis
// rule, elevation along the normal) into world coordinates.
AcGeMatrix3d GetEcs2WcsMatrix(const XPoint& normal);
// The number of straight pieces (1 to 30) that keeps an arc of `radius` (drawing units) and
// included angle `angle` (radians) within `chordTol` (drawing units) of its chords.
int GetCirDivNum(double radius, double angle, double chordTol);
