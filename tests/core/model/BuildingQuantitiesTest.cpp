// BuildingQuantitiesTest.cpp - building areas, storey counts, heights and weight classes of box
// buildings against areas computed by hand, and window and envelope areas and window-to-wall
// ratios per orientation.
#include "QuantityFixture.h"

#include "core/CoreTestContext.h"
#include "model/ModelSetupSettings.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/TWorkSet.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kBuildingQuantitiesSouth = -std::numbers::pi / 2;
constexpr double kBuildingQuantitiesEastFacing = 0.0;

// Building areas of box buildings: each storey a 10 m × 8 m box (80 m²) with one heated room.
TEST(BuildingQuantities, BoxBuildingAreasAndHeights) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  struct Storey {
    int n, count;
    double height;
    int holds = 0; // 0 its outline and a room, 2 nothing (a frame of roofs)
  };
  const struct Case {
    const char* what;
    std::vector<Storey> storeys;
    double area, above, under, budAbove, budUnder, heightAbove, heightUnder;
    int nAbove, nUnder;
  } cases[] = {
      {"one storey", {{1, 1, 3.0}}, 80, 80, 0, 80, 0, 3.0, 0.0, 1, 0},
      {"two storeys", {{1, 1, 3.0}, {2, 1, 2.8}}, 160, 160, 0, 160, 0, 5.8, 0.0, 2, 0},
      {"a standard storey of count 3", {{1, 3, 3.0}}, 240, 240, 0, 240, 0, 9.0, 0.0, 3, 0},
      {"a basement numbered -1", {{-1, 1, 3.5}, {1, 2, 3.0}}, 240, 160, 80, 160, 80, 6.0, 3.5, 2, 1},
      // A storey never numbered counts in the total and, for CalBudArea, below ground.
      {"a storey numbered 0", {{0, 1, 3.0}, {1, 1, 3.0}}, 160, 80, 0, 80, 80, 3.0, 0.0, 1, 0},
      // The roof frame over the top storey is no storey: neither its height nor its line counts
      // (three 2.9 m storeys stand 8.7 m high, not 11.6 m). A frame without rooms below the top
      // storey is a storey all the same.
      {"three storeys under a roof frame",
       {{1, 1, 2.9}, {2, 1, 2.9}, {3, 1, 2.9}, {4, 1, 2.9, 2}}, 240, 240, 0, 240, 0, 8.7, 0.0, 3, 0},
      {"one 3.9 m storey under a roof frame", {{1, 1, 3.9}, {2, 1, 3.9, 2}}, 80, 80, 0, 80, 0, 3.9, 0.0, 1, 0},
      // A frame of roofs below the top storey (a lower roof) is a storey of the building all the
      // same: only the last storey can be the roof frame.
      {"a frame without rooms under a storey", {{1, 1, 3.0}, {2, 1, 3.0, 2}, {3, 1, 3.0}}, 160, 160, 0, 160, 0, 9.0, 0.0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuantityBuilding qb;
    for (const Storey& s : c.storeys) {
      SEStorey* st = qb.AddStorey(s.n, s.count, 0.0, s.height);
      if (s.holds == 0) {
        st->AddOutline(PlanBox(0, 0, 10, 8));
        qb.AddSpace(st);
      }
    }
    const SEBuilding& b = qb.Building();
    EXPECT_NEAR(b.CalBuildingArea(), c.area, 1e-9);
    EXPECT_NEAR(b.CalBudAreaAboveGround(), c.above, 1e-9);
    EXPECT_NEAR(b.CalBudAreaUnderGround(), c.under, 1e-9);
    double above = -1, under = -1;
    b.CalBudArea(above, under);
    EXPECT_NEAR(above, c.budAbove, 1e-9);
    EXPECT_NEAR(under, c.budUnder, 1e-9);
    EXPECT_NEAR(b.CalHeightAboveGround(), c.heightAbove, 1e-9);
    EXPECT_NEAR(b.CalHeightUnderGround(), c.heightUnder, 1e-9);
    EXPECT_EQ(b.CalNumStoreyAboveGround(), c.nAbove);
    EXPECT_EQ(b.CalNumStoreyUnderGround(), c.nUnder);
  }
  QuantityBuilding empty;
  EXPECT_EQ(empty.Building().CalBuildingArea(), 0.0);
  EXPECT_EQ(empty.Building().CalNumStoreyAboveGround(), 0);
}

