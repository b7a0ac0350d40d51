// StoreyFloorsTest.cpp - floors cut between hand-built storeys: spaces above and below, construction
// ids, dropped and reported cells, roofs and skylights, the storey on top, exterior floor areas.
#include "model/SEStorey.h"

#include "StoreyTestUtil.h"

#include "model/ModelSetupSettings.h"
#include "model/PolygonShape.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWindow.h"

#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"
#include "cad/EdProgressMeter.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

// The tests of this file and the names they take from their suite's namespace.
namespace StoreyFloorsCases {

namespace {

using namespace StoreyTest;

// Floor construction ids of a room, distinct so that each rule shows.
void GiveFloorIds(SESpace& s) {
  // As the cases below expect them: 11 between rooms alike in conditioning, 12 between a heated
  // and an unheated one, 13 for the lowest floor above ground, 14 for the lowest floor of a storey
  // numbered below zero, 15 over an open ground room.
  s.SetFloorStructId(11);
  s.SetUnHtFloorStructId(12);
  s.SetExFloorStructId(13);
  s.SetInsideGroundStructId(14);
  s.SetOpeningGrdTopFlrStructId(15);
}

TEST(StoreyFloors, a_one_room_box_gives_one_floor_with_the_exterior_or_inside_ground_construction) {
  // The sign of the storey number alone picks the construction here: 1 gives the exterior id 13,
  // -1 the inside ground id 14.
  for (int number : {1, -1}) {
    SEBuilding b;
    SEStorey* s = AddStorey(b, number);
    SESpace* room = AddRoom(*s, {0, 0, 10000, 8000}, "101");
    GiveFloorIds(*room);
    room->SetFeature(SESpace::kExtFloorInsulated, true);
    AddWalls(*s, {0, 0, 10000, 8000});
    // A null storey below means that nothing lies under the floor, so its down space stays null.
    ASSERT_TRUE(s->CalFloors(nullptr)) << number;
    ASSERT_EQ(s->GetFloors().Length(), 1) << number;
    SEFloor& f = s->GetFloors()[0];
    EXPECT_EQ(f.GetUpSpace(), room);
    EXPECT_EQ(f.GetDownSpace(), nullptr);
    EXPECT_EQ(f.GetStructureId(), number < 0 ? 14 : 13) << number;
    EXPECT_TRUE(f.HasFeature(SEEnclosure::kStoreyFloor));
    EXPECT_TRUE(f.IsInsulate()) << "the room's insulated exterior floor";
    EXPECT_NEAR(f.GetBaseArea(), 80e6, 1.0);
    EXPECT_NEAR(f.GetWidth(), 10000.0, 1e-3);
    EXPECT_EQ(room->GetFloors().Length(), 1);
    // The room's list and the storey's list refer to the same floor object, not to two copies.
    EXPECT_EQ(room->GetFloors()[0], &f);
  }
}

// Two storeys of two rooms each (west and east halves), heated as asked.
struct StoreyFloorsTwoStoreys {
  SEBuilding b;
  SEStorey* s1 = nullptr;
  SEStorey* s2 = nullptr;
  SESpace* rooms[2][2] = {};

