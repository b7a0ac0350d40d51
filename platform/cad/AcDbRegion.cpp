// AcDbRegion.cpp - regions as loops.
#include "cad/AcDbRegion.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbPolyline.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

#include <cmath>

VESK_DB_DEFINE_MEMBERS(AcDbRegion, AcDbEntity, "REGION")

AcDbRegion::AcDbRegion() = default;
AcDbRegion::~AcDbRegion() = default;

Acad::ErrorStatus AcDbRegion::appendLoop(const std::vector<AcGePoint3d>& points) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (points.size() < 3)
    return Acad::eDegenerateGeometry;
  m_loops.push_back(points);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::setNormal(const AcGeVector3d& n) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetNormal(m_normal, n);
}

Acad::ErrorStatus AcDbRegion::getArea(double& area) const {
  area = DbLoopsArea(m_loops, m_normal);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  DbXformLoops(xform, m_loops);
  m_normal = DbNormalized(DbXformVector(xform, m_normal));
  if (DbXformDeterminant(xform) < 0) // a mirror turns the loops; keep the normal on their front
    m_normal = AcGeVector3d(-m_normal.x, -m_normal.y, -m_normal.z);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getGeomExtents(AcDbExtents& extents) const {
  return DbLoopsExtents(m_loops, extents);
}

Acad::ErrorStatus AcDbRegion::explode(AcDbVoidPtrArray& entitySet) const {
  for (const auto& loop : m_loops) {
    auto* pl = new AcDbPolyline();
    pl->setNormal(m_normal);
    for (unsigned i = 0; i < loop.size(); ++i) {
      const AcGePoint3d e = DbWorldToEcs(m_normal, loop[i]);
      pl->addVertexAt(i, AcGePoint2d(e.x, e.y));
      pl->setElevation(e.z);
    }
    pl->setClosed(true);
    copyPropertiesTo(pl);
    entitySet.append(pl);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbEntity::dwgOutFields(filer);
  filer->writeVector3d(m_normal);
  DbWriteLoops(filer, m_loops);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegion::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readVector3d(&m_normal);
  return DbReadLoops(filer, m_loops);
}

Acad::ErrorStatus AcDbRegion::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbRegion");
  filer->writeVector3d(210, m_normal);
  DbWriteLoops(filer, m_loops);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegion::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbRegion"))
    return filer->filerStatus();
  r.opt(210, m_normal);
  DbReadLoops(filer, r, m_loops);
  return filer->filerStatus();
}
