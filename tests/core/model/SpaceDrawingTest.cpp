// SpaceDrawingTest.cpp - spaces set up from room entities of a small drawing: code, areas, record,
// features, wall links and boundary, the two failures; the outer-minus areas against areas worked
// out by hand; apartments and the staircase rule of empty rooms; the balcony wall tests.
#include "model/SESpace.h"

#include "ElementTestUtil.h"
#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/ModelModes.h"
#include "model/SEWall.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"
#include "records/CPrRoom.h"
#include "records/CPrWall.h"
#include "records/StairSpace.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "base/AdsOut.h"
#include "buildings/BuildingBuilder.h"
#include "draftkernel/Entity.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Wall thicknesses of the drawing (mm): exterior and interior.
constexpr double kExt = 240.0;
constexpr double kInt = 200.0;

// One room 4000 x 3000 with its south-west corner at the origin: exterior walls south and east,
// interior walls north and west, drawn counter-clockwise so the room is on each wall's left; and
// the model storey holding one wall element per drawing wall.
class SpaceFromDrawing : public RecordDrawing {
protected:
  void SetUp() override {
    RecordDrawing::SetUp();
    BuildingBuilder b(*db);
    const XPoint p0(0, 0), p1(4000, 0), p2(4000, 3000), p3(0, 3000);
    walls = {b.AddWall(p0, p1, TDbWall::kExterior, 3000, kExt, 1), b.AddWall(p1, p2, TDbWall::kExterior, 3000, kExt, 1),
             b.AddWall(p2, p3, TDbWall::kInner, 3000, kInt), b.AddWall(p3, p0, TDbWall::kInner, 3000, kInt)};
    room = b.AddSpace(MakeRectPoly(0, 0, 4000, 3000), "卧室", 0, 2800.0, walls);
    WithWrite(room, [](AcDbEntity* e) { TDbSpace::cast(e)->SetNumber("101"); });
    for (AcDbObjectId w : walls)
      WithWrite(w, [&](AcDbEntity* e) { TDbWall::cast(e)->SetSpaces(room, AcDbObjectId()); });
    storey = AddStorey(building, 2);
    storey->SetHeight(3300.0);
    for (AcDbObjectId id : walls)
      AddElement(id);
  }

  // A wall element made from the drawing wall: its handle and axis.
  SEWall* AddElement(AcDbObjectId id) {
    SEWall* w = NewWall(&building);
    w->SetStorey(storey);
    WithRead(id, [&](AcDbEntity* e) {
      auto* dw = TDbWall::cast(e);
      w->SetHandle(Entity(id).GetHandle());
      w->SetStartPoint(dw->GetStartPoint());
      w->SetEndPoint(dw->GetEndPoint());
      w->SetCatalog(dw->GetCatalog());
    });
    storey->AddWall(w);
    return w;
  }

  // A space set up from the room entity and handed to the storey; its result in `result`.
  SESpace* Init(int& result, AcDbObjectId id = AcDbObjectId()) {
    SESpace* s = NewSpace(&building);
    WithRead(id.isNull() ? room : id, [&](AcDbEntity* e) { result = s->InitFrom(TDbSpace::cast(e), storey); });
    storey->AddSpace(s);
    return s;
  }

  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  SEBuilding building;
  SEStorey* storey = nullptr;
  std::vector<AcDbObjectId> walls;
  AcDbObjectId room;
};

