// CGeomEntity.cpp - drawing one element of the 3D scene.
#include "viewer/CGeomEntity.h"

#include "viewer/CGeomGroup.h"

#include "draftkernel/SMaterialGL.h"
#include "gl/GlContext.h"

#include <cmath>

namespace {

// Sends an element's faces to OpenGL, either as lit solids or as a flat plan. Each face passes
// through Corners, which settles whether it is drawn as a triangle or a quad, and faces whose
// owner is hidden are skipped. Draw wraps the element in a selection name and an optional tint,
// while Highlight draws the same faces again in a marking material.
void Corners(const CGeoFace& f, XPoint out[4], int& n) {
  n = f.CornerCount();
  if (n == 4) {
    for (int i = 0; i < 4; ++i)
      out[i] = f[i];
    return;
  }
  int count = 0;
  // A triangle may be stored in four slots with a repeated corner: A, B, B, C comes out as A, B,
  // C. If fewer than three remain, the first corner fills the rest.
  for (int i = 0; i < 4 && count < 3; ++i)
    if (count == 0 || !(f[i] == out[count - 1]))
      out[count++] = f[i];
  for (int i = count; i < 3; ++i)
    out[i] = out[0];
}

void DrawSides(const std::vector<std::unique_ptr<CGeoFace>>& faces, bool back) {
  std::vector<const CGeoFace*> list;
  list.reserve(faces.size());
  for (const auto& f : faces)
    list.push_back(f.get());
  DrawFaceSides(list, back);
}

} // namespace

void DrawFaceSides(const std::vector<const CGeoFace*>& faces, bool back, const XPoint* normal) {
  for (const CGeoFace* f : faces) {
    if (f->m_owner && !f->m_owner->m_visible)
      continue;
    XPoint pts[4];
    int n = 0;
    Corners(*f, pts, n);
    XPoint nv = normal ? *normal : f->GetNormal();
    if (back)
      nv = -nv;
    glBegin(n == 3 ? GL_TRIANGLES : GL_QUADS);
    glNormal3d(nv.x, nv.y, nv.z);
    for (int i = 0; i < n; ++i) {
      // The back side is drawn in reverse corner order with the negated normal, so winding and
      // lighting agree for a viewer behind the face.
      const XPoint& p = pts[back ? n - 1 - i : i];
      glVertex3d(p.x, p.y, p.z);
    }
    glEnd();
  }
}

CGeoFace& CGeomEntity::AddFace(const SGeomFace& face) {
  // The face keeps a pointer to this element, so the element must stay at its address while its
  // faces live. The returned reference survives later additions, since the vector holds pointers.
  m_faces.push_back(std::make_unique<CGeoFace>(face, this));
  return *m_faces.back();
}

// Bit 2 of mode draws back sides, bit 1 front sides, and 3 draws both, back first; 0 draws the
// plan with the outlines. A hidden element returns before the name is pushed, which keeps push and
// pop balanced.
void CGeomEntity::Draw(int index, int mode, float lineWidth) const {
  if (!m_visible)
    return;
  glPushName(static_cast<GLuint>(index));
  const bool tinted = m_tint && m_tint->group && m_tint->value;
  if (tinted) {
    SMaterialGL m = m_tint->group->m_material;
    // Works on a copy of the group's material and scales only the first diffuse component: 0.8
    // with a value of 0.25 becomes 0.6.
    m.m_diffuse[0] *= static_cast<float>(1.0 - m_tint->value(m_tint->data));
    m.Setup();
  }
  if (mode & 2)
    DrawSides(m_faces, true);
  if (mode & 1)
    DrawSides(m_faces, false);
  if (mode == 0) {
    glNormal3d(0, 0, 1);
    for (const auto& f : m_faces) {
      if (f->m_owner && !f->m_owner->m_visible)
        continue;
      XPoint pts[4];
      int n = 0;
      Corners(*f, pts, n);
      // A normal with almost no z means an upright face, which has no area in plan. It is drawn as
      // a line loop at height 0.5, above the filled faces at 0.
      if (std::fabs(f->GetNormal().z) < 0.001) {
        glEnable(GL_LINE_SMOOTH);
        glLineWidth(lineWidth);
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < n; ++i)
          glVertex3d(pts[i].x, pts[i].y, 0.5);
        glEnd();
        glDisable(GL_LINE_SMOOTH);
      } else {
        glBegin(n == 3 ? GL_TRIANGLES : GL_QUADS);
        for (int i = 0; i < n; ++i)
          glVertex3d(pts[i].x, pts[i].y, 0.0);
        glEnd();
      }
    }
    for (const XPoly2D& poly : m_outlines) {
      glLineWidth(1.0f);
      glBegin(poly.IsClosed() ? GL_LINE_LOOP : GL_LINE_STRIP);
      for (std::size_t i = 0; i < poly.GetCount(); ++i)
        glVertex3d(poly[i].x, poly[i].y, poly[i].z);
      glEnd();
    }
  }
  // Elements drawn next rely on the group's material, so the tint must not stay set.
  if (tinted)
    m_tint->group->m_material.Setup();
  glPopName();
}

// Resets line width, stipple and front fill mode at the end but leaves its yellow material set, so
// whatever is drawn next must set its own.
void CGeomEntity::Highlight() const {
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x00FF);
  glLineWidth(3.0f);
  SMaterialGL m;
  m.m_ambient = m.m_diffuse = {1, 1, 0, 1};
  m.m_specular = {0.53f, 0.53f, 0.53f, 1};
  m.m_shininess = 64;
  m.Setup();
  DrawSides(m_faces, false);
  DrawSides(m_faces, true);
  glLineWidth(1.0f);
  glDisable(GL_LINE_STIPPLE);
  glPolygonMode(GL_FRONT, GL_FILL);
}