TEST(BuildingQuantities, CourtyardOutlineTakesItsAreaOff) {
  // A 20 m square outer outline run clockwise with a 6 m square courtyard run counter-clockwise:
  // 400 − 36 m². The same outlines the other way round would give the negative.
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  QuantityBuilding qb;
  SEStorey* st = qb.AddStorey(1);
  st->AddOutline(PlanBox(0, 0, 20, 20, true));
  st->AddOutline(PlanBox(7, 7, 13, 13, false));
  qb.AddSpace(st);
  EXPECT_NEAR(st->CalBuildingArea(), 364.0, 1e-9);
  EXPECT_NEAR(st->CalExtPerimeter(), 80.0 + 24.0, 1e-9);
}

// The area bits each leave out the space they name: a 100 m² storey with a heated 30 m² living
// room and a 12 m² test space.
TEST(BuildingQuantities, AreaBitsSwitchTheSpacesTheyName) {
  const struct Case {
    const char* what;
    int bits;
    int storeyNo;
    const char* usage;
    bool heated;
    bool excluded;
    double area;
  } cases[] = {
      {"no bits", 0, 1, "卧室", false, false, 100},
      {"not counted by the room", 0, 1, "卧室", true, true, 88},
      {"1: unheated basement space", 1, -1, "卧室", false, false, 88},
      {"1: heated basement space", 1, -1, "卧室", true, false, 100},
      {"1: unheated space above ground", 1, 1, "卧室", false, false, 100},
      {"2: empty room", 2, 1, "空房间", true, false, 88},
      {"2: a room", 2, 1, "卧室", false, false, 100},
      {"4: unheated closed balcony", 4, 1, "封闭阳台", false, false, 88},
      {"4: heated closed balcony is no closed balcony", 4, 1, "封闭阳台", true, false, 100},
      {"8: unheated space", 8, 1, "卧室", false, false, 88},
      {"8: heated space", 8, 1, "卧室", true, false, 100},
      {"1+2+8 together: unheated empty room", 1 | 2 | 8, 1, "空房间", false, false, 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetBldgAreaFlag(0xF, 0);
    CVesStdSetting::g_stdSet.SetBldgAreaFlag(c.bits, 1);
    QuantityBuilding qb;
    SEStorey* st = qb.AddStorey(c.storeyNo);
    st->AddOutline(PlanBox(0, 0, 10, 10));
    qb.AddSpace(st, "起居室", true, 30.0);
    SESpace* test = qb.AddSpace(st, c.usage, c.heated, 12.0);
    test->SetFeature(SESpace::kExcluded, c.excluded);
    EXPECT_NEAR(st->CalBuildingArea(), c.area, 1e-9);
  }
}

TEST(BuildingQuantities, StoreysWithoutCountedSpacesHaveNoArea) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  QuantityBuilding qb;
  SEStorey* bare = qb.AddStorey(1);
  bare->AddOutline(PlanBox(0, 0, 10, 8));
  EXPECT_EQ(bare->CalBuildingArea(), 0.0) << "an outline without spaces";
  SEStorey* cold = qb.AddStorey(2);
  cold->AddOutline(PlanBox(0, 0, 10, 8));
  qb.AddSpace(cold, "卧室", false, 20.0);
  qb.AddSpace(cold, "卧室", false, 20.0);
  EXPECT_NEAR(cold->CalBuildingArea(), 80.0, 1e-9) << "no bits: the unheated spaces count";
  CVesStdSetting::g_stdSet.SetBldgAreaFlag(8, 1);
  EXPECT_EQ(cold->CalBuildingArea(), 0.0) << "bit 8: every space unheated";
}

