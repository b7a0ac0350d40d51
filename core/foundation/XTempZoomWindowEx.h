// XTempZoomWindowEx.h - a zoom of the drawing window for the life of a scope.
#pragma once

#include "draftkernel/XPoint.h"

class XPoly2D;

// Remembers the drawing window's corners at construction and zooms back to them at destruction.
// The polygon and two-point forms first make their box visible; the polygon form zooms back only
// when that succeeded.
class XTempZoomWindowEx {
public:
  XTempZoomWindowEx();
  explicit XTempZoomWindowEx(const XPoly2D& polygon);
  XTempZoomWindowEx(const XPoint& p1, const XPoint& p2);
  ~XTempZoomWindowEx();
  XTempZoomWindowEx(const XTempZoomWindowEx&) = delete;
  XTempZoomWindowEx& operator=(const XTempZoomWindowEx&) = default;

  bool willRestore() const { return m_restore != 0; }

private:
  XPoint m_corner1, m_corner2; // world coordinates (mm)
  int m_restore = 1;
};
