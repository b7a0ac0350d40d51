// AcGeLineSeg3d.cpp - a straight segment of space.
#include "cad/AcGeLineSeg3d.h"

AcGeLineSeg3d& AcGeLineSeg3d::set(const AcGePoint3d& start, const AcGePoint3d& end) {
  m_point = start;
  m_dir = end - start;
  return *this;
}