// Storeys above ground: a roof storey (last, no spaces) ends the count; a storey without spaces in
// the middle counts; low storeys count only under CountLowStorey.
TEST(BuildingQuantities, StoreyCountAboveGround) {
  struct Storey {
    int n, count;
    double height;
    bool spaces;
  };
  const struct Case {
    const char* what;
    std::vector<Storey> storeys;
    int countLow;
    int expected;
  } cases[] = {
      {"roof storey last", {{1, 1, 3, true}, {2, 2, 3, true}, {4, 1, 3, false}}, 0, 3},
      {"storey without spaces in the middle", {{1, 1, 3, true}, {2, 1, 3, false}, {3, 1, 3, true}}, 0, 3},
      {"0.9 m storey not counted", {{1, 1, 3, true}, {2, 1, 0.9, true}, {3, 1, 3, true}}, 0, 2},
      {"1.0 m storey counted", {{1, 1, 3, true}, {2, 1, 1.0, true}, {3, 1, 3, true}}, 0, 3},
      {"0.9 m storey under CountLowStorey", {{1, 1, 3, true}, {2, 1, 0.9, true}, {3, 1, 3, true}}, 1, 3},
      {"low roof storey last is skipped, not ending", {{1, 1, 3, true}, {2, 1, 0.5, false}}, 0, 1},
      {"basement not counted", {{-1, 1, 3, true}, {1, 1, 3, true}}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedValue<int> countLow(g_iCountLowStorey, c.countLow);
    QuantityBuilding qb;
    ASSERT_DOUBLE_EQ(g_dLowStoreyMaxH, 1.0) << "1000 mm in a metre model";
    for (const Storey& s : c.storeys) {
      SEStorey* st = qb.AddStorey(s.n, s.count, 0.0, s.height);
      if (s.spaces)
        qb.AddSpace(st);
    }
    EXPECT_EQ(qb.Building().CalNumStoreyAboveGround(), c.expected);
  }
}

// A wall of a fixed mass, so that the weight classes can be met exactly.
class MassWall : public SEWall {
public:
  explicit MassWall(double kg) : m_kg(kg) {}
  double CalcWeight() const override { return m_kg; }

private:
  double m_kg;
};

TEST(BuildingQuantities, WeightClassesAtTheirLimits) {
  // A 10 m × 10 m storey of count 2: 200 m² of building area; its walls weigh kg/m² × 100 each
  // storey. No project settings: the model's own area is used.
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct Case {
    double perArea;
    int type;
  } cases[] = {{730.1, 0}, {730.0, 1}, {150.0, 1}, {149.9, 2}, {0.0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perArea);
    QuantityBuilding qb;
    SEStorey* st = qb.AddStorey(1, 2);
    st->AddOutline(PlanBox(0, 0, 10, 10));
    qb.AddSpace(st);
    auto* w = new MassWall(c.perArea * 100.0);
    w->SetStorey(st);
    st->AddWall(w);
    EXPECT_NEAR(qb.Building().CalcWeight(), c.perArea * 200.0, 1e-6);
    EXPECT_NEAR(qb.Building().CalcWeightPerArea(), c.perArea, 1e-9);
    EXPECT_EQ(qb.Building().CalcWeightType(), c.type);
  }
  QuantityBuilding none;
  EXPECT_EQ(none.Building().CalcWeightPerArea(), 0.0) << "no area: no division";
}

// Window and envelope areas of a storey 1 of count 2 (a 10 m south wall with two 2 × 1.5 windows,
// an 8 m east wall with one 1 × 1 window, 3 m high) over a basement (-1) with a 10 m south wall and
// a 1 × 1 window, and a roof with a 1 × 1 skylight.
TEST(BuildingQuantities, WindowAreasAndWindowToWallRatiosPerOrientation) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  QuantityBuilding qb;
  SEStorey* base = qb.AddStorey(-1, 1, -3.0, 3.0);
  SESpace* cellar = qb.AddSpace(base);
  SEWall* bw = qb.AddWall(base, cellar, 0, 0, 10, 0, kBuildingQuantitiesSouth, Vesk::kSouth);
  qb.AddWindow(bw, 1, 1);
  SEStorey* st = qb.AddStorey(1, 2, 0.0, 3.0);
  SESpace* room = qb.AddSpace(st);
  SEWall* south = qb.AddWall(st, room, 0, 0, 10, 0, kBuildingQuantitiesSouth, Vesk::kSouth);
  qb.AddWindow(south, 2, 1.5);
  qb.AddWindow(south, 2, 1.5);
  SEWall* east = qb.AddWall(st, room, 10, 0, 10, 8, kBuildingQuantitiesEastFacing, Vesk::kEast);
  qb.AddWindow(east, 1, 1);

  const SEBuilding& b = qb.Building();
  // By hand: south windows 2 × 6 + 1, east 2 × 1; south walls 2 × 30 + 30, east 2 × 24.
  const struct Case {
    int o;
    double win, envelope, ratio;
  } cases[] = {
      {Vesk::kSouth, 13.0, 90.0, 12.0 / 60.0},
      {Vesk::kEast, 2.0, 48.0, 2.0 / 48.0},
      {Vesk::kNorth, 0.0, 0.0, 0.0},
      {-1, 15.0, 138.0, 14.0 / 108.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.o);
    EXPECT_NEAR(b.CalWinArea(c.o), c.win, 1e-9);
    EXPECT_NEAR(b.CalEnvelopArea(c.o), c.envelope, 1e-9);
    EXPECT_NEAR(b.CalWinRatio(c.o), c.ratio, 1e-9) << "the basement is left out of the ratio";
  }
  // The single-glazed share looks at storey 1 only, or the first storey with anyFirst.
  double single = -1, total = -1;
  EXPECT_EQ(b.CalGrdFloor1GlsWinAreaRatio(single, total, Vesk::kSouth, 0), 0.0);
  EXPECT_NEAR(total, 6.0, 1e-9);
  EXPECT_EQ(b.CalGrdFloor1GlsWinAreaRatio(single, total, Vesk::kSouth, 1), 0.0);
  EXPECT_NEAR(total, 1.0, 1e-9) << "anyFirst: the basement is the first storey";
}

