// AcDbLine.cpp - line segments.
#include "cad/AcDbLine.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

VESK_DB_DEFINE_MEMBERS(AcDbLine, AcDbCurve, "LINE")

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
AcDbLine::~AcDbLine() = default;

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_start = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_end = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setThickness(double t) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& n) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetNormal(m_normal, n);
}

Acad::ErrorStatus AcDbLine::getArea(double& area) const {
  area = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_start = DbXformPoint(xform, m_start);
  m_end = DbXformPoint(xform, m_end);
  m_normal = DbNormalized(DbXformVector(xform, m_normal));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& extents) const {
  extents = AcDbExtents();
  extents.addPoint(m_start);
  extents.addPoint(m_end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbCurve::dwgOutFields(filer);
  filer->writePoint3d(m_start);
  filer->writePoint3d(m_end);
  filer->writeDouble(m_thickness);
  filer->writeVector3d(m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readPoint3d(&m_start);
  filer->readPoint3d(&m_end);
  filer->readDouble(&m_thickness);
  filer->readVector3d(&m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbCurve::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbLine");
  filer->writePoint3d(10, m_start);
  filer->writePoint3d(11, m_end);
  filer->writeDouble(39, m_thickness);
  return filer->writeVector3d(210, m_normal);
}

Acad::ErrorStatus AcDbLine::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbLine"))
    return filer->filerStatus();
  r.opt(10, m_start);
  r.opt(11, m_end);
  r.opt(39, m_thickness);
  r.opt(210, m_normal);
  return r.status();
}

// The parameter is the distance from the start point.
Acad::ErrorStatus AcDbLine::getStartParam(double& param) const {
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const {
  param = m_start.distanceTo(m_end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& point) const {
  point = m_start;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& point) const {
  point = m_end;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const {
  if (!(param >= 0.0 && param <= m_start.distanceTo(m_end)))
    return Acad::eInvalidInput;
  dist = param;
  return Acad::eOk;
}