  StoreyFloorsTwoStoreys(bool lowerHeated, bool upperHeated) {
    const Rect halves[2] = {{0, 0, 5000, 8000}, {5000, 0, 10000, 8000}};
    // Braced initialisers are evaluated from left to right, so storey 1 is added to the building
    // before storey 2.
    SEStorey* storeys[2] = {s1 = AddStorey(b, 1), s2 = AddStorey(b, 2)};
    s2->SetElevation(3000);
    for (int k = 0; k < 2; ++k) {
      storeys[k]->SetHeight(3000);
      for (int i = 0; i < 2; ++i) {
        SESpace* r = AddRoom(*storeys[k], halves[i], std::to_string(k + 1) + "0" + std::to_string(i + 1),
                             3000.0 * k);
        GiveFloorIds(*r);
        r->SetFeature(SESpace::kHeated | SESpace::kCooled, k == 0 ? lowerHeated : upperHeated);
        rooms[k][i] = r;
      }
      AddWalls(*storeys[k], {0, 0, 10000, 8000});
      // AddWalls draws only the outer rectangle. This partition cuts the storey into two cells
      // that match the two rooms.
      AddWall(*storeys[k], {5000, 0}, {5000, 8000});
    }
  }
};

TEST(StoreyFloors, a_two_storey_box_gives_each_room_one_floor_over_the_room_below_and_a_roof_on_top) {
  StoreyFloorsTwoStoreys t(true, true);
  t.b.CalStoreyFloors();
  ASSERT_EQ(t.b.GetStoreys().Length(), 3) << "one storey added on top";
  // Taken only after the cut, because the top storey does not exist before it. Its elevation of
  // 6000 is storey 2's 3000 plus that storey's height of 3000.
  SEStorey& top = t.b.GetStoreys()[2];
  EXPECT_EQ(top.GetStoreyIndex(), 3);
  EXPECT_EQ(top.GetHeight(), 0.0);
  EXPECT_EQ(top.GetElevation(), 6000.0);
  EXPECT_FALSE(top.HasSpace());
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 2; ++i) {
      SESpace* r = t.rooms[k][i];
      ASSERT_EQ(r->GetFloors().Length(), 1) << r->GetCode();
      ASSERT_EQ(r->GetCeilings().Length(), 1) << r->GetCode();
      SEFloor* f = r->GetFloors()[0];
      EXPECT_EQ(f->GetUpSpace(), r);
      // The lowest floors have no room below and take the exterior id 13. The upper ones lie
      // between two heated rooms and take 11.
      EXPECT_EQ(f->GetDownSpace(), k == 0 ? nullptr : t.rooms[0][i]) << r->GetCode();
      EXPECT_EQ(f->GetStructureId(), k == 0 ? 13 : 11) << r->GetCode();
      EXPECT_NEAR(f->GetPolygon().elevation(), 3000.0 * k, 1e-9);
      EXPECT_NEAR(f->GetBaseArea(), 40e6, 1.0);
      SEFloor* c = r->GetCeilings()[0];
      EXPECT_EQ(c->GetDownSpace(), r);
      // The ceiling of a lower room is the floor of the room above it. The ceiling of an upper
      // room is a floor of the added top storey, with no space over it.
      EXPECT_EQ(c->GetUpSpace(), k == 0 ? t.rooms[1][i] : nullptr);
    }
  EXPECT_EQ(top.GetFloors().Length(), 2) << "the roofs of the upper rooms";
  EXPECT_EQ(top.GetFloors()[0].GetEnclosureType(), SEEnclosure::kRoof);
  t.b.CalStoreyRoofSlabs();
  EXPECT_EQ(t.b.GetStoreys().Length(), 3) << "the roof slab pass finds the top storey in place";
}

TEST(StoreyFloors, the_floor_construction_between_rooms_follows_their_conditioning) {
  const struct {
    bool lower, upper, openGround, openRoom;
    int id;
  } cases[] = {
      {true, true, false, false, 11},  // both conditioned
      {false, false, false, false, 11}, // neither
      {false, true, false, false, 12}, // heated over unheated
      {true, false, false, false, 12}, // unheated over heated
      {false, true, true, true, 15},   // over an open ground room with the option shown
      {false, true, true, false, 12},  // the room below not open
      {false, true, false, true, 12},  // the option not shown
      {true, false, true, true, 12},   // the heated room below
  };
  for (const auto& c : cases) {
    // The settings are global. Each case starts from default ones, and the former settings come
    // back at the end of the loop body.
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetOtherExtFlag(CVesStdSetting::kShowOpeningGrdTopFlr, c.openGround);
    StoreyFloorsTwoStoreys t(c.lower, c.upper);
    // Only the west ground room is marked open, so the floor looked at below is the one of the
    // west room above it.
    t.rooms[0][0]->SetIfOpeningRoom(c.openRoom);
    ASSERT_TRUE(t.s2->CalFloors(t.s1));
    ASSERT_EQ(t.rooms[1][0]->GetFloors().Length(), 1);
    // Id 15 needs three things at once: a heated room over an unheated one, the option shown and
    // the room below open. The last three rows each change one of them, the heating being swapped
    // between the storeys, and fall back to 12.
    EXPECT_EQ(t.rooms[1][0]->GetFloors()[0]->GetStructureId(), c.id)
        << c.lower << c.upper << c.openGround << c.openRoom;
  }
}

TEST(StoreyFloors, the_insulation_switches_mark_the_lowest_floors_and_the_roofs) {
  // Bit 0 of sw is the bottom switch and bit 1 the top one. With sw = 2 the setter receives 2, so
  // any nonzero value must count as on, and only the roofs in st[2] are insulated. The floors
  // between the storeys never are.
  for (int sw = 0; sw < 4; ++sw) {
    StoreyFloorsTwoStoreys t(true, true);
    t.b.SetBotInsulate(sw & 1);
    t.b.SetTopInsulate(sw & 2);
    t.b.CalStoreyFloors();
    const XList<SEStorey>& st = t.b.GetStoreys();
    EXPECT_EQ(st[0].GetFloors()[0].IsInsulate(), (sw & 1) != 0) << sw;
    EXPECT_FALSE(st[1].GetFloors()[0].IsInsulate()) << sw;
    EXPECT_EQ(st[2].GetFloors()[0].IsInsulate(), (sw & 2) != 0) << sw;
  }
}

TEST(StoreyFloors, a_last_storey_without_rooms_is_the_roof_storey_and_gets_the_top_insulation) {
  SEBuilding b;
  b.SetTopInsulate(1);
  SEStorey* s1 = AddStorey(b, 1);
  AddRoom(*s1, {0, 0, 6000, 6000}, "101");
  AddWalls(*s1, {0, 0, 6000, 6000});
  // This storey has no rooms, so the cut uses it as the roof storey and puts the floor over room
  // 101 into it.
  SEStorey* roof = AddStorey(b, 2);
  b.CalStoreyFloors();
  ASSERT_EQ(b.GetStoreys().Length(), 2) << "no storey added over a storey without rooms";
  ASSERT_EQ(roof->GetFloors().Length(), 1);
  EXPECT_TRUE(roof->GetFloors()[0].IsInsulate());
}

TEST(StoreyFloors, a_top_storey_over_a_block_numbered_to_zero_is_number_one) {
  SEBuilding b;
  SEStorey* s = AddStorey(b, -2);
  // The block covers -2 and -1. Counting on gives -2 + 2 = 0, which is not a storey number, so the
  // top storey becomes 1. Its elevation is -6000 + 2 x 3000 = 0.
  s->SetStoreyCount(2);
  s->SetHeight(3000);
  s->SetElevation(-6000);
  AddRoom(*s, {0, 0, 6000, 6000}, "B01");
  AddWalls(*s, {0, 0, 6000, 6000});
  b.CalStoreyFloors();
  ASSERT_EQ(b.GetStoreys().Length(), 2);
  EXPECT_EQ(b.GetStoreys()[1].GetStoreyIndex(), 1);
  EXPECT_EQ(b.GetStoreys()[1].GetElevation(), 0.0);
}

// Random plans: a rectangle cut again and again by full-length walls (guillotine cuts), one room
// per piece. Each piece's walls reach the walls around it, so the rooms fill the plan.
void RandomPlan(std::mt19937& rng, SEStorey& s, const Rect& r, int depth, int& code, double z) {
  const double w = r.x1 - r.x0, h = r.y1 - r.y0;
  std::uniform_int_distribution<int> stop(0, 3);
  // Called with depth 5, the first three levels always cut unless the piece is under 2000 mm both
  // ways. At depth 2 and 1 a piece stays whole one time in four, and at depth 0 always. The
  // counter is passed by reference, so codes run on across pieces and storeys.
  if (depth == 0 || (depth < 3 && stop(rng) == 0) || (w < 2000 && h < 2000)) {
    AddRoom(s, r, "R" + std::to_string(++code), z);
    return;
  }
  // Only a side of at least 2000 mm is cut. If both sides qualify, a random bit decides; otherwise
  // the longer one is taken.
  const bool vertical = w >= 2000 && (h < 2000 || rng() % 2 == 0);
  // The side must be at least 2000 mm for the range below to be valid: 2000 gives 10 to 10, a
  // single cut in the middle, while a shorter side would put the upper bound under the lower one.
  const double len = vertical ? w : h;
  // Cuts on a 100 mm grid, at least 1000 mm from either side.
  std::uniform_int_distribution<int> at(10, static_cast<int>(len / 100) - 10);
  const double c = (vertical ? r.x0 : r.y0) + 100.0 * at(rng);
  if (vertical) {
    AddWall(s, {c, r.y0}, {c, r.y1});
    RandomPlan(rng, s, {r.x0, r.y0, c, r.y1}, depth - 1, code, z);
    RandomPlan(rng, s, {c, r.y0, r.x1, r.y1}, depth - 1, code, z);
  } else {
    AddWall(s, {r.x0, c}, {r.x1, c});
    RandomPlan(rng, s, {r.x0, r.y0, r.x1, c}, depth - 1, code, z);
    RandomPlan(rng, s, {r.x0, c, r.x1, r.y1}, depth - 1, code, z);
  }
}

double Sum(DStack<SEFloor>& list) {
  double a = 0.0;
  for (int i = 0; i < list.Length(); ++i)
    a += list[i]->GetBaseArea();
  return a;
}

TEST(StoreyFloors, the_floors_and_ceilings_of_each_room_sum_to_its_area_on_random_plans) {
  // The fixed seed repeats the same plans on every run with the same standard library. The
  // distributions are not specified bit by bit, so another library may draw other plans.
  std::mt19937 rng(20261213);
  for (int trial = 0; trial < 25; ++trial) {
    SEBuilding b;
    // Plans are 10000 to 29900 mm wide and 8000 to 22900 mm deep, in steps of 100 mm.
    const Rect plan{0, 0, 100.0 * (100 + rng() % 200), 100.0 * (80 + rng() % 150)};
    int code = 0;
    for (int k = 1; k <= 2; ++k) {
      SEStorey* s = AddStorey(b, k);
      s->SetElevation(3000.0 * (k - 1));
      s->SetHeight(3000);
      AddWalls(*s, plan);
      // Both storeys share the outer rectangle but are cut independently, so an upper room usually
      // lies over several lower ones and its floor falls into several cells.
      RandomPlan(rng, *s, plan, 5, code, 3000.0 * (k - 1));
    }
    b.CalStoreyFloors();
    for (int k = 0; k < 2; ++k) {
      XList<SESpace>& spaces = b.GetStoreys()[k].GetSpaces();
      for (int i = 0; i < spaces.Length(); ++i) {
        SESpace& s = spaces[i];
        // A floor cell is the overlap of one room above with one below. Since both plans fill the
        // same rectangle, the cells of a room add up to its own area. The ceilings of storey 2
        // come from the storey added on top.
        EXPECT_NEAR(Sum(s.GetFloors()), s.GetBaseArea(), 1.0) << "trial " << trial << " " << s.GetCode();
        EXPECT_NEAR(Sum(s.GetCeilings()), s.GetBaseArea(), 1.0) << "trial " << trial << " " << s.GetCode();
        for (int j = 0; j < s.GetFloors().Length(); ++j) {
          SEFloor* f = s.GetFloors()[j];
          ASSERT_EQ(f->GetUpSpace(), &s);
          // Null for the lowest storey. For storey 2 the space below must be a room of storey 1,
          // and that room must list this floor among its ceilings.
          if (SESpace* d = f->GetDownSpace()) {
            EXPECT_EQ(d->GetStorey(), &b.GetStoreys()[0]);
            EXPECT_GE(d->GetCeilings().Find(f), 0) << "the floor is the ceiling of the room below";
          }
        }
      }
    }
  }
}

TEST(StoreyFloors, a_cell_larger_than_its_room_by_over_half_a_square_metre_is_dropped) {
  const struct {
    double roomDepth; // the room's baseline ends short of the wall cell (8000 deep)
    int floorCheck;
    bool kept;
    const char* message;
  } cases[] = {
      {7940, 0, false, ""}, // 0.6 m² larger, silent
      {7940, 1, false, "\n发现一块地板面积大于房间101的基线面积，忽略处理!\n基线面积(m2)=79.4; 地板面积(m2)=80"},
      {7960, 1, true, ""}, // 0.4 m² larger
  };
  for (const auto& c : cases) {
    // The check value only turns the message on. The cell is dropped with 0 as well as with 1.
    ScopedValue<int> check(g_iFloorCheck, c.floorCheck);
    SEBuilding b;
    SEStorey* s = AddStorey(b, 1);
    AddRoom(*s, {0, 0, 10000, c.roomDepth}, "101");
    AddWalls(*s, {0, 0, 10000, 8000});
    AdsOutCapture out;
    // Dropping a cell is not a failure: the cut still returns true.
    EXPECT_TRUE(s->CalFloors(nullptr));
    // The wall cell is 80 m². A depth of 7940 gives a room of 79.4 m², 0.6 less, and the cell
    // goes. A depth of 7960 gives 79.6, only 0.4 less, and it stays.
    EXPECT_EQ(s->GetFloors().Length(), c.kept ? 1 : 0) << c.roomDepth;
    EXPECT_EQ(out.Text(), c.message);
  }
}

TEST(StoreyFloors, the_ceiling_message_names_the_room_below_and_the_area_unit_follows_the_model) {
  ScopedValue<int> check(g_iFloorCheck, 1);
  SEBuilding b;
  SEStorey* s1 = AddStorey(b, 1);
  AddRoom(*s1, {0, 0, 10000, 7940}, "101");
  AddWalls(*s1, {0, 0, 10000, 8000});
  SEStorey* s2 = AddStorey(b, 2);
  // Room 201 fits the 80 m² cell exactly, while room 101 below is 0.6 m² smaller. The room below
  // alone is thus enough to drop the cell, and the text speaks of a ceiling.
  AddRoom(*s2, {0, 0, 10000, 8000}, "201", 3000);
  AddWalls(*s2, {0, 0, 10000, 8000});
  AdsOutCapture out;
  s2->CalFloors(s1);
  EXPECT_EQ(s2->GetFloors().Length(), 0);
  EXPECT_EQ(out.Text(), "\n发现一块天花板面积大于房间101的基线面积，忽略处理!\n基线面积(m2)=79.4; 天花板面积(m2)=80");
}

TEST(StoreyFloors, cells_without_a_room_are_dropped_and_reported_only_when_larger_than_a_tenth_and_a_half) {
  const struct {
    double strip; // depth of the roomless strip north of the room, mm; 10 m long
    bool outline;
    bool reported;
  } cases[] = {{15, true, false}, {16, true, true}, {200, false, false}, {200, true, true}};
  // The strip is 10 m long, so 15 mm of depth is 0.15 m² and stays silent, while 16 mm is 0.16 m²
  // and is reported. Without a storey outline even the 2 m² strip of 200 mm is dropped silently.
  for (const auto& c : cases) {
    SEBuilding b;
    SEStorey* s = AddStorey(b, 3);
    AddRoom(*s, {0, 0, 10000, 8000}, "301");
    AddWalls(*s, {0, 0, 10000, 8000 + c.strip});
    // Separates the strip from the room. Without this wall both would form one cell.
    AddWall(*s, {0, 8000}, {10000, 8000});
    if (c.outline)
      s->AddOutline(new XPoly2D(RectPoly({0, 0, 10000, 8000 + c.strip}, true)));
    AdsOutCapture out;
    EXPECT_TRUE(s->CalFloors(nullptr));
    EXPECT_EQ(s->GetFloors().Length(), 1) << c.strip;
    const std::string text = out.Text();
    if (!c.reported) {
      EXPECT_EQ(text, "") << c.strip;
      continue;
    }
    // Searching backwards from position 0 can match only at the start, so this checks the prefix,
    // which names storey 3. The test point lies at x = 5000, the middle of the strip; its y is
    // left open.
    EXPECT_EQ(text.rfind("\n 3层楼板(面积=", 0), 0u) << text;
    EXPECT_NE(text.find("m2)找不到所属房间! 楼板中的测试点:5000,"), std::string::npos) << text;
  }
}

TEST(StoreyFloors, cells_under_a_roof_plane_never_become_floors) {
  SEBuilding b;
  SEStorey* s = AddStorey(b, 1);
  AddRoom(*s, {0, 0, 10000, 8000}, "101");
  AddWalls(*s, {0, 0, 10000, 8000});
  auto* plane = new SRoofPlane;
  // The plane reaches 100 mm past the walls on every side, so the whole cell lies under it.
  plane->m_outline = {{-100, -100, 3000}, {10100, -100, 3000}, {10100, 8100, 5000}, {-100, 8100, 5000}};
  s->GetRoofPlanes().Append(plane);
  EXPECT_TRUE(s->CalFloors(nullptr));
  EXPECT_EQ(s->GetFloors().Length(), 0);
}

// A storey with roof polygons over a room of the storey below: sloped ceilings.
struct RoofOver {
  SEBuilding b;
  SEStorey* s1 = nullptr;
  SEStorey* roof = nullptr;
  SESpace* room = nullptr;
  SRoofGeom* g = nullptr;

