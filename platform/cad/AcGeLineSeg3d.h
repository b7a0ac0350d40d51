// AcGeLineSeg3d.h - a straight segment of space from a start point to an end point.
#pragma once

#include "cad/AcGeLinearEnt3d.h"

class AcGeLineSeg3d : public AcGeLinearEnt3d {
public:
  AcGeLineSeg3d() : AcGeLinearEnt3d(AcGePoint3d::kOrigin, AcGeVector3d(1.0, 0.0, 0.0)) {}
  AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : AcGeLinearEnt3d(start, end - start) {}

  bool isBounded() const override { return true; }
  AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end);
  AcGePoint3d startPoint() const { return m_point; }
  AcGePoint3d endPoint() const { return m_point + m_dir; }
  AcGePoint3d midPoint() const { return m_point + m_dir * 0.5; }
  double length() const { return m_dir.length(); }
};
