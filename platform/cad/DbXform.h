// DbXform.h - the transformation arithmetic the entities need: points and vectors through 4x4
// matrices, and the entity coordinate system (ECS) of a normal.
//
// The ECS of a normal N follows the arbitrary-axis rule of the drawing exchange format: when N is
// within 1/64 of the world Z axis in x and y, the ECS x axis is Wy x N, otherwise Wz x N; the y axis
// is N x x. Planar entities keep their 2D coordinates in that system and an elevation along N.
#pragma once

#include "cad/DbGeometry.h"

AcGePoint3d DbXformPoint(const AcGeMatrix3d& m, const AcGePoint3d& p);
AcGeVector3d DbXformVector(const AcGeMatrix3d& m, const AcGeVector3d& v);
// The scale factor of a matrix along its x axis (the length of the image of a unit vector).
double DbXformScale(const AcGeMatrix3d& m);
// Determinant of the 3x3 part: negative for a mirroring matrix.
double DbXformDeterminant(const AcGeMatrix3d& m);
AcGeMatrix3d DbMatrixProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b);
AcGeMatrix3d DbTranslation(double x, double y, double z);
AcGeMatrix3d DbRotationZ(double angle);
AcGeMatrix3d DbScaling(double sx, double sy, double sz);

AcGeVector3d DbNormalized(const AcGeVector3d& v);
// The ECS axes of a normal (unit x, y, z).
void DbEcsAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis);
// The matrix from ECS to world coordinates for a normal.
AcGeMatrix3d DbEcsToWorld(const AcGeVector3d& normal);
// World point to ECS coordinates (x, y in the plane, z along the normal).
AcGePoint3d DbWorldToEcs(const AcGeVector3d& normal, const AcGePoint3d& p);
AcGePoint3d DbEcsToWorldPoint(const AcGeVector3d& normal, const AcGePoint3d& p);
