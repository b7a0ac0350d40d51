// AcGeLineSeg2d.h - a straight segment of the plane, p(t) = start + t * (end - start), t in [0, 1].
#pragma once

#include "cad/AcGePoint2d.h"
#include "cad/AcGeTol.h"
#include "cad/AcGeVector2d.h"

class AcGeLineSeg2d {
public:
  AcGeLineSeg2d() : m_end(1.0, 0.0) {}
  AcGeLineSeg2d(const AcGePoint2d& start, const AcGePoint2d& end) : m_start(start), m_end(end) {}

  AcGeLineSeg2d& set(const AcGePoint2d& start, const AcGePoint2d& end);
  AcGePoint2d startPoint() const { return m_start; }
  AcGePoint2d endPoint() const { return m_end; }
  AcGePoint2d midPoint() const;
  AcGeVector2d direction() const { return m_end - m_start; }
  double length() const { return m_start.distanceTo(m_end); }
  AcGePoint2d evalPoint(double param) const { return m_start + (m_end - m_start) * param; }
  // Parameter of the point's projection on the segment's line (outside [0, 1] beyond the ends).
  double paramOf(const AcGePoint2d& pt) const;
  AcGePoint2d closestPointTo(const AcGePoint2d& pt) const;
  double distanceTo(const AcGePoint2d& pt) const;
  bool isOn(const AcGePoint2d& pt, const AcGeTol& tol = AcGeContext::gTol) const;
  // The single meeting point of two segments; false when they are parallel (overlapping or not)
  // or do not meet within the tolerance.
  bool intersectWith(const AcGeLineSeg2d& other, AcGePoint2d& pt, const AcGeTol& tol = AcGeContext::gTol) const;

private:
  AcGePoint2d m_start;
  AcGePoint2d m_end;
};
