// FieldValueAt.h - the temperature of a gridded field at a point, for the view's read-out.
#pragma once

#include "SurfaceGrid.h"

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

// The no-value mark of a grid node and of a read-out (°C).
inline constexpr double kNoFieldValue = -100.0;

// True when `v` is the no-value mark (within the snap distance).
bool IsNoFieldValue(double v);

// The field at `pt` (grid coordinates): kNoFieldValue when the point lies outside `outline` (its
// edges count as inside) or in no grid cell, or when all four corners of the first cell holding it
// have no value; otherwise the bilinear interpolation of the cell's corners, a corner without a
// value counting as -100.
double FieldValueAt(const XPoint& pt, const XPoly2D& outline, const SurfaceGrid& grid);