  explicit RoofOver(int border) {
    s1 = AddStorey(b, 1);
    s1->SetHeight(3000);
    room = AddRoom(*s1, {0, 0, 10000, 8000}, "101");
    AddWalls(*s1, {0, 0, 10000, 8000});
    roof = AddStorey(b, 2);
    roof->SetElevation(3000);
    g = new SRoofGeom;
    // The roof rises from z = 3000 at y = 0 to 7000 at y = 8000, which is 4000 over a run of 8000.
    // The area, normal and skylight position expected below follow from this slope.
    g->m_outline = {{0, 0, 3000}, {10000, 0, 3000}, {10000, 8000, 7000}, {0, 8000, 7000}};
    g->m_nStructId = 21;
    g->m_nSideStructId = 22;
    g->m_nBordType = border;
    roof->GetRoofGeoms().Append(g);
  }
};

TEST(StoreyFloors, a_roof_over_a_room_gives_a_sloped_ceiling_and_a_glazed_one_a_skylight) {
  // Border type 1 marks the ceiling as insulated, 2 sets the kSlabMode2 feature, 3 makes it
  // glazed, and 0 does none of these.
  for (int border : {0, 1, 2, 3}) {
    RoofOver t(border);
    ASSERT_TRUE(t.roof->CalFloors(t.s1));
    ASSERT_EQ(t.roof->GetFloors().Length(), 1) << border;
    SEFloor& f = t.roof->GetFloors()[0];
    EXPECT_EQ(f.GetDownSpace(), t.room);
    EXPECT_EQ(f.GetUpSpace(), nullptr);
    EXPECT_EQ(f.GetSideStructId(), 22);
    EXPECT_FALSE(f.HasFeature(SEEnclosure::kStoreyFloor));
    EXPECT_EQ(f.IsInsulate(), border == 1) << border;
    EXPECT_EQ(f.HasFeature(SEEnclosure::kSlabMode2), border == 2) << border;
    // The face lies in the roof plane: its area is the plan area over the cosine of the slope.
    EXPECT_NEAR(f.GetBaseArea(), 80e6 * std::hypot(8000, 4000) / 8000, 10.0) << border;
    EXPECT_NEAR(f.GetNormal().z, 8000 / std::hypot(8000, 4000), 1e-9);
    ASSERT_EQ(t.room->GetCeilings().Length(), 1);
    EXPECT_EQ(t.room->GetCeilings()[0], &f);
    if (border != 3) {
      EXPECT_EQ(f.GetStructureId(), 21) << border;
      EXPECT_EQ(t.roof->GetLouvers().Length(), 0);
      continue;
    }
    // For a glazed roof the construction id 21 moves to the window, and the ceiling that hosts it
    // has none of its own.
    EXPECT_EQ(f.GetStructureId(), -1);
    ASSERT_EQ(t.roof->GetLouvers().Length(), 1);
    SEWindow& w = t.roof->GetLouvers()[0];
    EXPECT_EQ(w.GetStructureId(), 21);
    EXPECT_EQ(w.GetHost(), &f);
    ASSERT_EQ(f.GetOpenings().Length(), 1);
    // The ceiling's opening and the storey's louver are one object, reached from both lists.
    EXPECT_EQ(&f.GetOpenings()[0], &w);
    // The window sits at the centre of the face: halfway up the slope z is 3000 + 4000 x 4000 /
    // 8000 = 5000. It has the area of the whole face.
    EXPECT_TRUE(w.GetLocation().IsEqual(XPoint(5000, 4000, 5000), 1e-6));
    EXPECT_NEAR(w.GetBaseArea(), f.GetBaseArea(), 1e-6);
  }
}

TEST(StoreyFloors, a_roof_over_no_room_becomes_a_shading_face) {
  RoofOver t(0);
  // The walls of storey 1 stay, only its room goes, so the roof finds no space below. The pointer
  // to the room is cleared along with it.
  t.s1->GetSpaces().Reset();
  t.room = nullptr;
  EXPECT_TRUE(t.roof->CalFloors(t.s1));
  EXPECT_EQ(t.roof->GetFloors().Length(), 0);
  ASSERT_EQ(t.roof->GetShades().Length(), 1);
  const XList<X3DFace>& faces = t.roof->GetShades()[0]->GetFaces();
  ASSERT_EQ(faces.Length(), 1);
}

TEST(StoreyFloors, the_floor_cut_shows_its_progress_above_twenty_storeys) {
  for (int n : {20, 21}) {
    // The recorded progress is global. Setting an empty label with zero range and then restoring
    // the bar wipes what an earlier cut left, so the zeros expected for 20 storeys belong to this
    // run.
    acedSetStatusBarProgressMeter("", 0, 0);
    acedRestoreStatusBar();
    SEBuilding b;
    for (int k = 1; k <= n; ++k) {
      // The storeys have no rooms or walls, since only the number of storeys matters. The last one
      // counts as the roof storey, so none is added and the range is n.
      SEStorey* s = AddStorey(b, k);
      s->SetElevation(3000.0 * (k - 1));
      s->SetHeight(3000);
    }
    b.CalStoreyFloors();
    EXPECT_FALSE(EdProgress().running);
    EXPECT_EQ(EdProgress().label, n > 20 ? "划分楼板" : "") << n;
    EXPECT_EQ(EdProgress().maxPos, n > 20 ? n : 0) << n;
    EXPECT_EQ(EdProgress().pos, n > 20 ? n : 0) << n;
  }
}

TEST(StoreyFloors, the_floor_flags_touch_only_the_floors_the_cut_made) {
  StoreyFloorsTwoStoreys t(true, true);
  t.b.CalStoreyFloors();
  SEStorey& top = t.b.GetStoreys()[2];
  // A floor put in by hand, not by the cut. The setters must pass it over although it is in the
  // same list.
  auto* other = NewFloor(&t.b);
  top.GetFloors().Append(other);
  top.SetFloorInsulate(true);
  top.SetFloorEmpty(true);
  EXPECT_TRUE(top.GetFloors()[0].IsInsulate());
  EXPECT_TRUE(top.GetFloors()[0].HasFeature(SEEnclosure::kEmpty));
  EXPECT_FALSE(other->IsInsulate());
  EXPECT_FALSE(other->HasFeature(SEEnclosure::kEmpty));
  // SetFloorEmpty acts on roofs only. The floors of storey 2 have rooms above them and keep their
  // state.
  t.s2->SetFloorEmpty(true);
  EXPECT_FALSE(t.s2->GetFloors()[0].HasFeature(SEEnclosure::kEmpty)) << "not a roof";
  top.SetFloorInsulate(false);
  EXPECT_FALSE(top.GetFloors()[0].IsInsulate());
}

TEST(StoreyFloors, the_exterior_floor_area_is_the_overhang_over_the_storey_below) {
  // Both values of the global must lead to the same areas.
  for (int noDbRegion : {1, 0}) {
    ScopedValue<int> road(g_iNoDbRegion, noDbRegion);
    const struct {
      double width, reach; // mm: the upper outline reaching `reach` past the lower one over `width`
      double area;         // mm²
    } cases[] = {{10000, 5, 0.0}, {10000, 200, 2000000},
                 // Either side of the least uncovered area counted, 0.1 m²: 5 % below is none, 5 %
                 // above is all of it.
                 {19000, 5, 0.0}, {21000, 5, 105000}};
    // The same building drawn in millimetres and in metres: the least area is 0.1 m² in both.
    for (const auto unit : {SEBuilding::kUnitMM, SEBuilding::kUnitMeter}) {
      const double len = unit == SEBuilding::kUnitMeter ? 0.001 : 1.0; // drawing units per mm
      for (const auto& c : cases) {
        SEBuilding b;
        b.SetUnitMode(unit);
        SEStorey* s1 = AddStorey(b, 1);
        SEStorey* s2 = AddStorey(b, 2);
        // Outer outlines run clockwise, as the model makes them (counter-clockwise ones are courtyards).
        s1->AddOutline(new XPoly2D(RectPoly({0, 0, c.width * len, 8000 * len}, false)));
        s2->AddOutline(new XPoly2D(RectPoly({0, 0, c.width * len, (8000 + c.reach) * len}, false)));
        // Areas come back in square drawing units, so both the expected value and the tolerance of
        // 1 mm² are scaled by len twice. In metres 105000 mm² becomes 0.105.
        EXPECT_NEAR(s2->CalExtFloorArea(s1).value(), c.area * len * len, len * len)
            << noDbRegion << " unit " << unit << ": " << c.width << " x " << c.reach;
        // With no storey below the result is 0, not the area of the whole outline.
        EXPECT_EQ(s1->CalExtFloorArea(nullptr).value(), 0.0);
      }
    }
  }
}

} // namespace

