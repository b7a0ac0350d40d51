// FieldPieces.cpp - smooth quads and iso-band pieces of a gridded field.
#include "FieldPieces.h"

#include "ColourScale.h"
#include "FieldValueAt.h"

#include "draftkernel/XPushPrec.h"

#include <cmath>

namespace {

// The four corners of cell (i, j) with their values in z.
std::array<XPoint, 4> Corners(const SurfaceGrid& g, int i, int j) {
  // The corners go round the cell, so neighbours in the array share an edge and entries 0 and 2
  // are diagonal. SplitCell and FillIsoCell rely on this order.
  return {XPoint(g.x(i - 1), g.y(j - 1), g.z(i - 1, j - 1)), XPoint(g.x(i - 1), g.y(j), g.z(i - 1, j)),
          XPoint(g.x(i), g.y(j), g.z(i, j)), XPoint(g.x(i), g.y(j - 1), g.z(i, j - 1))};
}

// One corner without a value drops the cell; otherwise the mark -100 would be coloured as a
// temperature.
bool AllValued(const std::array<XPoint, 4>& c) {
  for (const XPoint& p : c)
    if (IsNoFieldValue(p.z))
      return false;
  return true;
}

} // namespace

std::vector<std::array<ColouredVertex, 4>> SmoothFieldQuads(const SurfaceGrid& grid, double tmax, double tmin) {
  // GetColorV2 is given no limits, so this object is set up before the first colour is asked for
  // and lives until the function returns.
  ScaleLimits scale(tmax, tmin);
  std::vector<std::array<ColouredVertex, 4>> quads;
  for (int i = 1; i < grid.xsize(); ++i)
    for (int j = 1; j < grid.ysize(); ++j) {
      const std::array<XPoint, 4> c = Corners(grid, i, j);
      if (!AllValued(c))
        continue;
      std::array<ColouredVertex, 4> quad;
      for (std::size_t k = 0; k < 4; ++k) {
        quad[k].point = XPoint(c[k].x, c[k].y, 0.0);
        GetColorV2(c[k].z, quad[k].colour);
      }
      quads.push_back(quad);
    }
  return quads;
}

std::vector<IsoPiece> IsoBandFieldPieces(const SurfaceGrid& grid, int n, double tmax, double tmin) {
  ScaleLimits scale(tmax, tmin);
  std::vector<IsoPiece> pieces;
  // Leaves before the band limits are computed, which divides by n.
  if (n < 1)
    return pieces;
  for (int i = 1; i < grid.xsize(); ++i)
    for (int j = 1; j < grid.ysize(); ++j) {
      const std::array<XPoint, 4> c = Corners(grid, i, j);
      if (!AllValued(c))
        continue;
      std::vector<unsigned long> list;
      GetColorArray(list, n);
      std::array<unsigned long, 4> colours{};
      // The corners use the same colour list that FillIsoCell gets for the midpoints of divided
      // cells, so both are coloured alike.
      for (std::size_t k = 0; k < 4; ++k)
        GetColor1(list, c[k].z, colours[k]);
      FillIsoCell(c, n, colours, list, pieces);
    }
  return pieces;
}
