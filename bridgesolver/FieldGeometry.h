// FieldGeometry.h - functions the temperature-field output shares with the calculation tools: the
// field's value at a point, the outer boundaries of a set of curves, the sections of material
// rectangles inside a window and the minimum-temperature mark.
//
// Coordinates are drawing units (mm) in the world XY plane; values are °C.
#pragma once

#include "CPolyData.h"

#include "cad/AcDbObjectId.h"
#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"
#include "ui/UiDefs.h"

#include <memory>
#include <vector>

class CDC;

using CPolyDataList = std::vector<std::unique_ptr<CPolyData>>;

// The value of the field at `pt`: the first region whose outline holds the point (an edge counts
// as inside) is gridded onto that one point from its samples; where the gridding gives no value,
// the nearest sample's value is taken. 1 with `value` set; 0 (value 0.0) when no region holds it.
int CaclPointZ(const CPolyDataList& regions, const XPoint& pt, double& value);

// The outer boundary of the curves (elevation 0): RTNORM (5100) with `outline` the first region
// found, RTERROR (-5001) when the search finds nothing. With `flag` set only curves of type 0 lose
// their duplicates, the others are kept as they are; else all are de-duplicated.
int GetExternalBoundary(const std::vector<XCurveSegment>& curves, XPoly2D& outline, int flag);
// Every outside boundary of the curves, compressed, appended to `outlines`. RTNORM, or RTERROR when
// the search finds nothing.
int GetExternalBoundary(const std::vector<XCurveSegment>& curves, std::vector<XPoly2D>& outlines, int flag);

// The sections of the selected material rectangles (TDbRect) inside the window of two corners:
// each outer boundary of the rectangles cut by the window becomes a region without samples,
// appended to `regions`. True when the list is not empty afterwards.
bool CollectFieldRegions(const std::vector<AcDbObjectId>& rects, const XPoint& lowerLeft, const XPoint& upperRight,
                         CPolyDataList& regions);

// Marks the minimum temperature at `pt`: a black square from (x - 2, y - 2) to (x + 2, y + 2) and
// four lines in the current pen from the point towards the corners at `size` pixels.
void MarkPointOfMinT(CPoint pt, CDC* dc, int size);
