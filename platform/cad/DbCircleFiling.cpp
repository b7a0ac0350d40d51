// DbCircleFiling.cpp - filing the circle part that circles and arcs share.
#include "cad/DbCircleFiling.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbDxfReader.h"

void DbWriteCircleFields(AcDbDwgFiler* filer, const AcGePoint3d& center, double radius, double thickness,
                         const AcGeVector3d& normal) {
  filer->writePoint3d(center);
  filer->writeDouble(radius);
  filer->writeDouble(thickness);
  filer->writeVector3d(normal);
}

void DbReadCircleFields(AcDbDwgFiler* filer, AcGePoint3d& center, double& radius, double& thickness,
                        AcGeVector3d& normal) {
  filer->readPoint3d(&center);
  filer->readDouble(&radius);
  filer->readDouble(&thickness);
  filer->readVector3d(&normal);
}

Acad::ErrorStatus DbWriteCircleDxf(AcDbDxfFiler* filer, const AcGePoint3d& center, double radius, double thickness,
                                   const AcGeVector3d& normal) {
  filer->writeSubclassMarker("AcDbCircle");
  filer->writePoint3d(10, center);
  filer->writeDouble(40, radius);
  filer->writeDouble(39, thickness);
  return filer->writeVector3d(210, normal);
}

bool DbReadCircleDxf(DbDxfReader& reader, AcGePoint3d& center, double& radius, double& thickness,
                     AcGeVector3d& normal) {
  if (!reader.marker("AcDbCircle"))
    return false;
  reader.opt(10, center);
  reader.opt(40, radius);
  reader.opt(39, thickness);
  reader.opt(210, normal);
  return true;
}
