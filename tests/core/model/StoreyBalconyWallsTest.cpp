// StoreyBalconyWallsTest.cpp - walls split where an enclosed balcony meets them, and the storey's
// thermal-bridge parts dropped.
#include "model/SEStorey.h"

#include "StoreyTestUtil.h"

#include "model/SEBalcony.h"
#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SESpace.h"
#include "model/SEWall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The tests of this file and the names they take from their suite's namespace.
namespace StoreyBalconyWallsCases {

namespace {

using namespace StoreyTest;

// A balcony south of the wall y = 0 through the given plan points (z 0); the edges listed have no
// rail.
SEBalcony Balcony(const XPointList& pts, std::vector<int> openEdges) {
  SEBalcony b;
  b.SetOutline2d(XPoly2D(pts));
  // Bit e of the mask stands for outline edge e, which runs from point e to the next point, the
  // last one back to point 0. The list {3, 4} gives 8 + 16 = 24.
  std::uint32_t mask = 0;
  for (int e : openEdges)
    mask |= 1u << e;
  b.SetRailEdge(mask);
  b.SetClosed(true);
  return b;
}

// x0 and x1 are the start and end as the wall is drawn, so x1 may be the smaller one. Only x is
// kept, because the walls measured here lie along y = 0.
struct Span {
  double x0, x1;
};

// The base lines of the walls, in storey order.
std::vector<Span> Spans(SEStorey& s) {
  std::vector<Span> r;
  for (int i = 0; i < s.GetWalls().Length(); ++i)
    r.push_back({s.GetWalls()[i].GetStartPoint().x, s.GetWalls()[i].GetEndPoint().x});
  return r;
}

TEST(StoreyBalconyWalls, the_wall_part_facing_an_enclosed_balcony_is_split_off) {
  const struct {
    const char* name;
    XPointList outline;
    std::vector<int> open;
    bool withRoom;
    int walls;         // walls of the storey afterwards
    // In the two-edge row the facing part covers edge 3 alone, 4000 to 6000. Edge 4, from 4000 on
    // to 2000, makes no further cut, so the pieces are 0 to 4000, 4000 to 6000 and 6000 to 10000.
    Span facing;        // the wall part facing the balcony
  } cases[] = {
      {"one edge in the middle", {{2000, 0}, {2000, -1500}, {6000, -1500}, {6000, 0}}, {3}, true, 3, {2000, 6000}},
      {"two edges on one wall split it once",
       {{2000, 0}, {2000, -1500}, {6000, -1500}, {6000, 0}, {4000, 0}}, {3, 4}, true, 3, {4000, 6000}},
      {"a wall with no room on either side is still swapped",
       {{2000, 0}, {2000, -1500}, {6000, -1500}, {6000, 0}}, {3}, false, 3, {2000, 6000}},
      {"an edge over the whole wall leaves it whole", {{0, 0}, {0, -1500}, {10000, -1500}, {10000, 0}}, {3}, true,
       1, {0, 10000}},
  };
  for (const auto& c : cases) {
    SEBuilding b;
    SEStorey* s = AddStorey(b, 1);
    SESpace* room = AddRoom(*s, {0, 0, 10000, 8000}, "101");
    SEWall* wall = AddWall(*s, {0, 0}, {10000, 0});
    // Without this link the room still exists, but neither side of the wall refers to it. Its wall
    // list must then stay empty after the split, which the count of 0 below checks.
    if (c.withRoom) {
      wall->SetLeftSpace(room);
      room->AddWall(wall);
    }
    DStack<SEWall> facing;
    s->SplitClosedBalcWall(Balcony(c.outline, c.open), facing);
    ASSERT_EQ(facing.Length(), 1) << c.name;
    // The smaller and larger x are compared because the facing part may run either way along the
    // wall.
    EXPECT_NEAR(std::min(facing[0]->GetStartPoint().x, facing[0]->GetEndPoint().x), c.facing.x0, 1e-6) << c.name;
    EXPECT_NEAR(std::max(facing[0]->GetStartPoint().x, facing[0]->GetEndPoint().x), c.facing.x1, 1e-6) << c.name;
    ASSERT_EQ(s->GetWalls().Length(), c.walls) << c.name;
    EXPECT_GE(s->GetWalls().FindIndex(facing[0]), 0) << c.name;
    double length = 0.0;
    for (const Span& r : Spans(*s))
      length += std::fabs(r.x1 - r.x0);
    EXPECT_NEAR(length, 10000.0, 1e-6) << c.name << ": the pieces cover the wall";
    EXPECT_EQ(room->GetWalls().Length(), c.withRoom ? c.walls : 0) << c.name;
    // The split swaps walls in the storey's list, so the room's list has to be swapped with it. A
    // wall the storey no longer holds would give index -1 here.
    for (int i = 0; i < room->GetWalls().Length(); ++i)
      EXPECT_GE(s->GetWalls().FindIndex(room->GetWalls()[i]), 0) << c.name << ": the room holds the storey's walls";
  }
}

TEST(StoreyBalconyWalls, a_balcony_edge_on_no_wall_is_passed_over) {
  SEBuilding b;
  SEStorey* s = AddStorey(b, 1);
  AddWall(*s, {0, 0}, {10000, 0});
  DStack<SEWall> facing;
  // Edge 3 closes the outline along y = 500, parallel to the wall but 500 mm away from it, so
  // there is nothing to split.
  s->SplitClosedBalcWall(Balcony({{2000, 500}, {2000, 2000}, {6000, 2000}, {6000, 500}}, {3}), facing);
  EXPECT_EQ(facing.Length(), 0);
  EXPECT_EQ(s->GetWalls().Length(), 1);
}

TEST(StoreyBalconyWalls, clearing_the_heat_bridges_drops_columns_girders_and_lintels) {
  SEBuilding b;
  SEStorey* s = AddStorey(b, 1);
  SEWall* w = AddWall(*s, {0, 0}, {10000, 0});
  auto* col = new SEColumn;
  s->AddColumn(col);
  // One column takes all three roles, so each kind of reference the wall holds has to be cleared
  // separately.
  w->SetStartColumn(col);
  w->SetEndColumn(col);
  w->GetMidColumnLst().push_back(col);
  // Ids 5 and 6 differ from the -1 expected afterwards, so the reset is visible.
  w->GetGirder1().SetStructId(5);
  w->GetGirderWall().SetStructId(6);
  s->ClearHeatBridge();
  EXPECT_EQ(w->GetStartColumn(), nullptr);
  EXPECT_EQ(w->GetEndColumn(), nullptr);
  EXPECT_TRUE(w->GetMidColumnLst().empty());
  EXPECT_EQ(w->GetGirder1().GetStructureId(), -1);
  EXPECT_EQ(w->GetGirderWall().GetStructureId(), -1);
  EXPECT_EQ(s->GetColumns().Length(), 0);
}

} // namespace

} // namespace StoreyBalconyWallsCases
