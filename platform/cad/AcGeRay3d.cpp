// AcGeRay3d.cpp - a half-line of space.
#include "cad/AcGeRay3d.h"

AcGeRay3d& AcGeRay3d::set(const AcGePoint3d& start, const AcGeVector3d& dir) {
  m_point = start;
  m_dir = dir;
  return *this;
}

AcGeRay3d& AcGeRay3d::set(const AcGePoint3d& start, const AcGePoint3d& through) {
  return set(start, through - start);
}

AcGePoint3d AcGeRay3d::closestPointTo(const AcGePoint3d& pt, const AcGeTol&) const {
  const double t = paramOf(pt);
  return evalPoint(t < 0.0 ? 0.0 : t);
}
