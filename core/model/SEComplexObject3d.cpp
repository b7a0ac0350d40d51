// SEComplexObject3d.cpp - a 3D shading obstacle: copying, faces of a polyline, placing, range along
// a direction and the one-sided shadow test.
#include "model/SEComplexObject3d.h"

#include "model/ObstacleReadSettings.h"

#include "cad/AcDbExtents.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcDbFace.h"
#include "draftkernel/Entity.h"
#include "draftkernel/EntityModel.h"
#include "draftkernel/TDbBalcony.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XTriangle.h"

#include <algorithm>
#include <limits>
#include <vector>

SEComplexObject3d::SEComplexObject3d(const SEComplexObject3d& other) : SEObject(other) { *this = other; }

SEComplexObject3d& SEComplexObject3d::operator=(const SEComplexObject3d& other) {
  if (this == &other)
    return *this;
  SEObject::operator=(other);
  m_faces.Reset();
  for (int i = 0; i < other.m_faces.Length(); ++i)
    m_faces.Append(new X3DFace(other.m_faces[i]));
  m_iBalcony = other.m_iBalcony;
  return *this;
}

// ---- made from the drawing, placed, queried ----

namespace {
// Triangulation of a polyline's polygon works to 1e-6 drawing units.
constexpr double kTrianglizeDist = 1e-6;

// One-sided ray test of the triangle (a, b, c) against the ray from p towards the sun `toSun`:
// the triangle must face the sun, the ray must pass within it (edges included) and the triangle
// must lie on the sun's side of p.
bool TriangleShadows(const XPoint& a, const XPoint& b, const XPoint& c, const XPoint& p, const XPoint& toSun) {
  const XPoint e1 = b - a, e2 = c - a;
  const XPoint n = e1.Cross(e2);
  const double d = toSun.Dot(n);
  if (!(d > _distSnap))
    return false;
  const XPoint e0 = p - a;
  const double u = toSun.Dot(e0.Cross(e2));
  const double v = toSun.Dot(e1.Cross(e0));
  if (u < 0.0 || v < 0.0 || u + v > d)
    return false;
  return -e0.Dot(n) >= 0.0;
}
} // namespace

void SEComplexObject3d::AddFacesOf(const AcDbEntity* entity, bool twoSided) {
  AcDbVoidPtrArray prims;
  InitModel(entity, prims);
  for (int i = 0; i < prims.length(); ++i) {
    const auto* f = AcDbFace::cast(static_cast<const AcDbEntity*>(prims[i]));
    if (f == nullptr)
      continue;
    AcGePoint3d q[4];
    for (int k = 0; k < 4; ++k)
      f->getVertexAt(k, q[k]);
    auto* face = new X3DFace(XPoint(q[0]), XPoint(q[1]), XPoint(q[2]), XPoint(q[3]));
    face->MakeBetter();
    if (face->IsTriangle())
      face->SetFlags(face->GetFlags() | X3DFace::kTriangle);
    m_faces.Append(face);
    if (twoSided) {
      auto* back = new X3DFace(*face);
      back->Reverse();
      m_faces.Append(back);
    }
  }
  ReleaseEntSet(prims);
}

int SEComplexObject3d::InitFrom(const AcDbEntity* entity) {
  m_faces.Reset();
  if (SEObject::InitFrom(entity) == 0)
    return 0;
  m_iBalcony = TDbBalcony::cast(entity) != nullptr ? 1 : 0;
  {
    // The entity's drawing (the working one for an entity outside any) gives its primitives in
    // the obstacle reading's settings; the mode word and the switch go back first, then the
    // circle deviation.
    AcDbDatabase* db = entity->database();
    CObstacleDeviationScope deviation(db);
    CObstacleModeScope mode(db);
    AddFacesOf(entity, false);
  }
  return m_faces.Length() > 0 ? 1 : 0;
}

int SEComplexObject3d::InitFrom(const AcDbObjectId& id) {
  m_faces.Reset();
  return SEObject::WithEntity(id, [this](const AcDbEntity* e) { return InitFrom(e); });
}

int SEComplexObject3d::InitFrom(const Entity& entity) {
  m_faces.Reset();
  return entity.IsValid() ? InitFrom(entity.GetId()) : 0;
}

int SEComplexObject3d::InitFrom(const std::vector<const AcDbEntity*>& entities, bool twoSided) {
  m_faces.Reset();
  for (const AcDbEntity* e : entities)
    if (e != nullptr)
      AddFacesOf(e, twoSided);
  return m_faces.Length() > 0 ? 1 : 0;
}

int SEComplexObject3d::InitFrom(const AcDbPolyline* pline) {
  m_faces.Reset();
  if (pline == nullptr)
    return 0;
  XPolygonEx polygon;
  for (unsigned i = 0; i < pline->numVerts(); ++i) {
    AcGePoint2d q;
    pline->getPointAt(i, q);
    polygon.AppendNode(XPoint(q.x, q.y, pline->elevation()));
  }
  std::vector<XTriangle> triangles;
  {
    XPushPrec prec(kTrianglizeDist, _angSnap);
    polygon.Trianglize(triangles);
  }
  const XPoint normal(pline->normal());
  for (XTriangle& t : triangles) {
    t.Ecs2Wcs(normal);
    auto* face = new X3DFace(t[0], t[1], t[2], t[0]);
    face->SetFlags(face->GetFlags() | X3DFace::kTriangle);
    m_faces.Append(face);
  }
  return m_faces.Length() > 0 ? 1 : 0;
}

void SEComplexObject3d::UnitConvert(double factor) { TransformBy(AcGeMatrix3d::scaling(factor)); }

void SEComplexObject3d::TransformBy(const AcGeMatrix3d& m) {
  for (int i = 0; i < m_faces.Length(); ++i)
    m_faces[i].TransformBy(m);
}

void SEComplexObject3d::GetExtend(AcDbExtents& ext) const {
  for (int i = 0; i < m_faces.Length(); ++i) {
    const X3DFace& f = m_faces[i];
    XPoint lo = f[0], hi = f[0];
    for (int k = 1; k < 4; ++k) {
      lo = XPoint(std::min(lo.x, f[k].x), std::min(lo.y, f[k].y), std::min(lo.z, f[k].z));
      hi = XPoint(std::max(hi.x, f[k].x), std::max(hi.y, f[k].y), std::max(hi.z, f[k].z));
    }
    ext.addPoint(AcGePoint3d(lo.x, lo.y, lo.z));
    ext.addPoint(AcGePoint3d(hi.x, hi.y, hi.z));
  }
}

bool SEComplexObject3d::GetMinMaxElevOn(const XPoint& dir, double& low, double& high) const {
  low = std::numeric_limits<double>::max();
  high = std::numeric_limits<double>::lowest();
  for (int i = 0; i < m_faces.Length(); ++i)
    for (int k = 0; k < 4; ++k) {
      const double d = m_faces[i][k].Dot(dir);
      low = std::min(low, d);
      high = std::max(high, d);
    }
  return m_faces.Length() > 0;
}

int SEComplexObject3d::IsPointShadowed(const XPoint& pt, const XPoint& light) const {
  const XPoint toSun = -light;
  for (int i = 0; i < m_faces.Length(); ++i) {
    const X3DFace& f = m_faces[i];
    if (TriangleShadows(f[0], f[1], f[2], pt, toSun))
      return 1;
    if ((f.GetFlags() & X3DFace::kTriangle) == 0 && TriangleShadows(f[0], f[2], f[3], pt, toSun))
      return 1;
  }
  return 0;
}
