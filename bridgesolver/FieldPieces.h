// FieldPieces.h - what the smooth and the iso-band field pictures draw, computed as data from the
// gridded field: coloured quads for the smooth picture and flat-coloured pieces for the iso-band
// picture. Cell (i, j) has the corners (x[i-1], y[j-1]), (x[i-1], y[j]), (x[i], y[j]),
// (x[i], y[j-1]) in this order; a corner value of -100 is no value.
#pragma once

#include "IsoBandFill.h"
#include "SurfaceGrid.h"

#include "draftkernel/XPoint.h"

#include <array>
#include <vector>

struct ColouredVertex {
  XPoint point; // z 0
  unsigned long colour = 0;
};

// The smooth picture with the scale tmin..tmax: one quad per cell whose four corners have values,
// each corner coloured by GetColorV2 of its value; a cell with a corner without value is left out.
std::vector<std::array<ColouredVertex, 4>> SmoothFieldQuads(const SurfaceGrid& grid, double tmax, double tmin);

// The iso-band picture with the scale tmin..tmax in n bands: the pieces of every cell whose four
// corners have values (FillIsoCell with the band colours; points carry their temperatures in z).
std::vector<IsoPiece> IsoBandFieldPieces(const SurfaceGrid& grid, int n, double tmax, double tmin);
