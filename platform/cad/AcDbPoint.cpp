// AcDbPoint.cpp - point entities.
#include "cad/AcDbPoint.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbExtents.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

VESK_DB_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, "POINT")

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : m_pos(position) {}
AcDbPoint::~AcDbPoint() = default;

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& p) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_pos = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setThickness(double t) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& n) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetNormal(m_normal, n);
}

Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_pos = DbXformPoint(xform, m_pos);
  m_normal = DbNormalized(DbXformVector(xform, m_normal));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getGeomExtents(AcDbExtents& extents) const {
  extents = AcDbExtents();
  extents.addPoint(m_pos);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbEntity::dwgOutFields(filer);
  filer->writePoint3d(m_pos);
  filer->writeDouble(m_thickness);
  filer->writeVector3d(m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readPoint3d(&m_pos);
  filer->readDouble(&m_thickness);
  filer->readVector3d(&m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbPoint");
  filer->writePoint3d(10, m_pos);
  filer->writeDouble(39, m_thickness);
  return filer->writeVector3d(210, m_normal);
}

Acad::ErrorStatus AcDbPoint::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbPoint"))
    return filer->filerStatus();
  r.opt(10, m_pos);
  r.opt(39, m_thickness);
  r.opt(210, m_normal);
  return r.status();
}
