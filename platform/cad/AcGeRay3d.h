// AcGeRay3d.h - a half-line of space: from a start point on in one direction, without end.
//
// The ray is p(t) = pointOnLine + t * direction over t >= 0; it meets other linear entities only
// at t >= 0 (within the tolerance), and its closest point to a point behind its start is the start.
#pragma once

#include "cad/AcGeLinearEnt3d.h"

class AcGeRay3d : public AcGeLinearEnt3d {
public:
  AcGeRay3d() = default;
  AcGeRay3d(const AcGePoint3d& start, const AcGeVector3d& dir) : AcGeLinearEnt3d(start, dir) {}
  // The ray from start through the second point.
  AcGeRay3d(const AcGePoint3d& start, const AcGePoint3d& through) : AcGeLinearEnt3d(start, through - start) {}

  // Not bounded: the ray runs on without end in its direction.
  bool isBounded() const override { return false; }
  AcGeRay3d& set(const AcGePoint3d& start, const AcGeVector3d& dir);
  AcGeRay3d& set(const AcGePoint3d& start, const AcGePoint3d& through);
  AcGePoint3d startPoint() const { return m_point; }
  AcGePoint3d closestPointTo(const AcGePoint3d& pt, const AcGeTol& tol = AcGeContext::gTol) const override;
};
