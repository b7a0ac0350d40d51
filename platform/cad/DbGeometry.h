// DbGeometry.h - the geometry types the drawing database uses, in one include: points, vectors,
// matrices and extents of the geometry layer.
#pragma once

#include "cad/AcDbExtents.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePoint2d.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGeVector3d.h"
