// SEExtShadingTables.h - the published coefficients of the external-shading formulas, one table each.
//
// Every table holds the coefficients a (quadratic) and b (linear) of the fitted polynomial
// SD = a * PF^2 + b * PF + 1 of the standard it comes from, PF being the projection ratio A / B of
// the shading board. The tables are data, looked up by SEExtShading's formulas:
//   kGB50189      GB 50189-2005 Appendix A, Table A.0.1: horizontal and vertical boards by climate
//                 region (1 severe cold and cold, 2 hot summer and cold winter, 3 hot summer and warm
//                 winter) and by eight orientation sectors.
//   kJGJ75        JGJ 75-2003 Appendix A: horizontal and vertical boards, summer and winter, at the
//                 four facades (east, north, west, south, and east again to close the circle).
//   kDGJ32Slab    the Jiangsu public-building standard (DGJ32, 2010 edition): horizontal and vertical
//   kDGJ32Louvre  boards, and louvres with horizontal or vertical blades, by orientation class.
//   kBaffleSunPositions  the four typical sun positions of the baffle method (the parallel-light
//                 projection of GB 50189-2005 Appendix A), summer and winter, per facade.
#pragma once

namespace ExtShadeTables {

// Index of the coefficient inside a pair.
enum Coef { kA = 0, kB = 1 };
// Index of the board.
enum Board { kHorizontal = 0, kVertical = 1 };

// [board][region 1..3 as 0..2][a, b][sector 0..7: NE, N, NW, W, SW, S, SE, E]
extern const double kGB50189[2][3][2][8];
// [season: 0 summer, 1 winter][board][a, b][facade: E, N, W, S, E]
extern const double kJGJ75[2][2][2][5];
// [board][a, b][orientation class: E, S, W, N]
extern const double kDGJ32Slab[2][2][4];
// [blades: 0 vertical (horizontal = 0), 1 horizontal (horizontal = 1)][a, b][E, S, W, N]
extern const double kDGJ32Louvre[2][2][4];

// A sun position of the baffle method, degrees: the altitude, and the azimuth from south turning
// towards east (0 south, 90 east, 180 north, 270 west).
struct SSunPos {
  double altitude;
  double azimuth;
};
// [list][position]: lists 0 to 3 summer south, east, north, west; 4 to 7 winter in the same order.
extern const SSunPos kBaffleSunPositions[8][4];

} // namespace ExtShadeTables
