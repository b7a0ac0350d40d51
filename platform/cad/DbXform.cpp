// DbXform.cpp - matrix and ECS arithmetic.
#include "cad/DbXform.h"

#include <cmath>

AcGePoint3d DbXformPoint(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  double r[3];
  for (int i = 0; i < 3; ++i)
    r[i] = m.entry[i][0] * p.x + m.entry[i][1] * p.y + m.entry[i][2] * p.z + m.entry[i][3];
  return AcGePoint3d(r[0], r[1], r[2]);
}

AcGeVector3d DbXformVector(const AcGeMatrix3d& m, const AcGeVector3d& v) {
  double r[3];
  for (int i = 0; i < 3; ++i)
    r[i] = m.entry[i][0] * v.x + m.entry[i][1] * v.y + m.entry[i][2] * v.z;
  return AcGeVector3d(r[0], r[1], r[2]);
}

double DbXformScale(const AcGeMatrix3d& m) { return DbXformVector(m, AcGeVector3d(1, 0, 0)).length(); }

double DbXformDeterminant(const AcGeMatrix3d& m) {
  const auto& e = m.entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

AcGeMatrix3d DbMatrixProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b) {
  AcGeMatrix3d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k)
        s += a.entry[i][k] * b.entry[k][j];
      r.entry[i][j] = s;
    }
  return r;
}

AcGeMatrix3d DbTranslation(double x, double y, double z) {
  AcGeMatrix3d m;
  m.entry[0][3] = x;
  m.entry[1][3] = y;
  m.entry[2][3] = z;
  return m;
}

AcGeMatrix3d DbRotationZ(double angle) {
  AcGeMatrix3d m;
  m.entry[0][0] = std::cos(angle);
  m.entry[0][1] = -std::sin(angle);
  m.entry[1][0] = std::sin(angle);
  m.entry[1][1] = std::cos(angle);
  return m;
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
  return len > 0 ? AcGeVector3d(v.x / len, v.y / len, v.z / len) : AcGeVector3d(0, 0, 1);
}

static AcGeVector3d Cross(const AcGeVector3d& a, const AcGeVector3d& b) {
  return AcGeVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

void DbEcsAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis) {
  zAxis = DbNormalized(normal);
  constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
  if (std::fabs(zAxis.x) < kArbitraryAxisLimit && std::fabs(zAxis.y) < kArbitraryAxisLimit)
    xAxis = DbNormalized(Cross(AcGeVector3d(0, 1, 0), zAxis));
  else
    xAxis = DbNormalized(Cross(AcGeVector3d(0, 0, 1), zAxis));
  yAxis = DbNormalized(Cross(zAxis, xAxis));
}

AcGeMatrix3d DbEcsToWorld(const AcGeVector3d& normal) {
  AcGeVector3d x, y, z;
  DbEcsAxes(normal, x, y, z);
  AcGeMatrix3d m;
  const AcGeVector3d axes[3] = {x, y, z};
  for (int j = 0; j < 3; ++j) {
    m.entry[0][j] = axes[j].x;
    m.entry[1][j] = axes[j].y;
    m.entry[2][j] = axes[j].z;
  }
  return m;
}

AcGePoint3d DbWorldToEcs(const AcGeVector3d& normal, const AcGePoint3d& p) {
  AcGeVector3d x, y, z;
  DbEcsAxes(normal, x, y, z);
  return AcGePoint3d(p.x * x.x + p.y * x.y + p.z * x.z, p.x * y.x + p.y * y.y + p.z * y.z,
                     p.x * z.x + p.y * z.y + p.z * z.z);
}

AcGePoint3d DbEcsToWorldPoint(const AcGeVector3d& normal, const AcGePoint3d& p) {
  return DbXformPoint(DbEcsToWorld(normal), p);
}
