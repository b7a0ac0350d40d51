// GlMatrix.h - the viewing transforms a 3D view sets up, multiplied onto OpenGL's current matrix.
#pragma once

#include <GL/gl.h>

// A symmetric perspective frustum: vertical field of view in degrees, width / height, near and far
// distances (both positive, near < far). Nothing is multiplied for arguments that give no frustum.
void GlPerspective(double fovyDegrees, double aspect, double zNear, double zFar);
// A camera at `eye` looking at `target` with `up` as the screen's up direction. Nothing is
// multiplied when eye and target coincide or `up` is parallel to the view direction.
void GlLookAt(const double eye[3], const double target[3], const double up[3]);
// Restricts drawing to a w x h pixel region centred at window point (x, y) (y from the bottom) of
// `viewport` (x, y, width, height), for selection.
void GlPickMatrix(double x, double y, double w, double h, const GLint viewport[4]);
// The object point of window point (winX, winY, winZ) (y from the bottom, z the depth 0..1) under the
// model-view and projection matrices (column order) and the viewport (x, y, width, height). False,
// leaving `out` as it was, when the product of the matrices cannot be inverted or the point lies at
// infinity.
bool GlUnProject(double winX, double winY, double winZ, const GLdouble modelView[16], const GLdouble projection[16],
                 const GLint viewport[4], double out[3]);
