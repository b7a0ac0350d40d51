// SampleFigures.h - the envelope figures of the two shipped samples, worked out from the dimensions
// the builder draws them with (samples/buildings/SampleBuildings.cpp, BuildingBuilder.cpp), under
// the conventions of docs/envelope-conventions.md: lengths on the wall axes, wall and roof surfaces
// with their windows and doors, the dormer and the faces closing the space under a sloped roof as
// roof, a dormer's window as a roof window; the shape coefficient's figures of the building as drawn,
// every other figure of the calculation model, whose bay window is converted as the sample's
// standard treats it (JGJ 26-2018 4.2.5: its glazed front and sides glass of the facades they face,
// its top plate roof, its bottom plate overhanging floor, and in the window-to-wall ratios only its
// opening, the front as large as the opening, counts).
//
// The model's figures (SampleQuantitiesTest.cpp), what "TJZMJ", "TWinRatio", "TEncArea" and "GCL"
// print through cadhost (tests/core/app/SampleFiguresRunTest.cpp) and every reader of the checks,
// tools, report and forms (tests/report/compliance/SampleFiguresAgreeRunTest.cpp) are held against
// these, within kSampleFigureTol. Areas m², volumes m³.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

// Relative tolerance of every figure (an absolute 1e-6 for figures that are 0).
constexpr double kSampleFigureTol = 0.005;

inline bool SampleFigureNear(double got, double want) {
  return std::fabs(got - want) <= kSampleFigureTol * std::fabs(want) + 1e-6;
}

struct SSampleFigures {
  // "TJZMJ"
  double buildingArea = 0.0, sideArea = 0.0, extFloorArea = 0.0, roofArea = 0.0, volume = 0.0;
  double addVolume = 0.0, addSurfArea = 0.0;
  double ShapeCoef() const { return (addSurfArea + roofArea + extFloorArea + sideArea) / (addVolume + volume); }
  // "TWinRatio": envelope (facade, windows and doors included) and window area per row, in print
  // order: south, north, east, west, all four facades, roof.
  struct SRatioRow {
    double envelope = 0.0, window = 0.0;
  };
  SRatioRow rows[6];
  // "TEncArea": the area of each enclosure type 1 to 26 (index 0 is type 1), windows and doors
  // taken off the walls they sit in.
  double enclosure[26] = {};
  // The report's window table: its rows (one per window label and size) of the facades south,
  // north, east and west.
  int windowTableRows[4] = {};
  // The elements of the area-weighted means by construction group of the working set's library:
  // the roof (skylights off), the exterior walls of all facades and the overhanging floors.
  std::map<std::string, double> roofParts, wallParts, overhangParts;
  // The perimeter ground pieces, one per room on the exterior walls, in the model's order.
  std::vector<double> perimeterPieces;
  // The skylights' area.
  double skylight = 0.0;
  // One glazed side of the bay window (m²; one faces south, one north): glass of the calculation
  // model, counted in no facade of the window-to-wall ratios (rows) under JGJ 26-2018's treatment.
  double baySideWindow = 0.0;
  // "GCL": the area per construction group of the working set's library (the group's first
  // construction is what an element without its own construction uses). Groups the library lacks
  // print no line.
  std::map<std::string, double> constructions;
};

namespace SampleDims {

// The grid storey of BuildingBuilder::AddGridStorey: per room on the south and north walls one
// window 0.35 of the room's width but at most 1.5 m wide, 1.5 m high; the entrance door in the
// south wall of the first room and the other rooms' doors in interior walls, 0.2 of the room's
// width but at most 0.9 m wide, 2.1 m high.
inline double Window(double roomW) { return std::min(1.5, 0.35 * roomW) * 1.5; }
inline double Door(double roomW) { return std::min(0.9, 0.2 * roomW) * 2.1; }

// A gable dormer with side walls (kind 1) on a main roof of slope angle `ang`: eave height a, width
// W, window w wide with b to its eaves, both gables pitched s (rise per run). The closed forms of
// the solid between its faces and the main roof: the front wall is the rectangle W x a under a
// gable of rise W s / 2; each side wall a right triangle with the eave height a upright and a / T
// back along the roof; the roof faces run back L0 = a / T at the eaves and L1 = (a + W s / 2) / T
// at the ridge, tilted by the pitch.
struct SDormer {
  double a, W, b, w, s, ang;
  double T() const { return std::tan(ang); }
  double L0() const { return a / T(); }
  double L1() const { return (a + W * s / 2.0) / T(); }
  double Front() const { return W * a + W * W * s / 4.0; } // window included
  double Window() const { return w * b + w * w * s / 4.0; }
  double Side() const { return a * (a / T()) / 2.0; } // one of the two
  double Top() const { return 2.0 * (W / 2.0) * (L0() + L1()) / 2.0 * std::sqrt(1.0 + s * s); }
  double Bottom() const { return W * (L0() + L1()) / 2.0 / std::cos(ang); } // main roof covered
  double Volume() const { return W * L0() * (a / 2.0 + W * s / 4.0) + W * W * s * (L1() - L0()) / 12.0; }
  // All it adds to the roof's surface.
  double RoofSurface() const { return Top() - Bottom() + Front() + 2.0 * Side(); }
};

} // namespace SampleDims