// External wall area by kind, border and the surface bits: each wall has 10 m² of external surface.
TEST(BuildingQuantities, SideAreaByKindBorderAndSurfaceBits) {
  const struct Case {
    const char* what;
    SEEnclosure::EnclosureType kind;
    int border;
    int bits;
    const char* usage;
    bool heated;
    bool twoSides;
    double groundRatio;
    double area;
  } cases[] = {
      {"external wall", SEEnclosure::kExtWall, 0, 0, "卧室", true, false, 0, 10},
      {"gable wall, border 7", SEEnclosure::kGableWall, 7, 0, "卧室", true, false, 0, 10},
      {"external wall, settlement joint border", SEEnclosure::kExtWall, 1, 0, "卧室", true, false, 0, 0},
      {"external wall of an empty room, bit 2", SEEnclosure::kExtWall, 0, 2, "空房间", true, false, 0, 0},
      {"external wall of an empty room, no bits", SEEnclosure::kExtWall, 0, 0, "空房间", true, false, 0, 10},
      {"closed balcony's wall, bit 4", SEEnclosure::kExtWall, 0, 4, "封闭阳台", false, false, 0, 0},
      {"balcony partition, both sides, bit 4: face area", SEEnclosure::kBalconyAdjWall, 5, 4, "卧室", true, true, 0, 30},
      {"balcony partition, both sides, no bit 4", SEEnclosure::kBalconyAdjWall, 5, 0, "卧室", true, true, 0, 0},
      {"balcony partition, one side", SEEnclosure::kBalconyAdjWall, 5, 0, "卧室", true, false, 0, 10},
      {"underground wall partly buried", SEEnclosure::kUndergroundWall, 4, 0, "卧室", true, false, 0.25, 7.5},
      {"underground wall, other border", SEEnclosure::kUndergroundWall, 0, 0, "卧室", true, false, 0.25, 0},
      {"inner wall", SEEnclosure::kInnerWall, 0, 0, "卧室", true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetBldgSurfAreaFlag(c.bits, 1);
    QuantityBuilding qb;
    SEStorey* st = qb.AddStorey(1, 2);
    SESpace* room = qb.AddSpace(st, c.usage, c.heated);
    SEWall* w = qb.AddWall(st, room, 0, 0, 10, 0, kBuildingQuantitiesSouth, Vesk::kSouth); // face 30 m²
    w->SetEnclosureType(c.kind);
    w->SetBorder(c.border);
    w->SetExtSurfArea(10.0);
    w->SetGroundRatio(c.groundRatio);
    if (c.twoSides)
      w->SetRightSpace(qb.AddSpace(st));
    EXPECT_NEAR(st->CalSideArea(), c.area, 1e-6);
    EXPECT_NEAR(qb.Building().CalSideArea(), 2 * c.area, 1e-6) << "count 2";
  }
}

// The exposed surface and volume of a two-storey box: storey 1 10 × 8 × 3 m with four walls,
// storey 2 10 × 4 × 3 m on its south half with three walls of its own. The roof counted is the half
// of storey 1 that storey 2 leaves uncovered (40 m²); storey 2's own top would come from a roof
// storey or slabs above it.
TEST(BuildingQuantities, ExternalSurfaceVolumeAndShapeCoefficient) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  QuantityBuilding qb;
  SEStorey* s1 = qb.AddStorey(1, 1, 0.0, 3.0);
  s1->AddOutline(PlanBox(0, 0, 10, 8));
  SESpace* r1 = qb.AddSpace(s1);
  SEStorey* s2 = qb.AddStorey(2, 1, 3.0, 3.0);
  s2->AddOutline(PlanBox(0, 0, 10, 4));
  SESpace* r2 = qb.AddSpace(s2);
  const struct {
    SEStorey* s;
    SESpace* r;
    double len;
  } walls[] = {{s1, r1, 10}, {s1, r1, 8}, {s1, r1, 10}, {s1, r1, 8}, {s2, r2, 10}, {s2, r2, 4}, {s2, r2, 4}};
  double side = 0.0;
  for (const auto& w : walls) {
    SEWall* wall = qb.AddWall(w.s, w.r, 0, 0, w.len, 0, kBuildingQuantitiesSouth, Vesk::kSouth);
    wall->SetExtSurfArea(w.len * 3.0);
    side += w.len * 3.0;
  }
  const SEBuilding& b = qb.Building();
  EXPECT_NEAR(b.CalSideArea(), side, 1e-6);
  EXPECT_NEAR(b.CalRoofSurfArea().value(), 40.0, 1e-6) << "the uncovered half of storey 1; storey 2 is the top";
  EXPECT_NEAR(b.CalExtSurfArea().value(), side + 40.0, 1e-6);
  const double volume = 3.0 * 80.0 + 3.0 * 40.0;
  EXPECT_NEAR(b.CalVolume(), volume, 1e-6);
  EXPECT_NEAR(b.CalShapeCoef().value(), (side + 40.0) / volume, 1e-9);
  QuantityBuilding empty;
  EXPECT_EQ(empty.Building().CalShapeCoef().value(), 0.0) << "no volume";
}

