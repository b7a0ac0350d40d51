// BalconyConvertTest.cpp - balconies turned into model elements: the walls, windows, slab and room
// of one balcony, and a storey's enclosed balcony becoming a room beside the room it adjoins.
#include "model/SEBalcony.h"

#include "StoreyTestUtil.h"

#include "model/FaceGeometry.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "cad/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

// The tests of this file and the names they take from their suite's namespace.
namespace BalconyConvertCases {

namespace {

using namespace StoreyTest;

// 3000 × 1500 counter-clockwise at height z: edge 0 along y = 0, edge 3 the closing edge x = 0.
XPoly2D Rect3015(double z = 0.0) {
  XPoly2D p;
  p.AppendNode(XPoint(0, 0, z));
  p.AppendNode(XPoint(3000, 0, z));
  p.AppendNode(XPoint(3000, 1500, z));
  p.AppendNode(XPoint(0, 1500, z));
  return p;
}

// A storey 1 (3000 high) of a building in millimetres holding nothing yet.
struct Bench {
  Bench() {
    building.SetWorkSet(&ws);
    storey = AddStorey(building, 1);
    storey->SetHeight(3000.0);
  }
  ~Bench() { building.SetWorkSet(nullptr); }
  SEBalcony Balcony(bool closed, std::uint32_t openMask) {
    SEBalcony b;
    b.SetOutline2d(Rect3015());
    b.SetRailEdge(openMask);
    b.SetClosed(closed);
    b.SetRailWidth(100.0);
    b.SetRailHeight(900.0);
    b.SetWallHeight(900.0);
    b.SetWinHeight(1500.0);
    b.SetStorey(storey);
    return b;
  }
  TWorkSet ws;
  SEBuilding building;
  SEStorey* storey = nullptr;
};

// The world z range of an element's face.
void ZRange(const SEEnclosure& e, double& lo, double& hi) {
  XPoly2D face;
  e.GetFacePoly(face);
  lo = 1e300;
  hi = -1e300;
  for (size_t i = 0; i < face.GetCount(); ++i) {
    const double z = EcsToWcs(face[i], e.GetNormal(), 0).z;
    lo = std::min(lo, z);
    hi = std::max(hi, z);
  }
}

TEST(BalconyConvert, an_enclosed_balcony_against_the_building_along_edge_0_gives_a_room_and_three_walls) {
  Bench bench;
  const SEBalcony b = bench.Balcony(true, 0b0001);
  XList<SEWall> walls(1);
  SESpace* space = nullptr;
  ASSERT_EQ(b.ToBalcSpaceWalls(walls, space), 1);
  std::unique_ptr<SESpace> own(space);
  ASSERT_NE(space, nullptr);
  ASSERT_EQ(walls.Length(), 3) << "edges 1 to 3 carry rails";
  EXPECT_EQ(space->GetWalls().Length(), 3);

  struct Expect {
    XPoint start, end, normal;
    const char* label;
  };
  const Expect edges[] = {{{3000, 0}, {3000, 1500}, {1, 0, 0}, "CB1515"},
                          {{3000, 1500}, {0, 1500}, {0, 1, 0}, "CB3015"},
                          {{0, 1500}, {0, 0}, {-1, 0, 0}, "CB1515"}}; // the closing edge
  for (int i = 0; i < walls.Length(); ++i) {
    SCOPED_TRACE(i);
    SEWall& w = walls[i];
    EXPECT_EQ(w.GetStartPoint(), edges[i].start);
    EXPECT_EQ(w.GetEndPoint(), edges[i].end);
    EXPECT_NEAR(w.GetNormal().Distance(edges[i].normal), 0.0, 1e-9) << "outwards";
    EXPECT_EQ(w.GetLeftSpace(), space);
    EXPECT_EQ(space->GetWalls()[i], &w);
    EXPECT_EQ(w.GetCatalog(), SEWall::kCatalogExterior);
    EXPECT_EQ(w.GetStorey(), bench.storey);
    EXPECT_TRUE(w.IsEmptyHandle());
    const double len = edges[i].start.Distance(edges[i].end);
    EXPECT_NEAR(w.GetBaseArea(), len * 900.0, 1e-6) << "the wall height of an enclosed balcony";
    EXPECT_NEAR(w.GetExtSurfArea(), len * 900.0, 1e-3);
    ASSERT_EQ(w.GetOpenings().Length(), 1);
    auto& win = static_cast<SEWindow&>(w.GetOpenings()[0]);
    EXPECT_EQ(win.GetLabel(), edges[i].label);
    EXPECT_EQ(win.GetHost(), &w);
    EXPECT_NEAR(win.GetBaseArea(), len * 1500.0, 1e-6);
    double lo = 0, hi = 0;
    ZRange(win, lo, hi);
    EXPECT_NEAR(lo, 900.0, 1e-6) << "the window starts at the rail height";
    EXPECT_NEAR(hi, 2400.0, 1e-6);
    EXPECT_NEAR(win.GetNormal().Distance(edges[i].normal), 0.0, 1e-9);
  }

  // The room: 4.5 m² on axis, 4.5 − 0.1 × 9 = 3.6 m² of use, the storey's height.
  EXPECT_NEAR(space->GetAxisAreaM2(), 4.5, 1e-9);
  EXPECT_NEAR(space->GetUseAreaM2(), 3.6, 1e-9);
  EXPECT_DOUBLE_EQ(space->GetHeight(), 3000.0);
  EXPECT_EQ(space->GetUsage(), "封闭阳台");
  EXPECT_EQ(space->GetStorey(), bench.storey);
  EXPECT_EQ(space->GetLocation(), XPoint(1500, 750));
  const std::string code = space->GetCode();
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(code.substr(0, 3), "YT1");
  EXPECT_FALSE(space->HasFeature(SESpace::kHeated));

  // The next balcony room of the process takes the next number.
  SESpace next;
  next.MakeBalcSpace(b);
  EXPECT_EQ(std::stoi(next.GetCode().substr(3)), std::stoi(code.substr(3)) + 1);
  // A heated-balcony project heats the room.
  bench.ws.m_curEnvSetting.SetBitInf(CCurEnvSetting::BI_BALC_HEATED, 1);
  next.MakeBalcSpace(b);
  EXPECT_TRUE(next.HasFeature(SESpace::kHeated));

  // The open-balcony conversion refuses an enclosed balcony.
  SEFloor* floor = reinterpret_cast<SEFloor*>(1);
  EXPECT_EQ(b.ToFloorWalls(walls, floor), 0);
  EXPECT_EQ(floor, nullptr);
  EXPECT_EQ(walls.Length(), 3) << "nothing made, nothing emptied";
}

TEST(BalconyConvert, an_open_balcony_with_its_last_edge_on_the_building_gives_a_slab_and_rail_walls) {
  Bench bench;
  const SEBalcony b = bench.Balcony(false, 0b1000);
  XList<SEWall> walls(1);
  SEFloor* floor = nullptr;
  ASSERT_EQ(b.ToFloorWalls(walls, floor), 1);
  std::unique_ptr<SEFloor> own(floor);
  ASSERT_EQ(walls.Length(), 3);
  EXPECT_EQ(walls[2].GetStartPoint(), XPoint(3000, 1500));
  EXPECT_EQ(walls[2].GetEndPoint(), XPoint(0, 1500));
  for (int i = 0; i < walls.Length(); ++i) {
    EXPECT_EQ(walls[i].GetOpenings().Length(), 0) << "rails hold no windows";
    EXPECT_EQ(walls[i].GetLeftSpace(), nullptr);
    double lo = 0, hi = 0;
    ZRange(walls[i], lo, hi);
    EXPECT_NEAR(hi - lo, 900.0, 1e-6) << "rail height";
  }
  EXPECT_NEAR(floor->GetBaseArea(), 4.5e6, 1e-3);
  EXPECT_NEAR(floor->GetNormal().Distance(XPoint(0, 0, 1)), 0.0, 1e-12);
  EXPECT_EQ(floor->GetStorey(), bench.storey);

  SESpace* space = reinterpret_cast<SESpace*>(1);
  EXPECT_EQ(b.ToBalcSpaceWalls(walls, space), 0);
  EXPECT_EQ(space, nullptr);
}

TEST(BalconyConvert, a_slab_lies_at_the_outlines_height_facing_along_its_turn) {
  for (bool ccw : {true, false}) {
    SCOPED_TRACE(ccw ? "counter-clockwise" : "clockwise");
    XPoly2D outline = Rect3015(2800.0);
    if (!ccw)
      outline.Reverse();
    SEBalcony b;
    b.SetOutline2d(outline);
    SEFloor f;
    f.MakeBalcFloor(b);
    EXPECT_NEAR(f.GetNormal().z, ccw ? 1.0 : -1.0, 1e-12);
    double lo = 0, hi = 0;
    ZRange(f, lo, hi);
    EXPECT_NEAR(lo, 2800.0, 1e-6);
    EXPECT_NEAR(hi, 2800.0, 1e-6);
    EXPECT_NEAR(f.GetBaseArea(), 4.5e6, 1e-3);
  }
  // Fewer than three vertices: no face.
  SEBalcony two;
  XPoly2D line;
  line.AppendNode(XPoint(0, 0));
  line.AppendNode(XPoint(1000, 0));
  two.SetOutline2d(line);
  SEFloor f;
  f.MakeBalcFloor(two);
  EXPECT_EQ(f.GetPolygon().numVerts(), 0u);
}

TEST(BalconyConvert, a_balcony_without_storey_makes_nothing) {
  for (bool closed : {true, false}) {
    SEBalcony b;
    b.SetOutline2d(Rect3015());
    b.SetClosed(closed);
    XList<SEWall> walls(1);
    walls.Append(new SEWall);
    SESpace* space = reinterpret_cast<SESpace*>(1);
    SEFloor* floor = reinterpret_cast<SEFloor*>(1);
    EXPECT_EQ(b.ToBalcSpaceWalls(walls, space), 0);
    EXPECT_EQ(b.ToFloorWalls(walls, floor), 0);
    EXPECT_EQ(space, nullptr);
    EXPECT_EQ(floor, nullptr);
    EXPECT_EQ(walls.Length(), 1);
  }
}

TEST(BalconyConvert, a_storeys_enclosed_balcony_becomes_a_room_beside_the_room_it_adjoins) {
  ScopedValue limit(g_dLowStoreyMaxH); // the building's conversion sets it
  Bench bench;
  SEStorey& s = *bench.storey;
  SESpace* room = AddRoom(s, {0, 0, 10000, 8000}, "101");
  SEWall* wall = AddWall(s, {0, 0}, {10000, 0});
  wall->SetLeftSpace(room);
  room->AddWall(wall);
  // South of the wall, its edge 3 (6000,0)-(2000,0) against it; an open balcony beside it stays.
  auto* b = new SEBalcony;
  XPoly2D outline;
  for (const XPoint& p : {XPoint(2000, 0), XPoint(2000, -1500), XPoint(6000, -1500), XPoint(6000, 0)})
    outline.AppendNode(p);
  b->SetOutline2d(outline);
  b->SetRailEdge(0b1000);
  b->SetClosed(true);
  b->SetRailWidth(100.0);
  b->SetStorey(&s);
  s.GetBalconys().Append(b);
  auto* open = new SEBalcony(*b);
  open->SetClosed(false);
  s.GetBalconys().Append(open);
  bench.building.Add2CachedList("x", 1.0, false);

  EXPECT_NEAR(b->GetBalcSpaceAxisArea(), 6.0, 1e-9);
  bench.building.TurnBalc2SpaceWalls();

  ASSERT_EQ(s.GetSpaces().Length(), 2);
  SESpace& balc = s.GetSpaces()[1];
  EXPECT_EQ(balc.GetUsage(), "封闭阳台");
  EXPECT_NEAR(balc.GetAxisAreaM2(), 6.0, 1e-9);
  EXPECT_EQ(s.GetWalls().Length(), 3 + 3) << "the wall in three pieces and the balcony's three walls";
  ASSERT_EQ(balc.GetWalls().Length(), 4);
  SEWall* facing = balc.GetWalls()[3];
  EXPECT_EQ(facing->GetLeftSpace(), room);
  EXPECT_EQ(facing->GetRightSpace(), &balc);
  EXPECT_EQ(facing->GetCatalog(), SEWall::kCatalogOther);
  EXPECT_NEAR(std::fabs(facing->GetEndPoint().x - facing->GetStartPoint().x), 4000.0, 1e-6);
  EXPECT_GE(s.GetWalls().FindIndex(facing), 0);
  EXPECT_EQ(room->GetWalls().Length(), 3);
  EXPECT_NEAR(std::fabs(balc.GetOutline().Area()), 6e6, 1.0) << "the outline found from its walls";
  double v = 0.0;
  EXPECT_EQ(bench.building.CachedListFind("x", v), -1) << "the edit drops the attribute cache";

  // The areas follow the building's conversion to metres.
  bench.building.UnitConvert(0.001);
  EXPECT_NEAR(b->GetBalcSpaceAxisArea(), 6.0, 1e-9);
  EXPECT_NEAR(b->GetBalcSpaceUseArea(), 6.0 - 0.1 * 11.0, 1e-9);
}

} // namespace

} // namespace BalconyConvertCases
