// XCurveSegment.h - one plan curve from a start point to an end point: straight, or a circular arc
// given by its signed included angle (drawing units; angles in radians).
//
// The included angle is positive for an arc turning counter-clockwise from start to end, negative
// for a clockwise one, 0 for a straight segment; |angle| < 2*pi. This is the curve between two
// nodes of a polygon (XPoly2D), whose node angles follow the same rule (bulge = tan(angle / 4)).
// The z of points along the curve runs linearly from the start's z to the end's.
#pragma once

#include "draftkernel/XPoint.h"
#include "draftkernel/XPointList.h"

class AcGeMatrix3d;

class XCurveSegment {
public:
  enum CurveType { kLine = 0, kArcCCW = 1, kArcCW = 2 };

  XCurveSegment() = default;
  XCurveSegment(const XPoint& start, const XPoint& end, double angle = 0.0)
      : m_start(start), m_end(end), m_angle(angle) {}
  virtual ~XCurveSegment() = default;

  const XPoint& StartPoint() const { return m_start; }
  const XPoint& EndPoint() const { return m_end; }
  double GetAngle() const { return m_angle; }
  double GetBulge() const;
  void Set(const XPoint& start, const XPoint& end, double angle = 0.0);
  void SetStartPoint(const XPoint& p) { m_start = p; }
  void SetEndPoint(const XPoint& p) { m_end = p; }
  void SetAngle(double angle) { m_angle = angle; }

  // 0 straight, 1 arc counter-clockwise, 2 arc clockwise (an angle below _angSnap is straight).
  int GetCurveType() const;
  bool Is(int curveType) const { return GetCurveType() == curveType; }
  bool IsArc() const { return GetCurveType() != kLine; }
  // Centre and radius of an arc (for a straight segment: its midpoint and 0).
  XPoint Center() const;
  double Radius() const;
  double Length() const;
  // Point at the fraction t of the way (t in [0, 1]; by arc length for arcs).
  XPoint PointAt(double t) const;
  XPoint MidPoint() const { return PointAt(0.5); }
  // Fraction of the way of the point's projection on the curve (clamped to [0, 1]).
  double ParamOf(const XPoint& p) const;
  // Plan distance from the point to the curve.
  double Distance2d(const XPoint& p) const;
  // True when the point lies on the curve in plan within `tol` (tol < 0: _distSnap).
  bool HitTest2d(const XPoint& p, double tol = -1.0) const;
  // Plan direction of travel at the fraction t, as a unit vector.
  XPoint TangentAt(double t) const;
  void Reverse();
  XCurveSegment Reversed() const;
  void SetElevation(double z);
  void TransformBy(const AcGeMatrix3d& m);
  // The part between the fractions t0 and t1 (t0 > t1 gives a reversed piece).
  XCurveSegment SubCurve(double t0, double t1) const;
  // Points along the curve, start and end included, with arcs cut so that no chord strays
  // farther than `chordTol` from the arc (chordTol <= 0: _distSnap).
  XPointList Disperse1(double chordTol) const;
  // Points along the curve, arcs cut into `n` equal pieces (n >= 1).
  XPointList Disperse(int n) const;

protected:
  XPoint m_start;
  XPoint m_end;
  double m_angle = 0.0;
};