// The residential sample: two storeys of 2 x 2 rooms of 3.6 x 4.8 m (axes), 3 m high, north up.
// Storey 1 adds a bay window on the west wall, 1.8 by 1.5 m, standing 0.6 m out with both sides
// glazed (its opening is a window of the wall; the box it stands out by, its faces, its top and
// bottom slabs and its glazed sides are its own), and a corner window at the south-east corner
// with 0.9 m legs on the south and east walls, 1.5 m high. Over storey 2, in the roof frame, a flat
// roof covers the west half and a roof rising at 30 degrees from the south eave the east half, so
// the space under the slope is a wedge W wide, Y deep and Y tan 30° high at the north; on the slope
// sits a gable dormer looking south (BuildingBuilder::AddDormer: a 1.2, W 1.8, b 0.9, w 1.2, both
// gables pitched like the main roof). Entrance doors are exterior doors.
inline SSampleFigures ResidentialSampleFigures() {
  using namespace SampleDims;
  const double W = 3.6, D = 4.8, H = 3.0, X = 2 * W, Y = 2 * D, plan = X * Y;
  const double win = Window(W), door = Door(W), bay = 1.8 * 1.5, leg = 0.9 * 1.5;
  const double bayDepth = 0.6, bayPlan = 1.8 * bayDepth, baySides = 2 * bayDepth * 1.5;
  const double slope = std::numbers::pi / 6.0;
  const SDormer dormer{1.2, 1.8, 0.9, 1.2, std::tan(slope), slope};
  // The wedge under the slope and the faces closing it: two upright triangles (east, and west
  // above the flat roof) and the rectangle at the high north end.
  const double rise = Y * std::tan(slope);
  const double wedge = W * Y * rise / 2.0, gables = 2.0 * (Y * rise / 2.0) + W * rise;
  const double roofFaces = W * Y + W * Y / std::cos(slope);

  SSampleFigures f;
  f.buildingArea = 2 * plan;
  f.sideArea = 2 * 2 * (X + Y) * H;
  f.roofArea = roofFaces + dormer.RoofSurface() + gables;
  f.volume = 2 * plan * H + wedge + dormer.Volume();
  // The bay: the box of its plan outline (sides and front) times the window height, and the faces
  // around it with its top and bottom.
  f.addVolume = bayPlan * 1.5;
  f.addSurfArea = (2 * bayDepth + 1.8) * 1.5 + 2 * bayPlan;
  // The calculation model: the bay's glazed sides (one facing south, one north) are glass in wall
  // pieces of their size; its top plate closes the roof. The window-to-wall ratios count the bay by its
  // opening (JGJ 26-2018 4.2.5, the sample's standard): the front, as large as the opening, in the
  // west facade; neither the sides nor their wall pieces in the south and north facades, nor the top
  // plate in the roof's area.
  const double baySide = baySides / 2.0;
  f.baySideWindow = baySide;
  const double south = 2 * 2 * win + leg, north = 2 * 2 * win, east = leg, west = bay;
  f.rows[0] = {2 * X * H, south};
  f.rows[1] = {2 * X * H, north};
  f.rows[2] = {2 * Y * H, east};
  f.rows[3] = {2 * Y * H, west};
  f.rows[4] = {f.sideArea, south + north + east + west};
  f.rows[5] = {f.roofArea, dormer.Window()};
  // The window table: C1 and C2 (two storeys each) and the corner window's leg south; C3N and C4N
  // north; the corner window's other leg east; the bay's front west (its sides count in no facade).
  f.windowTableRows[0] = 3;
  f.windowTableRows[1] = 2;
  f.windowTableRows[2] = 1;
  f.windowTableRows[3] = 1;

  // Every pane of glass, the bay's sides too, is window in the lists by enclosure type and by
  // construction.
  const double facadeWindows = south + north + east + west + 2 * baySide, extDoors = 2 * door, innerDoors = 2 * 3 * door;
  // The dormer's walls: its front less its window, and both side walls. Its roof is no larger than
  // the main roof it covers (pitched alike), so no roof item comes of it.
  const double dormerWalls = dormer.Front() - dormer.Window() + 2.0 * dormer.Side();
  double* e = f.enclosure;
  // The bay's wall pieces are all glass: they add no wall.
  e[0] = f.sideArea + baySides - facadeWindows - extDoors + dormerWalls; // 外墙
  e[1] = 2 * ((X + Y) * H - 3 * door);                        // 内墙: one wall each way per storey
  e[2] = facadeWindows + dormer.Window();                     // 外窗
  e[4] = extDoors;                                            // 外门
  e[5] = innerDoors;                                          // 内门
  e[6] = roofFaces + bayPlan;                                 // 屋顶, the bay's top plate with it
  // 地面 is the inner ground: each of the four rooms has two exterior walls, and the band within
  // 2 m of them is perimeter ground.
  const double innerGround = 4 * (W - 2.0) * (D - 2.0);
  e[7] = innerGround;                                         // 地面
  e[8] = plan;                                                // 中间楼板
  e[11] = bayPlan;                                            // 挑空楼板: the bay's bottom plate
  e[19] = plan - innerGround;                                 // 周边地面
  // The bay's glazed sides are glass of its window's construction; its slabs have their own.
  f.constructions = {{"屋顶", roofFaces}, {"外墙", e[0]}, {"内墙", e[1]}, {"楼板", e[8]}, {"非周边地面", e[7]},
                     {"周边地面", e[19]}, {"外窗", e[2]}, {"外门", e[4]}, {"内门", e[5]},
                     {"凸窗顶板", bayPlan}, {"凸窗底板", bayPlan}};
  f.roofParts = {{"屋顶", roofFaces}, {"凸窗顶板", bayPlan}};
  f.wallParts = {{"外墙", e[0]}};
  f.overhangParts = {{"凸窗底板", bayPlan}};
  // Each room's band: 2 m along its two exterior walls, the corner once.
  const double band = 2.0 * W + 2.0 * D - 2.0 * 2.0;
  f.perimeterPieces = {band, band, band, band};
  return f;
}

