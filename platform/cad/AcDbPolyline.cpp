// AcDbPolyline.cpp - lightweight polylines.
#include "cad/AcDbPolyline.h"

#include "cad/AcDbArc.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbLine.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

VESK_DB_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, "LWPOLYLINE")

AcDbPolyline::AcDbPolyline() = default;
AcDbPolyline::AcDbPolyline(unsigned reserve) { m_verts.reserve(reserve); }
AcDbPolyline::~AcDbPolyline() = default;

unsigned AcDbPolyline::numSegments() const {
  const unsigned n = numVerts();
  if (n < 2)
    return 0;
  return m_closed ? n : n - 1;
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned index, const AcGePoint2d& pt, double bulge, double startWidth,
                                            double endWidth) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (index > numVerts())
    return Acad::eInvalidIndex;
  m_verts.insert(m_verts.begin() + index, Vertex{pt, bulge, startWidth, endWidth});
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned index) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (index >= numVerts())
    return Acad::eInvalidIndex;
  m_verts.erase(m_verts.begin() + index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reset(bool reuse, unsigned n) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!reuse)
    m_verts.clear();
  else if (n < numVerts())
    m_verts.resize(n);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned index, AcGePoint2d& pt) const {
  if (index >= numVerts())
    return Acad::eInvalidIndex;
  pt = m_verts[index].pt;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned index, AcGePoint3d& pt) const {
  if (index >= numVerts())
    return Acad::eInvalidIndex;
  pt = DbEcsToWorldPoint(m_normal, AcGePoint3d(m_verts[index].pt.x, m_verts[index].pt.y, m_elevation));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned index, const AcGePoint2d& pt) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (index >= numVerts())
    return Acad::eInvalidIndex;
  m_verts[index].pt = pt;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned index, double& bulge) const {
  if (index >= numVerts())
    return Acad::eInvalidIndex;
  bulge = m_verts[index].bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned index, double bulge) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (index >= numVerts())
    return Acad::eInvalidIndex;
  m_verts[index].bulge = bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned index, double& startWidth, double& endWidth) const {
  if (index >= numVerts())
    return Acad::eInvalidIndex;
  startWidth = m_verts[index].startWidth;
  endWidth = m_verts[index].endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned index, double startWidth, double endWidth) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (index >= numVerts())
    return Acad::eInvalidIndex;
  m_verts[index].startWidth = startWidth;
  m_verts[index].endWidth = endWidth;
  return Acad::eOk;
}

bool AcDbPolyline::hasBulges() const {
  for (const auto& v : m_verts)
    if (v.bulge != 0.0)
      return true;
  return false;
}

Acad::ErrorStatus AcDbPolyline::setClosed(bool closed) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_closed = closed;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setElevation(double elevation) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_elevation = elevation;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& n) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetNormal(m_normal, n);
}

void AcDbPolyline::getEcs(AcGeMatrix3d& ecs) const { ecs = DbEcsToWorld(m_normal); }

