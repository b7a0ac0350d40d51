// SEPoly3d.cpp - a planar polygon in its own plane, from a polyline, a circle or a 3D face.
#include "model/SEPoly3d.h"

#include "foundation/WcsToEcs.h"

#include "base/AdsOut.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbObject.h"
#include "cad/AcDbPolyline.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/X3DFace.h"

#include <numbers>

namespace {

XPoint AsXPoint(const AcGeVector3d& v) { return XPoint(v.x, v.y, v.z); }

} // namespace

bool SEPoly3d::InitFromPolyline(const AcDbPolyline& pline) {
  m_poly.Reset();
  PolyConvertInPlane(pline, m_poly);
  m_normal = pline.normal();
  m_poly.SetNormal(AsXPoint(m_normal));
  m_elevation = pline.elevation();
  m_poly.Compress();
  return IsValid();
}

bool SEPoly3d::InitFromEntity(const ads_name entity) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, entity) != Acad::eOk || id.isNull())
    return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e)
    return false;
  bool taken = false;
  if (const auto* pl = AcDbPolyline::cast(e)) {
    InitFromPolyline(*pl);
    taken = true;
  } else if (const auto* c = AcDbCircle::cast(e)) {
    m_poly.Reset();
    m_normal = c->normal();
    const XPoint n = AsXPoint(m_normal);
    const XPoint o = WcsToEcs(XPoint(c->center()), n, 0);
    const double r = c->radius();
    // Four quarter circles, counter-clockwise in the circle's plane from its point of least x.
    m_poly.AppendNode(XPoint(o.x - r, o.y, o.z), std::numbers::pi / 2);
    m_poly.AppendNode(XPoint(o.x, o.y - r, o.z), std::numbers::pi / 2);
    m_poly.AppendNode(XPoint(o.x + r, o.y, o.z), std::numbers::pi / 2);
    m_poly.AppendNode(XPoint(o.x, o.y + r, o.z), std::numbers::pi / 2);
    m_poly.SetClosed(true);
    m_poly.SetNormal(n);
    m_elevation = o.z;
    // Not compressed: the four arcs are already the fewest nodes that stay a polygon (merging
    // them into two half circles would leave fewer than three nodes, no valid outline).
    taken = true;
  } else if (const auto* f = AcDbFace::cast(e)) {
    AcGePoint3d p[4];
    for (int i = 0; i < 4; ++i)
      f->getVertexAt(i, p[i]);
    X3DFace face{XPoint(p[0]), XPoint(p[1]), XPoint(p[2]), XPoint(p[3])};
    face.MakeBetter();
    if (!face.IsPoint() && !face.IsLinear()) {
      const XPoint n = face.GetNormal();
      m_poly.Reset();
      m_normal = AcGeVector3d(n.x, n.y, n.z);
      const int count = face.IsTriangle(0) ? 3 : 4;
      for (int i = 0; i < count; ++i) {
        const XPoint q = WcsToEcs(face[i], n, 0);
        if (i == 0)
          m_elevation = q.z;
        m_poly.AppendNode(q, 0.0);
      }
      m_poly.SetClosed(true);
      m_poly.SetNormal(n);
      m_poly.Compress();
      taken = true;
    }
  }
  e->close();
  if (!taken)
    return false;
  if (m_poly.IsSelfIntersect()) {
    adsout << "\n 区域边界不能自相交";
    return false;
  }
  return IsValid();
}

bool SEPoly3d::IsValid() const { return m_poly.GetCount() >= 3; }

void SEPoly3d::Clear() {
  m_poly.Reset();
  m_elevation = 0.0;
  m_normal = AcGeVector3d(0.0, 0.0, 1.0);
}
