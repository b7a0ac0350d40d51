// XPointList.cpp - point lists: centre, elevation, transformation and extents.
#include "draftkernel/XPointList.h"

#include <algorithm>

void XPointList::Insert(size_t at, const XPoint& p) {
  m_pts.insert(m_pts.begin() + static_cast<std::ptrdiff_t>(std::min(at, m_pts.size())), p);
}

void XPointList::RemoveAt(size_t i) {
  if (i < m_pts.size())
    m_pts.erase(m_pts.begin() + static_cast<std::ptrdiff_t>(i));
}

void XPointList::Reverse() { std::reverse(m_pts.begin(), m_pts.end()); }

XPoint XPointList::Center() const {
  XPoint c;
  if (m_pts.empty())
    return c;
  for (const XPoint& p : m_pts)
    c += p;
  return c / static_cast<double>(m_pts.size());
}

void XPointList::SetElevation(double z) {
  for (XPoint& p : m_pts)
    p.z = z;
}

void XPointList::TransformBy(const AcGeMatrix3d& m) {
  for (XPoint& p : m_pts)
    p.TransformBy(m);
}

void XPointList::GetExtend(XPoint& minPt, XPoint& maxPt) const {
  minPt = maxPt = XPoint();
  if (m_pts.empty())
    return;
  minPt = maxPt = m_pts.front();
  for (const XPoint& p : m_pts) {
    minPt.Set(std::min(minPt.x, p.x), std::min(minPt.y, p.y), std::min(minPt.z, p.z));
    maxPt.Set(std::max(maxPt.x, p.x), std::max(maxPt.y, p.y), std::max(maxPt.z, p.z));
  }
}
