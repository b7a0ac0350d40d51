// BuildingPassesTest.cpp - the building's passes over its storeys: virtual enclosures of spaces
// without floor and the cover check, the natural storeys below the roof storey, the mixed-roof
// exit of the floor cut, the exterior floor area of the ground storey.
#include "model/SEBuilding.h"

#include "StoreyTestUtil.h"

#include "model/ModelSetupSettings.h"
#include "model/SEBalcony.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "draftkernel/FloorTable.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <vector>

// The tests of this file and the names they take from their suite's namespace.
namespace BuildingPassesCases {

namespace {

using namespace StoreyTest;

// The pass runs under all four pairs of the global setting and its own argument. The enclosures
// turn virtual in each case, while the cover messages appear only when both are 1.
TEST(BuildingPasses, enclosures_of_a_space_without_floor_become_virtual_and_uncovered_spaces_are_reported) {
  for (int floorCheck : {0, 1}) {
    for (int check : {0, 1}) {
      ScopedValue<int> setting(g_iFloorCheck, floorCheck);
      SEBuilding b;
      SEStorey* s = AddStorey(b, 1);
      SESpace* room = AddRoom(*s, {0, 0, 10000, 8000}, "101");
      SESpace* other = AddRoom(*s, {10000, 0, 14000, 8000}, "102");
      AddWalls(*s, {0, 0, 14000, 8000});
      SEWall* w = AddWall(*s, {10000, 0}, {10000, 8000});
      // The link is made from both sides: the wall names the space on its left, and the space
      // lists the wall.
      w->SetLeftSpace(other);
      other->AddWall(w);
      other->SetFeature(SESpace::kNoFloor, true);
      // The slabs have to exist before the pass, since the checks below read the first floor of
      // each space.
      s->CalFloors(nullptr);
      AdsOutCapture out;
      b.SetVirEncByNoFloorSpace(check);
      EXPECT_TRUE(w->IsVirtual());
      EXPECT_TRUE(other->GetFloors()[0]->IsVirtual());
      EXPECT_FALSE(room->GetFloors()[0]->IsVirtual());
      // Plans are in mm and the message in m²: 10000 × 8000 gives 80 and 4000 × 8000 gives 32.
      // Both rooms are reported, not just the one marked as having no floor.
      const std::string expected = floorCheck && check
          ? "\n房间101顶板面积之和与基线面积不一致, 基线面积(m2)=80, 顶板面积(m2)=0"
            "\n房间102顶板面积之和与基线面积不一致, 基线面积(m2)=32, 顶板面积(m2)=0"
          : "";
      EXPECT_EQ(out.Text(), expected) << floorCheck << check;
    }
  }
}

TEST(BuildingPasses, the_natural_storeys_leave_out_every_row_of_the_last_storeys_number) {
  SEBuilding b;
  AddStorey(b, 1);
  AddStorey(b, 3);
  // The last storey is number 3, so both rows numbered 3 drop out, although their heights differ,
  // and rows 1 and 2 stay.
  const int rows[][2] = {{1, 3000}, {2, 3100}, {3, 3200}, {3, 3300}};
  for (const auto& r : rows) {
    auto* d = new XFloorData;
    d->m_nFloor = r[0];
    d->m_dHeight = r[1];
    b.GetLstNatureFloor1().Append(d);
  }
  XList<int> numbers(1);
  XList<double> heights(1);
  b.GetLstNatureFloor(numbers, heights);
  ASSERT_EQ(numbers.Length(), 2);
  EXPECT_EQ(numbers[0], 1);
  EXPECT_EQ(numbers[1], 2);
  EXPECT_EQ(heights[1], 3100.0);
  // Rows of the frame kind win when the building holds them.
  auto* f = new SFloorData3;
  f->m_nFloor = 7;
  f->m_dHeight = 2900;
  b.GetLstNatureFloor2().Append(f);
  XList<int> n2(1);
  XList<double> h2(1);
  b.GetLstNatureFloor(n2, h2);
  // The four earlier rows are still in the building, yet only the frame row comes back, and its
  // number 7 is not held against the last storey's 3.
  ASSERT_EQ(n2.Length(), 1);
  EXPECT_EQ(n2[0], 7);
  // With no storeys there is no last number to compare with; the lists must simply stay empty.
  SEBuilding empty;
  XList<int> n3(1);
  XList<double> h3(1);
  empty.GetLstNatureFloor(n3, h3);
  EXPECT_EQ(n3.Length(), 0);
}

TEST(BuildingPasses, a_storey_with_plain_roof_planes_is_not_cut_while_mixed_roofs_are_refused) {
  const struct {
    bool refuse;
    int usage;
    bool wallData;
    int floors;
  } cases[] = {{false, 1, false, 1}, {true, 1, false, 0}, {true, 7, false, 1}, {true, 1, true, 1}};
  for (const auto& c : cases) {
    // Declared before the building, so the work set outlives the building that points to it.
    TWorkSet ws;
    ws.m_curEnvSetting.SetBitInf(CCurEnvSetting::BI_NO_MIXED_ROOF, c.refuse);
    SEBuilding b;
    b.SetWorkSet(&ws);
    SEStorey* s = AddStorey(b, 1);
    AddRoom(*s, {0, 0, 10000, 8000}, "101");
    AddWalls(*s, {0, 0, 10000, 8000});
    SRoofPlane* p = c.wallData ? new SWallRoofPlane : new SRoofPlane;
    // The plane starts at x 20000 while the room ends at 10000, so its mere presence on the storey
    // decides, not an overlap with the room.
    p->m_outline = {{20000, 0, 3000}, {25000, 0, 3000}, {25000, 5000, 4000}};
    p->m_nFaceUsage = c.usage;
    s->GetRoofPlanes().Append(p);
    // The call returns true even when the roofs are refused, so only the floor count tells the
    // cases apart.
    EXPECT_TRUE(s->CalFloors(nullptr));
    EXPECT_EQ(s->GetFloors().Length(), c.floors) << c.refuse << c.usage << c.wallData;
    b.SetWorkSet(nullptr);
  }
}

TEST(BuildingPasses, the_ground_storey_counts_only_its_closed_balconies_as_exterior_floor) {
  for (bool surfFlag : {false, true}) {
    // Puts the global standard settings back after each round, so flag 4 does not leak into other
    // tests.
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetBldgSurfAreaFlag(4, surfFlag);
    // The project treats a closed balcony of the ground storey as standing on outdoor air.
    TWorkSet ws;
    ws.m_curEnvSetting.SetBitInf(CCurEnvSetting::BI_BALC_OVERHANG, 1);
    SEBuilding b;
    b.SetWorkSet(&ws);
    SEStorey* s = AddStorey(b, 1);
    AddRoom(*s, {0, 0, 10000, 8000}, "101");
    SESpace* balc = AddRoom(*s, {0, -1500, 4000, 0}, "B1");
    balc->SetUsage("封闭阳台");
    AddWalls(*s, {0, 0, 10000, 8000});
    AddWalls(*s, {0, -1500, 4000, 0});
    s->CalFloors(nullptr);
    ASSERT_EQ(s->GetFloors().Length(), 2);
    // The balcony is 4000 × 1500 = 6e6 mm²; the room's 80e6 mm² never enters. Flag 4 takes the
    // balcony out of this form only, as the call without an argument gives 6e6 either way.
    EXPECT_NEAR(s->CalExtFloorArea(nullptr).value(), surfFlag ? 0.0 : 6e6, 1.0) << surfFlag;
    EXPECT_NEAR(s->CalExtFloorArea(), 6e6, 1.0) << "the sum form counts every floor over outdoor air";
    b.SetWorkSet(nullptr);
  }
}

TEST(BuildingPasses, edits_that_add_floors_or_replace_walls_drop_the_attribute_cache) {
  SEBuilding b;
  SEStorey* s = AddStorey(b, 1);
  SESpace* room = AddRoom(*s, {0, 0, 10000, 8000}, "101");
  AddWalls(*s, {0, 0, 10000, 8000});
  // The value is arbitrary, as only the list's presence is tested. An entry is added again before
  // each edit, because the previous edit emptied the cache and the next check would otherwise pass
  // without proving anything.
  b.Add2CachedList("面积", 1.0, false);
  b.CalStoreyFloors();
  EXPECT_EQ(b.GetCachedList(), nullptr) << "floors";
  // Leaves a band 600 mm wide inside the walls for the ground split below.
  room->SetInsideRegion(RectPoly({600, 600, 9400, 7400}, true));
  b.Add2CachedList("面积", 1.0, false);
  b.SplitSideGround();
  EXPECT_EQ(b.GetCachedList(), nullptr) << "ground band";
  SEBalcony balcony;
  balcony.SetOutline2d(XPoly2D(XPointList{{2000, 0}, {2000, -1500}, {6000, -1500}, {6000, 0}}));
  // Edges count from 0, so bit 3 is the closing edge from (6000, 0) back to (2000, 0), which lies
  // on the room's south wall.
  balcony.SetRailEdge(1u << 3);
  b.Add2CachedList("面积", 1.0, false);
  DStack<SEWall> facing;
  s->SplitClosedBalcWall(balcony, facing);
  EXPECT_EQ(b.GetCachedList(), nullptr) << "walls replaced";
}

} // namespace

} // namespace BuildingPassesCases