Acad::ErrorStatus AcDbPolyline::getArea(double& area) const {
  // Shoelace over the chords plus, per bulged segment, the signed circular segment between chord
  // and arc: for included angle t = 4 atan(b) and chord c, r = c / (2 sin(t/2)) and the segment
  // area is r^2 (t - sin t) / 2 on the side the bulge bends to.
  const unsigned n = numVerts();
  double sum = 0.0;
  for (unsigned i = 0; i < n; ++i) {
    const Vertex& a = m_verts[i];
    const Vertex& b = m_verts[(i + 1) % n];
    sum += a.pt.x * b.pt.y - b.pt.x * a.pt.y;
    if (a.bulge != 0.0 && (m_closed || i + 1 < n)) {
      const double c = std::hypot(b.pt.x - a.pt.x, b.pt.y - a.pt.y);
      const double t = 4.0 * std::atan(a.bulge);
      const double s = std::sin(t / 2.0);
      if (c > 0.0 && s != 0.0) {
        const double r = c / (2.0 * s);
        sum += r * r * (t - std::sin(t)); // twice the segment area, signed with the bulge
      }
    }
  }
  area = std::fabs(sum) / 2.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // The plane systems of the old and the new normal, made once for all the vertices.
  const AcGeMatrix3d fromEcs = DbEcsToWorld(m_normal);
  std::vector<AcGePoint3d> world;
  world.reserve(numVerts());
  for (const Vertex& v : m_verts)
    world.push_back(DbXformPoint(xform, fromEcs * AcGePoint3d(v.pt.x, v.pt.y, m_elevation)));
  const double scale = DbXformScale(xform);
  const bool mirrored = DbXformDeterminant(xform) < 0;
  AcGeVector3d normal = DbXformVector(xform, m_normal);
  if (normal.length() == 0.0)
    return Acad::eDegenerateGeometry;
  normal = DbNormalized(normal);
  const AcGeMatrix3d toEcs = AcGeMatrix3d::worldToPlane(normal);
  // A mirror keeps the image plane but turns arcs the other way when seen along the new normal.
  double elevation = 0.0;
  for (unsigned i = 0; i < numVerts(); ++i) {
    const AcGePoint3d e = toEcs * world[i];
    m_verts[i].pt = AcGePoint2d(e.x, e.y);
    elevation = e.z;
    if (mirrored)
      m_verts[i].bulge = -m_verts[i].bulge;
    m_verts[i].startWidth *= scale;
    m_verts[i].endWidth *= scale;
  }
  if (numVerts() == 0)
    elevation = DbWorldToEcs(normal, DbXformPoint(xform, DbEcsToWorldPoint(m_normal, AcGePoint3d(0, 0, m_elevation)))).z;
  m_normal = normal;
  m_elevation = elevation;
  return Acad::eOk;
}

