// SampleBuildings.cpp - the sample buildings.
#include "buildings/SampleBuildings.h"

#include "buildings/BuildingBuilder.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double kStoreyHeight = 3000.0;
constexpr double kMargin = 5000.0;

// Frames side by side: the site first, then storey after storey.
XPoint FrameOrigin(int index, double width) { return XPoint(index * (width + 4 * kMargin), 0.0); }

void AddFrame(BuildingBuilder& b, const XPoint& o, double X, double Y, const std::string& floors,
              double height = kStoreyHeight) {
  b.AddFrame(o - XPoint(kMargin, kMargin), o + XPoint(X + kMargin, Y + kMargin), floors, height);
}

} // namespace

void DrawResidentialSample(BuildingBuilder& b) {
  const double W = 3600.0, D = 4800.0, X = 2 * W, Y = 2 * D;
  const XPoint site = FrameOrigin(0, X);
  AddFrame(b, site, X, Y, "0");
  b.AddNorthArrow(site + XPoint(X / 2.0, Y / 2.0), std::numbers::pi / 2.0);

  const XPoint o1 = FrameOrigin(1, X);
  AddFrame(b, o1, X, Y, "1");
  const SGridStorey s1 = b.AddGridStorey(o1, 2, 2, W, D, kStoreyHeight);
  b.AddSpace(s1.outline, "住户101", 2, kStoreyHeight);
  // A bay window in the middle of the north-west room's west wall (the west wall runs from the
  // north) and a corner window at the south-east corner.
  b.AddBayWindow(s1.west, D / 2.0, 1800.0, 1500.0, 900.0, 600.0, "TC1");
  b.AddCornerWindow(s1.south, s1.east, o1 + XPoint(X, 0.0), 900.0, 900.0, 1500.0, 900.0, "ZJC1");

  const XPoint o2 = FrameOrigin(2, X);
  AddFrame(b, o2, X, Y, "2");
  const SGridStorey s2 = b.AddGridStorey(o2, 2, 2, W, D, kStoreyHeight);
  b.AddSpace(s2.outline, "住户201", 2, kStoreyHeight);
  // A balcony outside the south wall; its north edge (edge 2) runs along the building.
  b.AddBalcony(MakeRectPoly(o2.x + 0.1 * W, o2.y - 1500.0, 0.8 * W, 1500.0), 1 << 2, false);

  // The roofs over storey 2 are drawn in the roof frame above it, from its base: a flat roof over
  // the west half, a roof sloping up from the south eave over the east half.
  const XPoint o3 = FrameOrigin(3, X);
  AddFrame(b, o3, X, Y, "3");
  b.AddFlatRoof(MakeRectPoly(o3.x, o3.y, W, Y), 0.0);
  b.AddSlopeRoof(MakeRectPoly(o3.x + W, o3.y, W, Y), 0.0, std::numbers::pi / 6.0, 0);
  // A dormer on the sloped roof, looking south: its direction runs up the roof (north, rising at the
  // roof's 30 degrees), its base lies on the roof, and its own roof is pitched like the main roof
  // (rise per run).
  const double slope = std::numbers::pi / 6.0, up = 0.25 * Y;
  b.AddDormer(XPoint(o3.x + 1.5 * W, o3.y + up, up * std::tan(slope)), XPoint(0.0, std::cos(slope), std::sin(slope)),
              "LHC1", std::tan(slope));
  b.WriteFloorTable();
}

void DrawPublicSample(BuildingBuilder& b) {
  const double W = 7200.0, D = 6000.0, X = 3 * W, Y = 2 * D;
  const XPoint site = FrameOrigin(0, X);
  AddFrame(b, site, X, Y, "0");
  b.AddNorthArrow(site + XPoint(X / 2.0, Y / 2.0), std::numbers::pi / 2.0);
  const double H = 4200.0;
  const XPoint o = FrameOrigin(1, X);
  AddFrame(b, o, X, Y, "1", H);
  b.AddGridStorey(o, 3, 2, W, D, H);
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 2; ++j)
      b.AddColumn(MakeRectPoly(o.x + i * W - 250.0, o.y + j * D - 250.0, 500.0, 500.0), H, i == 0 || i == 3);
  // The skylight in the roof of the only storey, drawn as its outline in that storey's frame.
  b.AddSkylightOutline(MakeRectPoly(o.x + W + 1000.0, o.y + D - 1000.0, 2000.0, 2000.0), "TC1");
  // The flat roof, drawn in the roof frame above the storey, from its base.
  const XPoint o2 = FrameOrigin(2, X);
  AddFrame(b, o2, X, Y, "2");
  b.AddFlatRoof(MakeRectPoly(o2.x, o2.y, X, Y), 0.0);
  b.WriteFloorTable();
}

// Exactly m rooms per storey: rows by the largest divisor of m not above its square root.
void DrawGridBuilding(BuildingBuilder& b, int storeys, int rooms, double storeyHeight, double roomWidth,
                      double roomDepth) {
  int ny = 1;
  for (int d = 1; d * d <= rooms; ++d)
    if (rooms % d == 0)
      ny = d;
  const int nx = rooms / ny;
  const double W = roomWidth, D = roomDepth, X = nx * W, Y = ny * D;
  AddFrame(b, FrameOrigin(0, X), X, Y, "0", storeyHeight);
  for (int s = 1; s <= storeys; ++s) {
    const XPoint o = FrameOrigin(s, X);
    AddFrame(b, o, X, Y, std::to_string(s), storeyHeight);
    b.AddGridStorey(o, nx, ny, W, D, storeyHeight);
  }
  // The flat roof in the roof frame above the top storey.
  const XPoint roof = FrameOrigin(storeys + 1, X);
  AddFrame(b, roof, X, Y, std::to_string(storeys + 1), storeyHeight);
  b.AddFlatRoof(MakeRectPoly(roof.x, roof.y, X, Y), 0.0);
  b.WriteFloorTable();
}

