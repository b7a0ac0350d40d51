// AcDbExtents.cpp - growing, transforming and testing boxes of space.
#include "cad/AcDbExtents.h"

#include "cad/AcGeMatrix3d.h"

#include <algorithm>
#include <limits>

AcDbExtents::AcDbExtents() {
  constexpr double big = std::numeric_limits<double>::max();
  m_min.set(big, big, big);
  m_max.set(-big, -big, -big);
}

AcDbExtents::AcDbExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint) : AcDbExtents() {
  addPoint(minPoint);
  addPoint(maxPoint);
}

bool AcDbExtents::set(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint) {
  if (minPoint.x > maxPoint.x || minPoint.y > maxPoint.y || minPoint.z > maxPoint.z)
    return false;
  m_min = minPoint;
  m_max = maxPoint;
  return true;
}

void AcDbExtents::addPoint(const AcGePoint3d& pt) {
  for (unsigned i = 0; i < 3; ++i) {
    m_min[i] = std::min(m_min[i], pt[i]);
    m_max[i] = std::max(m_max[i], pt[i]);
  }
}

void AcDbExtents::addExt(const AcDbExtents& other) {
  if (other.isEmpty())
    return;
  addPoint(other.m_min);
  addPoint(other.m_max);
}

void AcDbExtents::expandBy(const AcGeVector3d& v) {
  if (isEmpty())
    return;
  addPoint(m_min + v);
  addPoint(m_max + v);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& m) {
  if (isEmpty())
    return;
  const AcGePoint3d lo = m_min, hi = m_max;
  *this = AcDbExtents();
  for (int k = 0; k < 8; ++k) {
    AcGePoint3d p((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
    addPoint(p.transformBy(m));
  }
}

bool AcDbExtents::contains(const AcGePoint3d& pt) const {
  return !isEmpty() && pt.x >= m_min.x && pt.x <= m_max.x && pt.y >= m_min.y && pt.y <= m_max.y &&
         pt.z >= m_min.z && pt.z <= m_max.z;
}
