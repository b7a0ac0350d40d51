// XTempZoomWindowEx.cpp - scoped zoom through the host's ZOOM Window command.
#include "foundation/XTempZoomWindowEx.h"

#include "foundation/CadViewQueries.h"

#include "draftkernel/XPoly2D.h"

#include <algorithm>

XTempZoomWindowEx::XTempZoomWindowEx() { ScreenCorners(m_corner1, m_corner2); }

XTempZoomWindowEx::XTempZoomWindowEx(const XPoly2D& polygon) {
  ScreenCorners(m_corner1, m_corner2);
  XPoint minPt, maxPt;
  polygon.GetExtend(minPt, maxPt);
  m_restore = EnsureInView(minPt, maxPt) == 0 ? 1 : 0;
}

XTempZoomWindowEx::XTempZoomWindowEx(const XPoint& p1, const XPoint& p2) {
  ScreenCorners(m_corner1, m_corner2);
  const XPoint minPt(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::min(p1.z, p2.z));
  const XPoint maxPt(std::max(p1.x, p2.x), std::max(p1.y, p2.y), std::max(p1.z, p2.z));
  EnsureInView(minPt, maxPt); // zooms back whatever happened
}

XTempZoomWindowEx::~XTempZoomWindowEx() {
  if (m_restore)
    ZoomToCorners(m_corner1, m_corner2);
}
