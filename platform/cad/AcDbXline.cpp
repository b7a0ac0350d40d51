// AcDbXline.cpp - construction lines.
#include "cad/AcDbXline.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

VESK_DB_DEFINE_MEMBERS(AcDbXline, AcDbCurve, "XLINE")

AcDbXline::AcDbXline() = default;
AcDbXline::~AcDbXline() = default;

Acad::ErrorStatus AcDbXline::setBasePoint(const AcGePoint3d& p) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_base = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::setUnitDir(const AcGeVector3d& v) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (v.length() == 0.0)
    return Acad::eInvalidInput;
  m_dir = DbNormalized(v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_base = DbXformPoint(xform, m_base);
  m_dir = DbNormalized(DbXformVector(xform, m_dir));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbCurve::dwgOutFields(filer);
  filer->writePoint3d(m_base);
  filer->writeVector3d(m_dir);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbXline::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readPoint3d(&m_base);
  filer->readVector3d(&m_dir);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbXline::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbCurve::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbXline");
  filer->writePoint3d(10, m_base);
  return filer->writeVector3d(11, m_dir);
}

Acad::ErrorStatus AcDbXline::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbXline"))
    return filer->filerStatus();
  r.opt(10, m_base);
  AcGeVector3d dir = m_dir;
  r.opt(11, dir);
  if (r.status() == Acad::eOk && dir.length() == 0.0)
    return filer->setError(Acad::eInvalidInput, "the direction is a zero vector");
  m_dir = dir; // kept as read, so that a saved drawing reads back bit for bit
  return r.status();
}
