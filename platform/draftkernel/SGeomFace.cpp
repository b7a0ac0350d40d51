// SGeomFace.cpp - lighting test and drawing of a scene face.
#include "draftkernel/SGeomFace.h"

#include "gl/GlContext.h"

bool SGeomFace::IsSunLightOn(const XPoint& sunDir, bool front) const {
  const double cosine = m_normal.Dot(sunDir);
  return front ? cosine < 0.0 : cosine > 0.0;
}

void SGeomFace::Draw() const {
  const int n = CornerCount();
  glBegin(n == 3 ? GL_TRIANGLES : GL_QUADS);
  glNormal3d(m_normal.x, m_normal.y, m_normal.z);
  if (n == 3) {
    // A triangle keeps its three distinct corners in order.
    XPoint pts[4];
    int count = 0;
    for (int i = 0; i < 4 && count < 3; ++i) {
      const XPoint& p = (*this)[i];
      if (count == 0 || !(p == pts[count - 1]))
        pts[count++] = p;
    }
    for (int i = 0; i < count; ++i)
      glVertex3d(pts[i].x, pts[i].y, pts[i].z);
    for (int i = count; i < 3; ++i)
      glVertex3d(pts[0].x, pts[0].y, pts[0].z);
  } else {
    for (int i = 0; i < 4; ++i)
      glVertex3d((*this)[i].x, (*this)[i].y, (*this)[i].z);
  }
  glEnd();
}
