// XRegion.h - one region found by a region search: a face of the curve network with its boundary.
//
// A bounded region's boundary runs counter-clockwise (PathArea < 0). Each connected group of
// curves also gives one outside region, the unbounded face around it, whose boundary is the
// group's outer outline run clockwise (PathArea > 0).
#pragma once

#include "draftkernel/XPoly2D.h"

class XRegion {
public:
  XRegion() = default;
  XRegion(const XPoly2D& boundary, bool outside) : m_boundary(boundary), m_outside(outside) {}

  bool IsOutside() const { return m_outside; }
  const XPoly2D& Boundary() const { return m_boundary; }
  // Copies the boundary polygon into `poly`: 5100 (normal), or -5001 when the region has none.
  int CenterPoly2D(XPoly2D& poly) const;
  double Area() const { return m_boundary.Area(); } // drawing units^2

private:
  XPoly2D m_boundary;
  bool m_outside = false;
};
