// GeCarrierMeet.h - where the carriers of two plan curves meet: the infinite line of a straight
// piece, the full circle of a circular one, in the XY plane within a distance tolerance.
//
// The drawing database's curve intersection and the architecture library's plan curves both reduce
// their pieces to carriers, ask for the meeting points here and then keep those that lie on both
// pieces (on the segment, within the arc's sweep) by their own rules.
#pragma once

#include "cad/AcGePoint2d.h"
#include "cad/AcGeVector2d.h"

#include <vector>

struct GeCarrier {
  bool circular = false;
  AcGePoint2d point; // a point of the line, or the circle's centre
  AcGeVector2d dir;  // the line's direction, of any length (zero: a point, which meets nothing)
  double radius = 0; // the circle's radius (drawing units)

  static GeCarrier Line(const AcGePoint2d& p, const AcGeVector2d& d) { return {false, p, d, 0.0}; }
  static GeCarrier Circle(const AcGePoint2d& c, double r) { return {true, c, AcGeVector2d(), r}; }
};

// Appends the points where the carriers meet, `tol` being the distance below which two points are
// one (drawing units):
// - two lines: their crossing; none when they are parallel (the sine of the angle between them
//   below 1e-12) or one has no direction;
// - a line and a circle: the two crossings; the foot of the centre on the line alone when the line
//   touches the circle within `tol` (misses it or cuts it by at most `tol`, its crossings no
//   farther than `tol` from the foot); where it cuts by at most `tol` but its crossings lie farther
//   apart, the foot and both crossings (callers keep those that lie on their pieces);
// - two circles: the crossings, one point where they touch within `tol`; none when the centres are
//   closer than `tol` (concentric circles meet everywhere or nowhere).
// A line-circle pair gives its points in the order foot, then crossings along the line's direction;
// a circle pair its first point to the left of the line from the first centre to the second.
void GeCarrierMeetings(const GeCarrier& a, const GeCarrier& b, double tol, std::vector<AcGePoint2d>& out);
