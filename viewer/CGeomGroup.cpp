// CGeomGroup.cpp - scene groups: planes, drawing, receivers, casters and stencil shadows.
#include "viewer/CGeomGroup.h"

#include "viewer/CVesVisSet.h"
#include "viewer/ShadowMatrix.h"

#include "cad/AcGePlane.h"
#include "gl/GlContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kOn = XPlane::kOnTolerance;

bool Excluded(const CGeomGroup& g) { return g.HasFlag(kGroupTranslucent) || g.HasFlag(kGroupNoShadows); }

bool KeyUsable(const CGeoFace& f) { return f.m_owner && f.m_owner->m_key >= 0; }

int CornerCount(const X3DFace& f) { return f.IsTriangle() ? 3 : 4; }

// Extents of a face's corners in the system of `toSystem`.
void Extents(const X3DFace& f, const AcGeMatrix3d& toSystem, XPoint& lo, XPoint& hi) {
  const double inf = std::numeric_limits<double>::infinity();
  lo = XPoint(inf, inf, inf);
  hi = XPoint(-inf, -inf, -inf);
  const int n = CornerCount(f);
  for (int i = 0; i < n; ++i) {
    XPoint p = f[i];
    p.TransformBy(toSystem);
    lo = XPoint(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi = XPoint(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
  }
}

void PlaneFacesSides(const CGeomPlane& plane) {
  std::vector<const CGeoFace*> faces(plane.m_faces.begin(), plane.m_faces.end());
  const XPoint n = plane.GetNormal();
  DrawFaceSides(faces, false, &n);
}

} // namespace

void ApplyLightColours(unsigned light, const SMaterialGL& colours) {
  glLightfv(light, GL_AMBIENT, colours.m_ambient.data());
  glLightfv(light, GL_DIFFUSE, colours.m_diffuse.data());
  glLightfv(light, GL_SPECULAR, colours.m_specular.data());
}

CGeomEntity& CGeomGroup::AddEntity(std::unique_ptr<CGeomEntity> entity) {
  CGeomEntity& e = *entity;
  m_entities.push_back(std::move(entity));
  for (const auto& face : e.m_faces) {
    CGeomPlane* target = nullptr;
    for (const auto& plane : m_planes) {
      if (plane->m_faces.empty() ||
          (face->GetNormal() == plane->GetNormal() && std::fabs(plane->Distance((*face)[0])) < kOn)) {
        target = plane.get();
        break;
      }
    }
    if (!target) {
      m_planes.push_back(std::make_unique<CGeomPlane>());
      target = m_planes.back().get();
    }
    if (target->m_faces.empty())
      target->Set((*face)[0], face->GetNormal());
    target->m_faces.push_back(face.get());
  }
  return e;
}

CGeomEntity* CGeomGroup::GetEntity(int index) const {
  if (index < 0 || index >= static_cast<int>(m_entities.size()))
    return nullptr;
  return m_entities[static_cast<std::size_t>(index)].get();
}

void CGeomGroup::SetFlag(int bit, bool on) {
  if (on)
    m_flags |= bit;
  else
    m_flags &= ~bit;
}

void CGeomGroup::Draw(const AcGeMatrix3d& model, int mode) const {
  const bool translucent = HasFlag(kGroupTranslucent);
  if (translucent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  m_material.Setup();
  glPushMatrix();
  GLdouble m[16];
  ColumnOrder(model, m);
  glMultMatrixd(m);
  for (std::size_t i = 0; i < m_entities.size(); ++i)
    m_entities[i]->Draw(static_cast<int>(i), mode, translucent ? 3.0f : 2.0f);
  glPopMatrix();
}

void CGeomGroup::PrepareShadowReceivers(const std::vector<std::unique_ptr<CGeomGroup>>& groups) {
  if (Excluded(*this))
    return;
  for (const auto& plane : m_planes) {
    plane->m_candidates.clear();
    plane->m_splitParts.clear();
    // The bounding rectangle of the plane's faces, in the plane's own system.
    const XPoint normal = plane->GetNormal();
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal.AsVector());
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal.AsVector());
    const double inf = std::numeric_limits<double>::infinity();
    XPoint lo(inf, inf, inf), hi(-inf, -inf, -inf);
    for (const CGeoFace* f : plane->m_faces) {
      if (!KeyUsable(*f))
        continue;
      XPoint flo, fhi;
      Extents(*f, toPlane, flo, fhi);
      lo = XPoint(std::min(lo.x, flo.x), std::min(lo.y, flo.y), std::min(lo.z, flo.z));
      hi = XPoint(std::max(hi.x, fhi.x), std::max(hi.y, fhi.y), std::max(hi.z, fhi.z));
    }
    if (lo.x <= hi.x) {
      const double z = (lo.z + hi.z) / 2;
      XPoint c[4] = {{lo.x, lo.y, z}, {hi.x, lo.y, z}, {hi.x, hi.y, z}, {lo.x, hi.y, z}};
      for (XPoint& p : c)
        p.TransformBy(toWorld);
      plane->m_corners = X3DFace(c[0], c[1], c[2], c[3]);
    } else {
      plane->m_corners = X3DFace();
    }
    const AcGePlane cut(AcGePoint3d(-plane->d * plane->a, -plane->d * plane->b, -plane->d * plane->c),
                        normal.AsVector());
    for (const auto& other : groups) {
      if (Excluded(*other))
        continue;
      for (const auto& p : other->m_planes) {
        if (p->m_faces.empty())
          continue;
        if (p->GetNormal() == normal) {
          if (plane->IsUpPlane((*p->m_faces.front())[0]))
            for (const CGeoFace* f : p->m_faces)
              if (KeyUsable(*f))
                plane->m_candidates.push_back(f);
          continue;
        }
        for (const CGeoFace* f : p->m_faces) {
          if (!KeyUsable(*f))
            continue;
          const int side = ClassifyFace(*plane, *f);
          if (side == kFaceAbove) {
            plane->m_candidates.push_back(f);
          } else if (side == kFaceCrossing) {
            std::vector<X3DFace> pieces;
            f->SectByPlane(cut, pieces);
            for (const X3DFace& piece : pieces)
              plane->m_splitParts.push_back(std::make_unique<CGeoFace>(SGeomFace(piece, f->GetNormal()), f->m_owner));
          }
        }
      }
    }
  }
}

