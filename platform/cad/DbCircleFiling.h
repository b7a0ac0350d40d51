// DbCircleFiling.h - filing the circle part that circles and arcs share.
//
// The part is the centre, radius (drawing units), thickness (drawing units) and normal; in DXF it is
// the subclass marker "AcDbCircle" with 10 centre, 40 radius, 39 thickness and 210 normal.
#pragma once

#include "cad/AcadErrorStatus.h"
#include "cad/DbGeometry.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class DbDxfReader;

void DbWriteCircleFields(AcDbDwgFiler* filer, const AcGePoint3d& center, double radius, double thickness,
                         const AcGeVector3d& normal);
void DbReadCircleFields(AcDbDwgFiler* filer, AcGePoint3d& center, double& radius, double& thickness,
                        AcGeVector3d& normal);
// Returns the status of the last write (the normal).
Acad::ErrorStatus DbWriteCircleDxf(AcDbDxfFiler* filer, const AcGePoint3d& center, double radius, double thickness,
                                   const AcGeVector3d& normal);
// False when the "AcDbCircle" marker is missing (nothing is read then). The radius is read as it
// stands: checking it is the caller's, after the rest of its fields.
bool DbReadCircleDxf(DbDxfReader& reader, AcGePoint3d& center, double& radius, double& thickness,
                     AcGeVector3d& normal);
