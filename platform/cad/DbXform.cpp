// DbXform.cpp - determinant, axis scaling and normalisation for the entities.
#include "cad/DbXform.h"

#include <cmath>

double DbXformAngle(const AcGeMatrix3d& m, double angle) {
  const AcGeVector3d dir = DbXformVector(m, AcGeVector3d(std::cos(angle), std::sin(angle), 0));
  return std::atan2(dir.y, dir.x);
}

double DbXformDeterminant(const AcGeMatrix3d& m) {
  const auto& e = m.entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

AcGeMatrix3d DbScaling(double sx, double sy, double sz) {
  AcGeMatrix3d m;
  m.entry[0][0] = sx;
  m.entry[1][1] = sy;
  m.entry[2][2] = sz;
  return m;
}

AcGeVector3d DbNormalized(const AcGeVector3d& v) {
  const double len = v.length();
  return len > 0 ? AcGeVector3d(v.x / len, v.y / len, v.z / len) : AcGeVector3d::kZAxis;
}

Acad::ErrorStatus DbSetNormal(AcGeVector3d& normal, const AcGeVector3d& n) {
  if (n.length() == 0.0)
    return Acad::eInvalidInput;
  normal = DbNormalized(n);
  return Acad::eOk;
}
