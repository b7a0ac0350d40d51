// AcGePlane.h - an unbounded plane with its own coordinate system.
//
// A plane keeps an origin and two axes; its normal is their cross product, normalised. Plane
// coordinates (u, v) of a point are its components along the two axes from the origin. A plane made
// from a normal alone takes its axes by the arbitrary-axis rule (first axis x for the normal z).
#pragma once

#include "cad/AcGePoint2d.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGeTol.h"
#include "cad/AcGeVector3d.h"

class AcGeLinearEnt3d;

class AcGePlane {
public:
  AcGePlane(); // the XY plane through the origin
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  // Through three points: origin p1, first axis to p2, second axis to p3. Collinear points give
  // a plane without a normal (isValid() false).
  AcGePlane(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);

  static const AcGePlane kXYPlane;
  static const AcGePlane kYZPlane;
  static const AcGePlane kZXPlane;

  AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
  AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  bool isValid() const { return !m_normal.isZeroLength(); }
  AcGeVector3d normal() const { return m_normal; }
  AcGePoint3d pointOnPlane() const { return m_origin; }
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& uAxis, AcGeVector3d& vAxis) const;

  // Plane coordinates of the point's orthogonal projection, and the point of plane coordinates.
  AcGePoint2d paramOf(const AcGePoint3d& pt) const;
  AcGePoint3d evalPoint(const AcGePoint2d& param) const;
  double signedDistanceTo(const AcGePoint3d& pt) const; // positive on the normal's side
  double distanceTo(const AcGePoint3d& pt) const;
  AcGePoint3d closestPointTo(const AcGePoint3d& pt) const;
  bool isOn(const AcGePoint3d& pt, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGePlane& other, const AcGeTol& tol = AcGeContext::gTol) const;
  // The meeting point with a line, ray or segment; false when parallel or off its bounds.
  bool intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& pt, const AcGeTol& tol = AcGeContext::gTol) const;

private:
  AcGePoint3d m_origin;
  AcGeVector3d m_uAxis;
  AcGeVector3d m_vAxis;
  AcGeVector3d m_normal;
};
