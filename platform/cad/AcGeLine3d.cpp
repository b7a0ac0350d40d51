// AcGeLine3d.cpp - an unbounded straight line of space.
#include "cad/AcGeLine3d.h"

AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& point, const AcGeVector3d& dir) {
  m_point = point;
  m_dir = dir;
  return *this;
}
