// CDcsToWcs.h - maps a pixel rectangle onto the extents of a drawing region and back.
//
// Pixel rows run downwards, drawing y upwards: pixel (0, 0) is the extents' upper-left corner
// (min x, max y) and pixel (width, height) their lower-right corner (max x, min y).
#pragma once

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"
#include "ui/UiDefs.h"

class CDcsToWcs {
public:
  CDcsToWcs(const XPoly2D& region, const CRect& window);

  XPoly2D m_region;
  CRect m_window;

  // False when the region has no node (nothing to map).
  bool HasExtents() const { return !m_region.IsEmpty(); }
  // Pixel relative to the window's origin → drawing point (mm, z 0).
  XPoint Dcs2Wcs(const CPoint& p) const;
  // Drawing point → pixel, each coordinate rounded half away from zero.
  CPoint Wcs2Dcs(const XPoint& q) const;

private:
  void Extents(double& minX, double& minY, double& maxX, double& maxY) const;
};