TEST_F(SpaceFromDrawing, set_up_from_the_room_entity) {
  WithWrite(room, [](AcDbEntity* e) {
    CPrRoom::SetUsing(e, "卧室");
    CPrRoom::SetFloorStructID(e, -1);
    CPrRoom::SetHourlyReport(e, 1);
    CPrRoom::SetHeightByStorey(e, 0);
  });
  int result = 0;
  SESpace* s = Init(result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(s->GetCode(), "101");
  EXPECT_EQ(s->GetDesc(), "卧室");
  EXPECT_EQ(s->GetUsage(), "卧室");
  EXPECT_DOUBLE_EQ(s->GetAxisAreaM2(), 12.0);
  EXPECT_DOUBLE_EQ(s->GetUseAreaM2(), 12.0);
  EXPECT_DOUBLE_EQ(s->GetHeight(), 2800.0);
  // A bedroom without a room type of its own is heated and cooled.
  EXPECT_TRUE(s->HasFeature(SESpace::kHeated));
  EXPECT_TRUE(s->HasFeature(SESpace::kCooled));
  EXPECT_FALSE(s->HasFeature(SESpace::kStair));
  EXPECT_FALSE(s->HasFeature(SESpace::kNoFloor));
  EXPECT_TRUE(s->HasFeature(SESpace::kHourlyReport));

  // Every wall is linked on the side that names the room, and the boundary is the axis polygon.
  ASSERT_EQ(s->GetWalls().Length(), 4);
  for (int i = 0; i < storey->GetWalls().Length(); ++i) {
    EXPECT_EQ(storey->GetWalls()[i].GetLeftSpace(), s);
    EXPECT_EQ(storey->GetWalls()[i].GetRightSpace(), nullptr);
  }
  const XPoly2D& b = s->GetBoundary();
  EXPECT_NEAR(b.Area(), 4000.0 * 3000.0, 1e-6);
  for (const XPoint corner : {XPoint(0, 0), XPoint(4000, 0), XPoint(4000, 3000), XPoint(0, 3000)}) {
    bool found = false;
    for (int i = 0; i < b.Length(); ++i)
      found = found || b[i].Distance2d(corner) < 1e-6;
    EXPECT_TRUE(found) << corner.x << "," << corner.y;
  }
}

TEST_F(SpaceFromDrawing, repeated_storey_height_by_storey_and_no_floor_flag) {
  WithWrite(room, [](AcDbEntity* e) {
    CPrRoom::SetHeightByStorey(e, 1);
    TDbSpace::cast(e)->SetFlag(8);
  });
  storey->SetRepeated(true);
  int result = 0;
  SESpace* s = Init(result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(s->GetCode(), "101@2");
  EXPECT_DOUBLE_EQ(s->GetHeight(), 3300.0);
  EXPECT_TRUE(s->HasFeature(SESpace::kNoFloor));
}

TEST_F(SpaceFromDrawing, kitchen_features_follow_the_automatic_energy_type) {
  WithWrite(room, [](AcDbEntity* e) { CPrRoom::SetUsing(e, "厨房"); });
  // The parent standard decides the automatic energy type: 10 (heat index) heats kitchens.
  struct Case {
    int parent;
    bool heated;
  };
  for (const Case c : {Case{CVesStdSetting::PS_JGJ26_95, true}, Case{CVesStdSetting::PS_JGJ134_2001, false},
                       Case{CVesStdSetting::PS_JGJ75_2003, false}, Case{0, false}}) {
    SCOPED_TRACE(c.parent);
    CVesStdSetting::g_stdSet.SetParentStd(c.parent);
    int result = 0;
    SESpace* s = Init(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(s->HasFeature(SESpace::kHeated), c.heated);
    EXPECT_FALSE(s->HasFeature(SESpace::kCooled));
  }
}

TEST_F(SpaceFromDrawing, features_by_usage_of_the_room_record) {
  CCurEnvSetting env;
  TestSettings().env = &env;
  constexpr int H = SESpace::kHeated, C = SESpace::kCooled, S = SESpace::kStair;
  struct Case {
    const char* usage;
    int features; // of H, C, S
  };
  const Case cases[] = {{"楼梯间", S}, {"走廊", S}, {"封闭阳台", 0}, {"空房间", 0}, {"卧室", H | C}, {"书房", H | C}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usage);
    WithWrite(room, [&](AcDbEntity* e) {
      CPrRoom::SetUsing(e, c.usage);
      // The record's own switches are overruled by the usage rules.
      CPrRoom::SetIsHeating(e, true);
      CPrRoom::SetIsAC(e, true);
    });
    int result = 0;
    SESpace* s = Init(result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(s->GetUsage(), c.usage);
    EXPECT_EQ(s->GetFeatures() & (H | C | S), c.features);
  }
}

TEST_F(SpaceFromDrawing, a_boundary_wall_without_element_fails_and_unlinks) {
  // A fifth drawing wall that the storey has no element of.
  BuildingBuilder b(*db);
  const AcDbObjectId stray = b.AddWall(XPoint(0, 5000), XPoint(100, 5000), TDbWall::kInner);
  std::vector<AcDbObjectId> ids = walls;
  ids.push_back(stray);
  WithWrite(room, [&](AcDbEntity* e) { TDbSpace::cast(e)->SetWallIds(ids); });
  AdsOutCapture out;
  int result = 1;
  Init(result);
  EXPECT_EQ(result, 0);
  EXPECT_NE(out.Text().find("\n 房间101的墙关系错误，请重新搜索房间!"), std::string::npos) << out.Text();
  for (int i = 0; i < storey->GetWalls().Length(); ++i)
    EXPECT_EQ(storey->GetWalls()[i].GetLeftSpace(), nullptr);
}

TEST_F(SpaceFromDrawing, walls_that_do_not_close_fail_and_unlink) {
  // Without the west wall the other three leave the room open.
  WithWrite(room, [&](AcDbEntity* e) { TDbSpace::cast(e)->SetWallIds({walls[0], walls[1], walls[2]}); });
  AdsOutCapture out;
  int result = 1;
  SESpace* s = Init(result);
  EXPECT_EQ(result, 0);
  EXPECT_NE(out.Text().find("\n 请重新搜索房间，101的围合墙体不封闭!"), std::string::npos) << out.Text();
  for (int i = 0; i < storey->GetWalls().Length(); ++i)
    EXPECT_EQ(storey->GetWalls()[i].GetLeftSpace(), nullptr);
  EXPECT_TRUE(s->GetBoundary().IsEmpty());
}

TEST_F(SpaceFromDrawing, outer_minus_areas_against_the_faces_worked_out_by_hand) {
  int result = 0;
  SESpace* s = Init(result);
  ASSERT_EQ(result, 1);
  // Exterior walls by their outer faces (south y = -120, east x = 4120); interior walls by the face
  // towards the room (north y = 2900, west x = 100) or by their axis (y = 3000, x = 0).
  const double faces = (4000 + kExt / 2 - kInt / 2) * (3000 - kInt / 2 + kExt / 2) * 1e-6;
  const double axes = (4000 + kExt / 2) * (3000 + kExt / 2) * 1e-6;
  EXPECT_NEAR(s->GetOuterMinusAreaM(), faces, 1e-9);
  EXPECT_NEAR(s->GetOuterMinusAreaM2(), axes, 1e-9);

  // A room on the right of its walls takes the other faces: the interior walls drawn the other way
  // round give the same areas.
  WithWrite(walls[2], [&](AcDbEntity* e) {
    auto* w = TDbWall::cast(e);
    w->SetBaseCurve(SWallBase(XPoint(0, 3000), XPoint(4000, 3000)));
    w->SetSpaces(AcDbObjectId(), room);
  });
  EXPECT_NEAR(s->GetOuterMinusAreaM(), faces, 1e-9);
  EXPECT_NEAR(s->GetOuterMinusAreaM2(), axes, 1e-9);
}

TEST_F(SpaceFromDrawing, entered_facade_areas_replace_the_envelope_for_building_kinds_5_to_7) {
  WithWrite(room, [](AcDbEntity* e) {
    CPrRoom::SetSNSpcArea(e, 30.0);
    CPrRoom::SetEWSpcArea(e, 10.0);
  });
  int result = 0;
  SESpace* s = Init(result);
  ASSERT_EQ(result, 1);
  // The south and east walls are exterior walls of their facades; the elements have no faces, so
  // their own envelope area is 0.
  storey->GetWalls()[0].SetEnclosureType(SEEnclosure::kExtWall);
  storey->GetWalls()[0].SetOrientType(Vesk::kSouth);
  storey->GetWalls()[1].SetEnclosureType(SEEnclosure::kExtWall);
  storey->GetWalls()[1].SetOrientType(Vesk::kEast);
  struct Case {
    int kind, mode, o;
    double area;
  };
  const Case cases[] = {
      {5, 1, Vesk::kSouth, 30}, {6, 1, Vesk::kNorth, 30}, {7, 1, Vesk::kWest, 10},
      {5, 1, -1, 30 + 10},  // facades with an exterior wall: south and east
      {5, 0, Vesk::kSouth, 0}, {0, 1, Vesk::kSouth, 0}, {1, 1, -1, 0}, {5, 1, Vesk::kUp, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " mode " + std::to_string(c.mode) + " o " + std::to_string(c.o));
    CVesStdSetting::g_stdSet.SetBldgType(c.kind);
    CModelModeGuard mode(g_iSpcAreaMode, c.mode);
    EXPECT_DOUBLE_EQ(s->CalEnvelopArea(c.o), c.area);
    EXPECT_DOUBLE_EQ(s->CalEnvelopArea2(c.o), c.area);
  }
  // Only one of the two entered: the whole room falls back to its elements.
  WithWrite(room, [](AcDbEntity* e) { CPrRoom::SetEWSpcArea(e, 0.0); });
  CVesStdSetting::g_stdSet.SetBldgType(5);
  CModelModeGuard mode(g_iSpcAreaMode, 1);
  EXPECT_DOUBLE_EQ(s->CalEnvelopArea(-1), 0.0);
  EXPECT_DOUBLE_EQ(s->CalEnvelopArea(Vesk::kNorth), 30.0);
}

TEST_F(SpaceFromDrawing, outer_minus_areas_without_the_entity_fall_back) {
  SESpace s;
  s.SetHandle("FFFFF");
  s.SetUseAreaM2(7.5);
  s.SetBoundary(MakeRectPoly(0, 0, 2000, 3000));
  EXPECT_DOUBLE_EQ(s.GetOuterMinusAreaM(), 7.5);
  EXPECT_DOUBLE_EQ(s.GetOuterMinusAreaM2(), 6.0);
}

TEST_F(SpaceFromDrawing, apartments_and_the_empty_room_staircase_rule) {
  CCurEnvSetting env;
  env.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  TestSettings().env = &env;
  WithWrite(room, [](AcDbEntity* e) { CPrRoom::SetUsing(e, "空房间"); });
  int result = 0;
  SESpace* s = Init(result);
  ASSERT_EQ(result, 1);
  ASSERT_EQ(s->GetUsage(), "空房间");
  EXPECT_FALSE(s->IsInApartment());
  EXPECT_TRUE(s->IsStairSpace());

  // An apartment elsewhere on the storey leaves the room outside every apartment.
  auto* far = new SEApartment;
  far->SetBoundary(MakeRectPoly(10000, 0, 5000, 5000));
  storey->AddApartment(far);
  EXPECT_FALSE(s->IsInApartment());
  EXPECT_TRUE(s->IsStairSpace());

  auto* home = new SEApartment;
  home->SetBoundary(MakeRectPoly(-500, -500, 6000, 5000));
  storey->AddApartment(home);
  EXPECT_TRUE(s->IsInApartment());
  EXPECT_FALSE(s->IsStairSpace());
  EXPECT_TRUE(home->IsIn(*s));
  EXPECT_FALSE(far->IsIn(*s));

  // The drawing-level rule by entity: a space entity answers, a wall never.
  EXPECT_FALSE(IsStairSpace(Entity(room)));
  WithWrite(room, [](AcDbEntity* e) { CPrRoom::SetUsing(e, "楼梯间"); });
  EXPECT_TRUE(IsStairSpace(Entity(room)));
  EXPECT_FALSE(IsStairSpace(Entity(walls[0])));
  EXPECT_FALSE(IsStairSpace(Entity()));
}

TEST_F(SpaceFromDrawing, main_and_balcony_spaces_by_their_exterior_walls) {
  int result = 0;
  SESpace* s = Init(result);
  ASSERT_EQ(result, 1);
  s->SetUsage("卧室");
  // A neighbour beyond the interior walls leaves the south and east walls the only exterior ones.
  SESpace neighbour;
  storey->GetWalls()[2].SetRightSpace(&neighbour);
  storey->GetWalls()[3].SetRightSpace(&neighbour);
  EXPECT_EQ(s->IsMainSpace2(-1), 1);
  EXPECT_EQ(s->IsBalcSpace(), 0);
  // Flagged as a balcony's exterior wall, the south wall no longer makes a main space alone...
  WithWrite(walls[0], [](AcDbEntity* e) { CPrWall::SetIsBalcExtWall(e, 1); });
  EXPECT_EQ(s->IsMainSpace2(-1), 1);
  EXPECT_EQ(s->IsBalcSpace(), 0);
  // ...and with the east wall flagged too the room is a balcony space and no main one.
  WithWrite(walls[1], [](AcDbEntity* e) { CPrWall::SetIsBalcExtWall(e, 1); });
  EXPECT_EQ(s->IsMainSpace2(Vesk::kSouth), 0);
  EXPECT_EQ(s->IsBalcSpace(), 1);
  s->SetUsage("厨房");
  EXPECT_EQ(s->IsMainSpace2(-1), 0);
}

} // namespace
