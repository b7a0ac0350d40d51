// AcDbHatch.cpp - hatches as boundary loops.
#include "cad/AcDbHatch.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

#include <cmath>

VESK_DB_DEFINE_MEMBERS(AcDbHatch, AcDbEntity, "HATCH")

AcDbHatch::AcDbHatch() = default;
AcDbHatch::~AcDbHatch() = default;

Acad::ErrorStatus AcDbHatch::setPattern(const char* name) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (name == nullptr || *name == '\0')
    return Acad::eInvalidInput;
  m_pattern = name;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbHatch::setPatternScale(double scale) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!(scale > 0.0))
    return Acad::eInvalidInput;
  m_scale = scale;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbHatch::setPatternAngle(double angle) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_angle = angle;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& n) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetNormal(m_normal, n);
}
Acad::ErrorStatus AcDbHatch::appendLoop(const std::vector<AcGePoint3d>& points) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (points.size() < 3)
    return Acad::eDegenerateGeometry;
  m_loops.push_back(points);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getArea(double& area) const {
  area = DbLoopsArea(m_loops, m_normal);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  DbXformLoops(xform, m_loops);
  m_scale *= DbXformScale(xform);
  m_normal = DbNormalized(DbXformVector(xform, m_normal));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getGeomExtents(AcDbExtents& extents) const {
  return DbLoopsExtents(m_loops, extents);
}

Acad::ErrorStatus AcDbHatch::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbEntity::dwgOutFields(filer);
  filer->writeString(m_pattern);
  filer->writeDouble(m_scale);
  filer->writeDouble(m_angle);
  filer->writeVector3d(m_normal);
  DbWriteLoops(filer, m_loops);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbHatch::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readString(m_pattern);
  filer->readDouble(&m_scale);
  filer->readDouble(&m_angle);
  filer->readVector3d(&m_normal);
  return DbReadLoops(filer, m_loops);
}

Acad::ErrorStatus AcDbHatch::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbHatch");
  filer->writeString(2, m_pattern);
  filer->writeInt16(70, isSolidFill() ? 1 : 0);
  filer->writeDouble(41, m_scale);
  filer->writeDouble(52, m_angle);
  filer->writeVector3d(210, m_normal);
  DbWriteLoops(filer, m_loops);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbHatch::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbHatch"))
    return filer->filerStatus();
  Adesk::Int16 solid = 0;
  r.opt(2, m_pattern);
  r.opt(70, solid); // follows from the pattern name; read for files that give it
  r.opt(41, m_scale);
  r.opt(52, m_angle);
  r.opt(210, m_normal);
  DbReadLoops(filer, r, m_loops);
  return filer->filerStatus();
}