// Centre (ECS) and radius of a bulged segment.
static void BulgeArc(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, AcGePoint2d& center, double& radius) {
  const double t = 4.0 * std::atan(bulge);
  const double c = std::hypot(b.x - a.x, b.y - a.y);
  radius = c / (2.0 * std::sin(t / 2.0));
  // Distance from the chord midpoint to the centre, to the left of a->b for a positive bulge.
  const double h = radius * std::cos(t / 2.0);
  const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
  const double ux = -(b.y - a.y) / c, uy = (b.x - a.x) / c;
  center = AcGePoint2d(mx + ux * h, my + uy * h);
  radius = std::fabs(radius);
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& extents) const {
  if (numVerts() == 0)
    return Acad::eInvalidExtents;
  extents = AcDbExtents();
  for (unsigned i = 0; i < numVerts(); ++i) {
    AcGePoint3d p;
    getPointAt(i, p);
    extents.addPoint(p);
  }
  AcDbVoidPtrArray parts;
  if (hasBulges() && explode(parts) == Acad::eOk) {
    for (void* p : parts) {
      auto* e = static_cast<AcDbEntity*>(p);
      AcDbExtents ext;
      if (e->getGeomExtents(ext) == Acad::eOk)
        extents.addExt(ext);
      delete e;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::explode(AcDbVoidPtrArray& entitySet) const {
  const unsigned n = numVerts();
  for (unsigned i = 0; i < numSegments(); ++i) {
    const Vertex& a = m_verts[i];
    const Vertex& b = m_verts[(i + 1) % n];
    AcGePoint3d pa, pb;
    getPointAt(i, pa);
    getPointAt((i + 1) % n, pb);
    AcDbEntity* part;
    const double c = std::hypot(b.pt.x - a.pt.x, b.pt.y - a.pt.y);
    if (a.bulge == 0.0 || c == 0.0) {
      part = new AcDbLine(pa, pb);
      static_cast<AcDbLine*>(part)->setNormal(m_normal);
    } else {
      AcGePoint2d center;
      double radius;
      BulgeArc(a.pt, b.pt, a.bulge, center, radius);
      double sa = std::atan2(a.pt.y - center.y, a.pt.x - center.x);
      double ea = std::atan2(b.pt.y - center.y, b.pt.x - center.x);
      if (a.bulge < 0) // arcs run counter-clockwise: a clockwise segment is the arc from b to a
        std::swap(sa, ea);
      const AcGePoint3d wc = DbEcsToWorldPoint(m_normal, AcGePoint3d(center.x, center.y, m_elevation));
      part = new AcDbArc(wc, m_normal, radius, sa, ea);
    }
    copyPropertiesTo(part);
    entitySet.append(part);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbCurve::dwgOutFields(filer);
  filer->writeBool(m_closed);
  filer->writeDouble(m_elevation);
  filer->writeVector3d(m_normal);
  filer->writeUInt32(numVerts());
  for (const auto& v : m_verts) {
    filer->writePoint2d(v.pt);
    filer->writeDouble(v.bulge);
    filer->writeDouble(v.startWidth);
    filer->writeDouble(v.endWidth);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readBool(&m_closed);
  filer->readDouble(&m_elevation);
  filer->readVector3d(&m_normal);
  Adesk::UInt32 n = 0;
  filer->readUInt32(&n);
  std::vector<Vertex> verts;
  for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    Vertex v;
    filer->readPoint2d(&v.pt);
    filer->readDouble(&v.bulge);
    filer->readDouble(&v.startWidth);
    filer->readDouble(&v.endWidth);
    verts.push_back(v);
  }
  if (filer->filerStatus() == Acad::eOk)
    m_verts = std::move(verts);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbCurve::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbPolyline");
  filer->writeInt16(70, m_closed ? 1 : 0);
  filer->writeDouble(38, m_elevation);
  filer->writeVector3d(210, m_normal);
  for (const auto& v : m_verts) {
    filer->writePoint2d(10, v.pt);
    if (v.bulge != 0.0)
      filer->writeDouble(42, v.bulge);
    if (v.startWidth != 0.0 || v.endWidth != 0.0) {
      filer->writeDouble(40, v.startWidth);
      filer->writeDouble(41, v.endWidth);
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbPolyline"))
    return filer->filerStatus();
  Adesk::Int16 flags = 0;
  r.opt(70, flags);
  r.opt(38, m_elevation);
  r.opt(210, m_normal);
  std::vector<Vertex> verts;
  Vertex v;
  while (r.opt(10, v.pt)) {
    v.bulge = v.startWidth = v.endWidth = 0.0;
    r.opt(42, v.bulge);
    r.opt(40, v.startWidth);
    r.opt(41, v.endWidth);
    verts.push_back(v);
  }
  if (r.status() != Acad::eOk)
    return r.status();
  m_closed = (flags & 1) != 0;
  m_verts = std::move(verts);
  return Acad::eOk;
}

namespace {
// Length of a segment of chord c and bulge b: the chord, or the arc of included angle 4 atan(b),
// whose radius is c / (2 sin(angle / 2)).
double SegmentLength(const AcGePoint2d& a, const AcGePoint2d& b, double bulge) {
  const double chord = a.distanceTo(b);
  if (bulge == 0.0 || chord == 0.0)
    return chord;
  const double angle = 4.0 * std::atan(std::fabs(bulge));
  return chord * angle / (2.0 * std::sin(angle / 2.0));
}
} // namespace

// The parameter is the segment index plus the fraction of that segment.
Acad::ErrorStatus AcDbPolyline::getStartParam(double& param) const {
  if (numVerts() == 0)
    return Acad::eDegenerateGeometry;
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndParam(double& param) const {
  if (numVerts() == 0)
    return Acad::eDegenerateGeometry;
  param = numSegments();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getStartPoint(AcGePoint3d& point) const { return getPointAt(0, point); }

Acad::ErrorStatus AcDbPolyline::getEndPoint(AcGePoint3d& point) const {
  if (numVerts() == 0)
    return Acad::eDegenerateGeometry;
  return getPointAt(m_closed ? 0 : numVerts() - 1, point);
}

Acad::ErrorStatus AcDbPolyline::getDistAtParam(double param, double& dist) const {
  const unsigned segments = numSegments();
  if (numVerts() == 0 || !(param >= 0.0 && param <= segments))
    return Acad::eInvalidInput;
  const unsigned n = numVerts();
  double sum = 0.0;
  for (unsigned i = 0; i < segments && i < param; ++i) {
    const Vertex& a = m_verts[i];
    const Vertex& b = m_verts[(i + 1) % n];
    sum += SegmentLength(a.pt, b.pt, a.bulge) * std::min(1.0, param - i);
  }
  dist = sum;
  return Acad::eOk;
}
