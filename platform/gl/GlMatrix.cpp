// GlMatrix.cpp - perspective, look-at and pick matrices in column order.
#include "gl/GlMatrix.h"

#include <cmath>
#include <numbers>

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
