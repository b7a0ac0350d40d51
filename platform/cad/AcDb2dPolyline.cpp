// AcDb2dPolyline.cpp - old-style 2D polylines, computed through the lightweight form.
#include "cad/AcDb2dPolyline.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbPolyline.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

VESK_DB_DEFINE_MEMBERS(AcDb2dPolyline, AcDbCurve, "POLYLINE")

AcDb2dPolyline::AcDb2dPolyline() = default;
AcDb2dPolyline::~AcDb2dPolyline() = default;

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (vertex == nullptr)
    return Acad::eNullObjectPointer;
  if (vertex->isDatabaseResident())
    return Acad::eAlreadyInDb;
  m_verts.emplace_back(vertex);
  return Acad::eOk;
}

const AcDb2dVertex* AcDb2dPolyline::vertexAt(int index) const {
  return index >= 0 && index < numVerts() ? m_verts[index].get() : nullptr;
}

AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const {
  std::vector<AcDbEntity*> items;
  for (const auto& v : m_verts)
    items.push_back(v.get());
  return new AcDbObjectIterator(std::move(items));
}

Acad::ErrorStatus AcDb2dPolyline::makeClosed() {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_closed = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeOpen() {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_closed = false;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setElevation(double elevation) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_elevation = elevation;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& n) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetNormal(m_normal, n);
}

std::unique_ptr<AcDbPolyline> AcDb2dPolyline::asLightweight() const {
  auto pl = std::make_unique<AcDbPolyline>();
  for (int i = 0; i < numVerts(); ++i)
    pl->addVertexAt(i, AcGePoint2d(m_verts[i]->position().x, m_verts[i]->position().y), m_verts[i]->bulge());
  pl->setClosed(m_closed);
  pl->setElevation(m_elevation);
  pl->setNormal(m_normal);
  copyPropertiesTo(pl.get());
  return pl;
}

Acad::ErrorStatus AcDb2dPolyline::getArea(double& area) const { return asLightweight()->getArea(area); }

Acad::ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  auto pl = asLightweight();
  const Acad::ErrorStatus es = pl->transformBy(xform);
  if (es != Acad::eOk)
    return es;
  for (int i = 0; i < numVerts(); ++i) {
    AcGePoint2d p;
    double bulge = 0;
    pl->getPointAt(i, p);
    pl->getBulgeAt(i, bulge);
    m_verts[i]->setPosition(AcGePoint3d(p.x, p.y, pl->elevation()));
    m_verts[i]->setBulge(bulge);
  }
  m_elevation = pl->elevation();
  m_normal = pl->normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::getGeomExtents(AcDbExtents& extents) const {
  return asLightweight()->getGeomExtents(extents);
}

Acad::ErrorStatus AcDb2dPolyline::explode(AcDbVoidPtrArray& entitySet) const {
  return asLightweight()->explode(entitySet);
}

Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbCurve::dwgOutFields(filer);
  filer->writeBool(m_closed);
  filer->writeDouble(m_elevation);
  filer->writeVector3d(m_normal);
  filer->writeUInt32(static_cast<Adesk::UInt32>(m_verts.size()));
  for (const auto& v : m_verts) {
    filer->writePoint3d(v->position());
    filer->writeDouble(v->bulge());
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readBool(&m_closed);
  filer->readDouble(&m_elevation);
  filer->readVector3d(&m_normal);
  Adesk::UInt32 n = 0;
  filer->readUInt32(&n);
  std::vector<std::unique_ptr<AcDb2dVertex>> verts;
  for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    AcGePoint3d p;
    double bulge = 0;
    filer->readPoint3d(&p);
    filer->readDouble(&bulge);
    verts.emplace_back(new AcDb2dVertex(p, bulge));
  }
  if (filer->filerStatus() == Acad::eOk)
    m_verts = std::move(verts);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbCurve::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDb2dPolyline");
  filer->writeInt16(70, m_closed ? 1 : 0);
  filer->writeDouble(38, m_elevation);
  filer->writeVector3d(210, m_normal);
  for (const auto& v : m_verts) {
    filer->writePoint2d(10, AcGePoint2d(v->position().x, v->position().y));
    if (v->bulge() != 0.0)
      filer->writeDouble(42, v->bulge());
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDb2dPolyline"))
    return filer->filerStatus();
  Adesk::Int16 flags = 0;
  r.opt(70, flags);
  r.opt(38, m_elevation);
  r.opt(210, m_normal);
  std::vector<std::unique_ptr<AcDb2dVertex>> verts;
  AcGePoint2d p;
  while (r.opt(10, p)) {
    double bulge = 0.0;
    r.opt(42, bulge);
    verts.emplace_back(new AcDb2dVertex(AcGePoint3d(p.x, p.y, m_elevation), bulge));
  }
  if (r.status() != Acad::eOk)
    return r.status();
  m_closed = (flags & 1) != 0;
  m_verts = std::move(verts);
  return Acad::eOk;
}

// As the lightweight polyline of the same vertices (parameters by segment).
Acad::ErrorStatus AcDb2dPolyline::getStartParam(double& param) const { return asLightweight()->getStartParam(param); }
Acad::ErrorStatus AcDb2dPolyline::getEndParam(double& param) const { return asLightweight()->getEndParam(param); }
Acad::ErrorStatus AcDb2dPolyline::getStartPoint(AcGePoint3d& point) const {
  return asLightweight()->getStartPoint(point);
}
Acad::ErrorStatus AcDb2dPolyline::getEndPoint(AcGePoint3d& point) const { return asLightweight()->getEndPoint(point); }
Acad::ErrorStatus AcDb2dPolyline::getDistAtParam(double param, double& dist) const {
  return asLightweight()->getDistAtParam(param, dist);
}
