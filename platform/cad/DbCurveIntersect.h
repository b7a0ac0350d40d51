// DbCurveIntersect.h - intersections of curve entities in the world XY plane.
//
// Lines, construction lines, arcs, circles and polylines (lightweight and old-style, by their
// segments) are reduced to straight pieces and circular pieces; their meeting points are found in
// the XY plane, with z taken from the first operand at each point. Extending an operand makes its
// straight pieces infinite and its arcs full circles.
#pragma once

#include "cad/AcArray.h"
#include "cad/AcadErrorStatus.h"
#include "cad/DbGeometry.h"

class AcDbEntity;

namespace AcDb {
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };
}
using AcGePoint3dArray = AcArray<AcGePoint3d>;

// Appends the meeting points to points; eNotApplicable when either entity is not such a curve.
Acad::ErrorStatus DbIntersectCurves(const AcDbEntity* a, const AcDbEntity* b, AcDb::Intersect type,
                                    AcGePoint3dArray& points);
