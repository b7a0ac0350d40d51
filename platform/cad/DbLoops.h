// DbLoops.h - lists of closed point loops (world points) as regions, solids and hatches keep them,
// with their filing and the arithmetic they share.
//
// DXF form: per loop 91 the number of points, then that many 10 items.
#pragma once

#include "cad/AcadErrorStatus.h"
#include "cad/DbGeometry.h"

#include <vector>

class AcDbDwgFiler;
class AcDbExtents;
class AcDbDxfFiler;
class DbDxfReader;

using DbLoop = std::vector<AcGePoint3d>;

void DbWriteLoops(AcDbDwgFiler* filer, const std::vector<DbLoop>& loops);
Acad::ErrorStatus DbReadLoops(AcDbDwgFiler* filer, std::vector<DbLoop>& loops);
void DbWriteLoops(AcDbDxfFiler* filer, const std::vector<DbLoop>& loops);
// Reads loops while the next item is 91; a loop with fewer points than announced is an error.
bool DbReadLoops(AcDbDxfFiler* filer, DbDxfReader& r, std::vector<DbLoop>& loops);
// The signed area of a planar loop seen along the normal (positive counter-clockwise).
double DbLoopArea(const DbLoop& loop, const AcGeVector3d& normal);
// The area (drawing units squared) of loops seen along the normal: the magnitude of the sum of
// their signed areas, so that holes wound against the outline subtract.
double DbLoopsArea(const std::vector<DbLoop>& loops, const AcGeVector3d& normal);
// Transforms every point of the loops by m.
void DbXformLoops(const AcGeMatrix3d& m, std::vector<DbLoop>& loops);
// The box of all the loops' points; eInvalidExtents (extents untouched) when there are no loops.
Acad::ErrorStatus DbLoopsExtents(const std::vector<DbLoop>& loops, AcDbExtents& extents);
// Newell's normal of a loop (zero for a degenerate loop).
AcGeVector3d DbLoopNormal(const DbLoop& loop);