void CGeomGroup::UpdateShadowCasters(const XPoint& sunDir) {
  if (Excluded(*this))
    return;
  const AcGeMatrix3d toSun = AcGeMatrix3d::worldToPlane(sunDir.AsVector());
  for (const auto& plane : m_planes) {
    plane->m_casters.clear();
    Extents(plane->m_corners, toSun, plane->m_extMin, plane->m_extMax);
    auto consider = [&](const CGeoFace* f) {
      if (!f->IsSunLightOn(sunDir, true))
        return;
      XPoint lo, hi;
      Extents(*f, toSun, lo, hi);
      if (lo.z - plane->m_extMax.z > 0.0001)
        return;
      const double ox = std::min(hi.x, plane->m_extMax.x) - std::max(lo.x, plane->m_extMin.x);
      const double oy = std::min(hi.y, plane->m_extMax.y) - std::max(lo.y, plane->m_extMin.y);
      if (ox > 0.001 && oy > 0.001)
        plane->m_casters.push_back(f);
    };
    for (const CGeoFace* f : plane->m_candidates)
      consider(f);
    for (const auto& f : plane->m_splitParts)
      consider(f.get());
  }
}

void CGeomGroup::DrawWithShadows(const XPoint& sunDir, const SMaterialGL& sunLight,
                                 const SMaterialGL& shadeLight) const {
  if (Excluded(*this)) {
    Draw(AcGeMatrix3d::kIdentity, 3);
    return;
  }
  m_material.Setup();
  for (const auto& plane : m_planes) {
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    float shadow[16];
    if (plane->m_shadows && !plane->m_casters.empty()) {
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      ApplyLightColours(GL_LIGHT0, shadeLight);
      PlaneFacesSides(*plane);
      ApplyLightColours(GL_LIGHT0, sunDir.z < 0 ? sunLight : shadeLight);
      glDisable(GL_DEPTH_TEST);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glStencilFunc(GL_EQUAL, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
      glPushMatrix();
      if (MakeShadowMatrix(*plane, sunDir, shadow))
        glMultMatrixf(shadow);
      for (const CGeoFace* c : plane->m_casters)
        c->Draw();
      glPopMatrix();
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      PlaneFacesSides(*plane);
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_STENCIL_TEST);
      PlaneFacesSides(*plane);
    }
    glDisable(GL_STENCIL_TEST);
  }
  Draw(AcGeMatrix3d::kIdentity, 2);
}

void CGeomGroup::DrawGroundShadows() const {
  if (Excluded(*this))
    return;
  for (const auto& plane : m_planes) {
    if (!plane->m_shadows)
      continue;
    for (const CGeoFace* f : plane->m_faces)
      if (KeyUsable(*f))
        f->Draw();
  }
}

void CGeomGroup::SetKeyVisible(int key, bool visible) {
  for (const auto& e : m_entities)
    if (e->m_key == key)
      e->m_visible = visible;
}

void CGeomGroup::ShowOnlyKey(int key) {
  for (const auto& e : m_entities)
    e->m_visible = e->m_key == key;
}

void CGeomGroup::ShowKeys(const std::vector<int>& keys) {
  for (const auto& e : m_entities)
    e->m_visible = std::find(keys.begin(), keys.end(), e->m_key) != keys.end();
}
