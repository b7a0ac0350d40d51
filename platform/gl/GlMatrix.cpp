// GlMatrix.cpp - perspective, look-at and pick matrices in column order.
#include "gl/GlMatrix.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

void Normalize(double v[3]) {
  const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (len > 0) {
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
  }
}

void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

} // namespace

void GlPerspective(double fovyDegrees, double aspect, double zNear, double zFar) {
  if (!(aspect > 0) || !(zNear > 0) || !(zFar > zNear) || !(fovyDegrees > 0) || !(fovyDegrees < 180))
    return;
  const double top = zNear * std::tan(fovyDegrees * std::numbers::pi / 360.0);
  const double right = top * aspect;
  glFrustum(-right, right, -top, top, zNear, zFar);
}

void GlLookAt(const double eye[3], const double target[3], const double up[3]) {
  double f[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
  if (f[0] == 0 && f[1] == 0 && f[2] == 0)
    return;
  Normalize(f);
  double s[3];
  Cross(f, up, s);
  if (std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]) < 1e-12)
    return;
  Normalize(s);
  double u[3];
  Cross(s, f, u);
  const GLdouble m[16] = {s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0, 0, 0, 0, 1};
  glMultMatrixd(m);
  glTranslated(-eye[0], -eye[1], -eye[2]);
}

void GlPickMatrix(double x, double y, double w, double h, const GLint viewport[4]) {
  if (w <= 0 || h <= 0)
    return;
  glTranslated((viewport[2] - 2 * (x - viewport[0])) / w, (viewport[3] - 2 * (y - viewport[1])) / h, 0);
  glScaled(viewport[2] / w, viewport[3] / h, 1.0);
}

namespace {

// a * b of column-order 4 x 4 matrices.
void Multiply(const GLdouble a[16], const GLdouble b[16], double out[16]) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      double s = 0;
      for (int k = 0; k < 4; ++k)
        s += a[k * 4 + r] * b[c * 4 + k];
      out[c * 4 + r] = s;
    }
}

// Gauss-Jordan inversion with partial pivoting; false for a singular matrix.
bool Invert(const double m[16], double out[16]) {
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m[c * 4 + r];
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
        pivot = r;
    if (std::fabs(a[pivot][c]) < 1e-300)
      return false;
    if (pivot != c)
      for (int k = 0; k < 8; ++k)
        std::swap(a[c][k], a[pivot][k]);
    const double d = a[c][c];
    for (int k = 0; k < 8; ++k)
      a[c][k] /= d;
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        const double f = a[r][c];
        for (int k = 0; k < 8; ++k)
          a[r][k] -= f * a[c][k];
      }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out[c * 4 + r] = a[r][c + 4];
  return true;
}

} // namespace

bool GlUnProject(double winX, double winY, double winZ, const GLdouble modelView[16], const GLdouble projection[16],
                 const GLint viewport[4], double out[3]) {
  if (viewport[2] == 0 || viewport[3] == 0)
    return false;
  double pm[16], inv[16];
  Multiply(projection, modelView, pm);
  if (!Invert(pm, inv))
    return false;
  const double in[4] = {(winX - viewport[0]) / viewport[2] * 2 - 1, (winY - viewport[1]) / viewport[3] * 2 - 1,
                        winZ * 2 - 1, 1.0};
  double o[4];
  for (int r = 0; r < 4; ++r)
    o[r] = inv[r] * in[0] + inv[4 + r] * in[1] + inv[8 + r] * in[2] + inv[12 + r] * in[3];
  if (o[3] == 0)
    return false;
  for (int k = 0; k < 3; ++k)
    out[k] = o[k] / o[3];
  return true;
}