namespace {

TEST(StoreyFloors, a_room_standing_free_inside_another_keeps_its_floor_and_leaves_a_hole_in_the_other) {
  for (int grouped : {1, 0}) {
    ScopedValue<int> setting(g_iAnsInOutFloor, grouped);
    SEBuilding b;
    SEStorey* s = AddStorey(b, 2);
    SESpace* hall = AddRoom(*s, {0, 0, 20000, 20000}, "hall");
    SESpace* core = AddRoom(*s, {8000, 8000, 12000, 12000}, "core");
    // The hall's baseline runs round the core (the core is a hole of it).
    XPoly2D ring;
    // The bridge joins the outer rectangle and the hole into one closed outline, with the hole
    // running the opposite way round. The room's boundary can then stay a single polygon.
    BridgePolygons(RectPoly({0, 0, 20000, 20000}, true), RectPoly({8000, 8000, 12000, 12000}, false), ring);
    hall->SetBoundary(ring);
    AddWalls(*s, {0, 0, 20000, 20000});
    AddWalls(*s, {8000, 8000, 12000, 12000});
    EXPECT_TRUE(s->CalFloors(nullptr));
    // The core is 4000 x 4000 = 16e6 mm² under both settings. With grouping on, the hall has the
    // rest, 400e6 - 16e6 = 384e6, which shows that the core is not counted twice. With it off,
    // only the core is checked.
    EXPECT_NEAR(Sum(core->GetFloors()), 16e6, 1.0) << grouped;
    if (grouped) {
      EXPECT_NEAR(Sum(hall->GetFloors()), 384e6, 1.0);
    }
  }
}

} // namespace

} // namespace StoreyFloorsCases