// Building-use type areas: two types with equal largest areas (the first is the largest), a usage
// without room type going to the last type, empty rooms left out.
TEST(BuildingQuantities, UseTypeAreasAndTheFirstOfEqualLargest) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetBldUseTypeNames("办公建筑, 宾馆建筑, 公建通用");
  TWorkSet ws;
  TestSettings().workSet = &ws;
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  ASSERT_NE(list, nullptr);
  for (auto [name, bldg] : {std::pair{"办公室甲", "办公建筑"}, {"客房甲", "宾馆建筑"}}) {
    auto* rt = new CPrRoomType;
    rt->IsCustom = 1;
    rt->Name = name;
    rt->BldgType = bldg;
    ASSERT_TRUE(list->Append(rt));
  }
  QuantityBuilding qb;
  SEStorey* s1 = qb.AddStorey(1, 2);
  qb.AddSpace(s1, "办公室甲", true, 50.0); // 2 × 50
  qb.AddSpace(s1, "空房间", true, 500.0); // never counted
  SEStorey* s2 = qb.AddStorey(3, 1);
  qb.AddSpace(s2, "客房甲", true, 100.0);
  qb.AddSpace(s2, "无此类型", true, 30.0); // no room type: the last type
  std::vector<double> areas;
  qb.Building().CalBldEachUseTypeArea(areas);
  EXPECT_EQ(areas, (std::vector<double>{100.0, 100.0, 30.0}));
  EXPECT_EQ(qb.Building().CalBldUseTypeMaxVal(), 0) << "equal largest: the first";
  EXPECT_EQ(qb.Building().CalBldUseTypeAreaVal(2), 30.0);
  EXPECT_EQ(qb.Building().CalBldUseTypeAreaVal(3), 0.0) << "out of range";
  EXPECT_TRUE(qb.Building().IfMoreBldUseType());
  TestSettings().workSet = nullptr;
  std::vector<double> none;
  qb.Building().CalBldEachUseTypeArea(none);
  EXPECT_EQ(none, (std::vector<double>{0.0, 0.0, 0.0})) << "no current working set: nothing added";
}

} // namespace
