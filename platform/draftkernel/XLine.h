// XLine.h - a straight segment of space between two points (drawing units).
//
// Relation of a point to a line (operator&), in plan with the tolerance _distSnap:
//   3 on the segment (ends included), 1 on the line before the start, 2 on the line beyond the
//   end, 0 off the line.
// Relation of a line to a polygon (operator& of XLine and XPoly2D): 0 when they have no point in
// common, 1 when the line only touches the polygon's boundary, 3 when it passes through its inside.
#pragma once

#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XPoint.h"

class AcGeMatrix3d;
class XPoly2D;

class XLine {
public:
  XLine() = default;
  XLine(const XPoint& start, const XPoint& end) : m_pt{start, end} {}

  const XPoint& StartPoint() const { return m_pt[0]; }
  const XPoint& EndPoint() const { return m_pt[1]; }
  XPoint& operator[](int i) { return m_pt[i == 0 ? 0 : 1]; }
  const XPoint& operator[](int i) const { return m_pt[i == 0 ? 0 : 1]; }
  void Set(const XPoint& start, const XPoint& end);
  double Length() const { return m_pt[0].Distance(m_pt[1]); }
  double Length2d() const { return m_pt[0].Distance2d(m_pt[1]); }
  // Unit direction from start to end in space (zero for a point-like line).
  XPoint Direction3d() const;
  XPoint MidPoint() const { return (m_pt[0] + m_pt[1]) * 0.5; }
  double Angle2d() const { return (m_pt[1] - m_pt[0]).Angle2d(); }
  double Distance2d(const XPoint& p) const { return AsCurve().Distance2d(p); }
  void SetElevation(double z);
  void TransformBy(const AcGeMatrix3d& m);
  void Reverse();
  XCurveSegment AsCurve() const { return XCurveSegment(m_pt[0], m_pt[1]); }
  // The point where the two segments meet in plan (ends within _distSnap count; z from this
  // line); false when they do not meet or overlap along a run.
  bool Intersection(const XLine& other, XPoint& pt) const;

private:
  XPoint m_pt[2];
};

int operator&(const XPoint& p, const XLine& line);
int operator&(const XLine& line, const XPoly2D& poly);
