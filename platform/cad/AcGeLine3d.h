// AcGeLine3d.h - an unbounded straight line of space.
#pragma once

#include "cad/AcGeLinearEnt3d.h"

class AcGeLine3d : public AcGeLinearEnt3d {
public:
  AcGeLine3d() = default;
  AcGeLine3d(const AcGePoint3d& point, const AcGeVector3d& dir) : AcGeLinearEnt3d(point, dir) {}
  AcGeLine3d(const AcGePoint3d& p1, const AcGePoint3d& p2) : AcGeLinearEnt3d(p1, p2 - p1) {}

  bool isBounded() const override { return false; }
  AcGeLine3d& set(const AcGePoint3d& point, const AcGeVector3d& dir);
};
