// OpeningShadeAh.h - the overhang that a balcony slab makes above a window, for the window's
// closed-balcony shading record.
#pragma once

#include "draftkernel/XPoint.h"

class AcDbObjectId;
class CPrExtShadeData;
class XPoly2D;

// The slab part of a balcony outline in front of a window, as an overhang (drawing units).
struct SOpeningShadeAh {
  double dMeanDepth = 0.0; // area of the part / length of the edge it stands on; 0 for no length
  double dAh = 0.0;        // the overhang: the mean depth, or the part's depth when shallower
  double dWidth = 0.0;     // area of the part / overhang; 0 for no overhang
  XPoint midPoint;         // middle of the edge the part stands on
  double dDirection = 0.0; // the outward direction given, radians
};

// Measures the part of `balcony` (plan outline) in front of the window at `insert` whose wall faces
// outward in direction `theta` (radians): the outline's edge nearest the window (a later edge
// within _distSnap of the best replaces it), stretched onto the one other edge its line meets
// beyond an end, cuts the outline; the part holding the point 5 units outward from the window's
// foot on that edge (else the first part) is measured. False, all 0, for an outline without edges
// or a cut that leaves no part.
bool MeasureOpeningShadeAh(const XPoly2D& balcony, const XPoint& insert, double theta, SOpeningShadeAh& out);

// The closed-balcony shading record of the window `window` (a drawing opening in a wall) under the
// balcony `balcony` (outline in drawing coordinates): the record becomes the closed-balcony
// approximation with the measured overhang, 0 when the window, its wall or the measure cannot be
// had. With `show` the overhang's rectangle is drawn on the screen and the overhang printed.
void GetOpeningShadeAh(const XPoly2D& balcony, const AcDbObjectId& window, CPrExtShadeData& record, bool show);