// The public sample: one storey (4.2 m) of 3 x 2 rooms of 7.2 x 6 m (axes) under a flat roof with a
// 2 x 2 m skylight, north up; 500 x 500 mm columns centred on every grid point. The columns in the
// exterior walls are the walls' column parts ("梁柱"): half a column's width at each end of a wall
// that ends in one, so 0.5 m per grid point on the outline. Interior walls lose the same half width
// at each end and, at the two interior grid points, 0.25 m on each of the four walls meeting there.
inline SSampleFigures PublicSampleFigures() {
  using namespace SampleDims;
  const double W = 7.2, D = 6.0, H = 4.2, X = 3 * W, Y = 2 * D, plan = X * Y;
  const double win = Window(W), door = Door(W), skylight = 2.0 * 2.0, halfColumn = 0.25;
  SSampleFigures f;
  f.buildingArea = plan;
  f.sideArea = 2 * (X + Y) * H;
  f.roofArea = plan;
  f.volume = plan * H;
  f.rows[0] = {X * H, 3 * win};
  f.rows[1] = {X * H, 3 * win};
  f.rows[2] = {Y * H, 0.0};
  f.rows[3] = {Y * H, 0.0};
  f.rows[4] = {f.sideArea, 6 * win};
  f.rows[5] = {plan, skylight};
  f.skylight = skylight;
  // The window table: one window label per room on the south and on the north.
  f.windowTableRows[0] = 3;
  f.windowTableRows[1] = 3;

  const double outlinePoints = 4 + 2 + 2 + 1 + 1; // 4 corners, 2 on each long side, 1 on each short
  const double columns = outlinePoints * 2 * halfColumn * H;
  const double innerAxes = 2 * Y + X; // two north-south walls, one east-west
  const double innerColumns = (6 * halfColumn + 2 * 4 * halfColumn) * H;
  double* e = f.enclosure;
  e[0] = f.sideArea - 6 * win - door;                   // 外墙, its column parts included
  e[1] = innerAxes * H - 5 * door - innerColumns;       // 内墙
  e[2] = 6 * win + skylight;                            // 外窗
  e[4] = door;                                          // 外门
  e[5] = 5 * door;                                      // 内门
  e[6] = plan - skylight;                               // 屋顶
  // 地面 is the inner ground: the four corner rooms have two exterior walls, the two middle rooms
  // one; the band within 2 m of them is perimeter ground.
  const double innerGround = 4 * (W - 2.0) * (D - 2.0) + 2 * W * (D - 2.0);
  e[7] = innerGround;                                   // 地面
  e[19] = plan - innerGround;                           // 周边地面
  f.constructions = {{"屋顶", e[6]}, {"梁柱", columns}, {"外墙", e[0] - columns}, {"内墙", e[1]},
                     {"非周边地面", e[7]}, {"周边地面", e[19]}, {"外窗", 6 * win}, {"天窗", skylight},
                     {"外门", e[4]}, {"内门", e[5]}};
  f.roofParts = {{"屋顶", e[6]}};
  f.wallParts = {{"外墙", e[0] - columns}, {"梁柱", columns}};
  // Each room's band: the corner rooms 2 m along two exterior walls (the corner once), the middle
  // rooms 2 m along their one.
  const double corner = 2.0 * W + 2.0 * D - 2.0 * 2.0, middle = 2.0 * W;
  f.perimeterPieces = {corner, corner, corner, corner, middle, middle};
  return f;
}