void DrawTrialBlock(BuildingBuilder& b) {
  const double W = 3600.0, D = 4800.0, X = 2 * W, Y = 2 * D;
  const XPoint site = FrameOrigin(0, X);
  AddFrame(b, site, X, Y, "0");
  // North 60 degrees clockwise from the drawing's +y: the arrow points at 30 degrees from +x.
  b.AddNorthArrow(site + XPoint(X / 2.0, Y / 2.0), std::numbers::pi / 6.0);
  for (int s = 1; s <= 3; ++s) {
    const XPoint o = FrameOrigin(s, X);
    AddFrame(b, o, X, Y, std::to_string(s));
    // The L, counter-clockwise: the outside lies on each exterior wall's right.
    const XPoint p0 = o, p1 = o + XPoint(X, 0), p2 = o + XPoint(X, Y), p3 = o + XPoint(W, Y), p4 = o + XPoint(W, D),
                 p5 = o + XPoint(0, D);
    const AcDbObjectId south = b.AddWall(p0, p1, 2, kStoreyHeight, 240.0, 1);
    const AcDbObjectId east = b.AddWall(p1, p2, 2, kStoreyHeight, 240.0, 1);
    const AcDbObjectId northEast = b.AddWall(p2, p3, 2, kStoreyHeight, 240.0, 1);
    const AcDbObjectId westEast = b.AddWall(p3, p4, 2, kStoreyHeight, 240.0, 1);
    const AcDbObjectId northWest = b.AddWall(p4, p5, 2, kStoreyHeight, 240.0, 1);
    const AcDbObjectId west = b.AddWall(p5, p0, 2, kStoreyHeight, 240.0, 1);
    // Between the two dwellings of the south row, and between the south-east and north-east rooms.
    const AcDbObjectId party = b.AddWall(o + XPoint(W, 0), p4, 3, kStoreyHeight, 200.0);
    const AcDbObjectId inner = b.AddWall(p4, o + XPoint(X, D), 1, kStoreyHeight, 200.0);
    b.SplitWallsAtJunctions({south, east, northEast, westEast, northWest, west, party, inner});
    if (s == 1) {
      b.AddBayWindow(south, W / 2.0, 1800.0, 1500.0, 900.0, 600.0, "TC1", false);
      b.AddEntranceDoor(south, W + 0.2 * W, 900.0, 2100.0, "M1");
    } else {
      b.AddWindow(south, W / 2.0, 1500.0, 1500.0, 900.0, "C1");
    }
    b.AddWindow(south, W + 0.65 * W, 1500.0, 1500.0, 900.0, "C1");
    b.AddWindow(east, D / 2.0, 1200.0, 1500.0, 900.0, "C2");
    b.AddWindow(east, D + D / 2.0, 1200.0, 1500.0, 900.0, "C2");
    b.AddWindow(northEast, 0.35 * W, 1200.0, 1500.0, 900.0, "C3N");
    b.AddDoor(northEast, 0.8 * W, 900.0, 2100.0, "M2");
    b.AddWindow(westEast, D / 2.0, 1200.0, 1500.0, 900.0, "C4N");
    b.AddWindow(northWest, W / 2.0, 1200.0, 1500.0, 900.0, "C4N");
    b.AddTypedDoor(west, 0.3 * D, 900.0, 2100.0, "M3", 2);
    b.AddDoor(party, D / 2.0, 900.0, 2100.0, "M4");
    b.AddDoor(inner, W / 2.0, 900.0, 2100.0, "M5");
    b.AddSpace(MakeRectPoly(o.x, o.y, W, D), "房间1", 0, kStoreyHeight, {south, party, northWest, west});
    b.AddSpace(MakeRectPoly(o.x + W, o.y, W, D), "房间2", 0, kStoreyHeight, {south, east, inner, party});
    b.AddSpace(MakeRectPoly(o.x + W, o.y + D, W, D), "房间3", 0, kStoreyHeight, {inner, east, northEast, westEast});
    // An outer storey outline runs clockwise.
    XPoly2D outline;
    for (const XPoint& p : {p0, p5, p4, p3, p2, p1})
      outline.AppendNode(p);
    outline.SetClosed(true);
    b.AddSpace(outline, "楼层轮廓", 1, kStoreyHeight, {south, east, northEast, westEast, northWest, west});
  }
  // The flat roof over the L, in the roof frame above the top storey.
  const XPoint r = FrameOrigin(4, X);
  AddFrame(b, r, X, Y, "4");
  XPoly2D roof;
  for (const XPoint& p : {r, r + XPoint(X, 0), r + XPoint(X, Y), r + XPoint(W, Y), r + XPoint(W, D), r + XPoint(0, D)})
    roof.AppendNode(p);
  roof.SetClosed(true);
  b.AddFlatRoof(roof, 0.0);
  b.WriteFloorTable();
}
