// CDcsToWcs.cpp - the pixel-to-drawing mapping of the field pictures.
#include "CDcsToWcs.h"

#include <algorithm>
#include <cmath>

CDcsToWcs::CDcsToWcs(const XPoly2D& region, const CRect& window) : m_region(region), m_window(window) {}

void CDcsToWcs::Extents(double& minX, double& minY, double& maxX, double& maxY) const {
  minX = minY = maxX = maxY = 0.0;
  for (std::size_t i = 0; i < m_region.GetCount(); ++i) {
    const XPoint& p = m_region[i];
    if (i == 0) {
      minX = maxX = p.x;
      minY = maxY = p.y;
      continue;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
}

XPoint CDcsToWcs::Dcs2Wcs(const CPoint& p) const {
  double minX, minY, maxX, maxY;
  Extents(minX, minY, maxX, maxY);
  const int w = m_window.Width(), h = m_window.Height();
  // An empty window maps every pixel to the extents' upper-left corner rather than dividing by 0.
  const double x = w != 0 ? minX + (maxX - minX) * p.x / w : minX;
  const double y = h != 0 ? maxY - (maxY - minY) * p.y / h : maxY;
  return XPoint(x, y, 0.0);
}

CPoint CDcsToWcs::Wcs2Dcs(const XPoint& q) const {
  double minX, minY, maxX, maxY;
  Extents(minX, minY, maxX, maxY);
  auto round = [](double v) { return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); };
  // A region without extent along an axis maps onto pixel 0 of it rather than dividing by 0.
  const double x = maxX != minX ? (q.x - minX) / (maxX - minX) * m_window.Width() : 0.0;
  const double y = minY != maxY ? (q.y - maxY) / (minY - maxY) * m_window.Height() : 0.0;
  return CPoint(round(x), round(y));
}
