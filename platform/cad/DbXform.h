// DbXform.h - the few transformation helpers the entities share, over the geometry layer.
//
// Planar entities keep 2D coordinates in their entity coordinate system (ECS): the plane system of
// their normal by the arbitrary-axis rule (AcGeMatrix3d::planeToWorld), with an elevation along the
// normal.
#pragma once

#include "cad/AcadErrorStatus.h"
#include "cad/DbGeometry.h"

inline AcGePoint3d DbXformPoint(const AcGeMatrix3d& m, const AcGePoint3d& p) { return m * p; }
inline AcGeVector3d DbXformVector(const AcGeMatrix3d& m, const AcGeVector3d& v) { return m * v; }
// The scale factor of a matrix along its x axis (the length of the image of a unit vector).
inline double DbXformScale(const AcGeMatrix3d& m) { return (m * AcGeVector3d::kXAxis).length(); }
// The angle (radians, from the x axis in the xy plane) of the image under m of the direction at
// `angle` (radians) in the xy plane: how a rotation angle follows a transformation.
double DbXformAngle(const AcGeMatrix3d& m, double angle);
// Determinant of the 3x3 part: negative for a mirroring matrix.
double DbXformDeterminant(const AcGeMatrix3d& m);
inline AcGeMatrix3d DbMatrixProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b) { return a * b; }
inline AcGeMatrix3d DbTranslation(double x, double y, double z) {
  return AcGeMatrix3d::translation(AcGeVector3d(x, y, z));
}
inline AcGeMatrix3d DbRotationZ(double angle) { return AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis); }
// Scaling by different factors along the axes.
AcGeMatrix3d DbScaling(double sx, double sy, double sz);

// The unit vector of v, or the z axis for a zero vector.
AcGeVector3d DbNormalized(const AcGeVector3d& v);
// Sets normal to the unit vector of n; eInvalidInput (normal untouched) for a zero vector.
Acad::ErrorStatus DbSetNormal(AcGeVector3d& normal, const AcGeVector3d& n);
inline AcGeMatrix3d DbEcsToWorld(const AcGeVector3d& normal) { return AcGeMatrix3d::planeToWorld(normal); }
inline AcGePoint3d DbWorldToEcs(const AcGeVector3d& normal, const AcGePoint3d& p) {
  return AcGeMatrix3d::worldToPlane(normal) * p;
}
inline AcGePoint3d DbEcsToWorldPoint(const AcGeVector3d& normal, const AcGePoint3d& p) {
  return AcGeMatrix3d::planeToWorld(normal) * p;
}
