// AcGeLinearEnt3d.h - a straight curve of space: an unbounded line or a bounded segment.
//
// The entity is p(t) = pointOnLine + t * direction; a bounded one runs over t in [0, 1] (its
// direction is end - start), an unbounded one over every t.
#pragma once

#include "cad/AcGeCurve3d.h"
#include "cad/AcGeVector3d.h"

class AcGeLinearEnt3d : public AcGeCurve3d {
public:
  AcGePoint3d pointOnLine() const { return m_point; }
  AcGeVector3d direction() const { return m_dir; }
  virtual bool isBounded() const = 0;

  AcGePoint3d evalPoint(double param) const { return m_point + m_dir * param; }
  // Parameter of the point's projection on the unbounded line.
  double paramOf(const AcGePoint3d& pt) const;
  AcGePoint3d closestPointTo(const AcGePoint3d& pt, const AcGeTol& tol = AcGeContext::gTol) const override;
  // The meeting point of two linear entities: false when they are parallel, do not meet within the
  // tolerance's equal-point distance, or meet off either one's bounds.
  bool intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& pt, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;

protected:
  AcGeLinearEnt3d() = default;
  AcGeLinearEnt3d(const AcGePoint3d& point, const AcGeVector3d& dir) : m_point(point), m_dir(dir) {}
  double clampParam(double t) const { return isBounded() ? (t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t)) : t; }

  AcGePoint3d m_point;
  AcGeVector3d m_dir{1.0, 0.0, 0.0};
};
