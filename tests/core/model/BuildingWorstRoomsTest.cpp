// BuildingWorstRoomsTest.cpp - which rooms the building's smallest opening ratios and worst window
// ratios take: the openable-area room filter of the current rule, code ties in code-page-936 order,
// and the mean K and SC of the worst room's windows asked by kind alone.
#include "MeanFixture.h"
#include "QuantityFixture.h"

#include "core/CoreTestContext.h"
#include "model/ModelModes.h"
#include "settings/TWorkSet.h"

#include <gtest/gtest.h>

#include <numbers>
#include <set>
#include <tuple>
#include <string>

namespace {

constexpr double kBuildingWorstRoomsSouthFacing = -std::numbers::pi / 2;
constexpr double kBuildingWorstRoomsNorthFacing = std::numbers::pi / 2;

// The room names the test's openable-area filter admits.
std::set<std::string>& Admitted() {
  static std::set<std::string> names;
  return names;
}
bool AdmitListed(const std::string& name) { return Admitted().count(name) != 0; }

// One room of 20 m² of use area on the storey behind a 10 m × 3 m south wall holding a window of
// w × 1.5 m (none when w is 0).
SESpace* Room(QuantityBuilding& qb, SEStorey* st, const char* code, const char* desc, double w) {
  SESpace* sp = qb.AddSpace(st, "卧室", true, 20.0);
  sp->SetCode(code);
  sp->SetDesc(desc);
  SEWall* wall = qb.AddWall(st, sp, 0, 0, 10, 0, kBuildingWorstRoomsSouthFacing, Vesk::kSouth);
  sp->AddWall(wall);
  if (w > 0)
    qb.AddWindow(wall, w, 1.5);
  return sp;
}

// Storey 1: "B" 卧室 (window 2 m wide: window-to-floor 3/20), "A" 客厅 (1 m: 1.5/20), "C" of the
// generic room type (0.8 m: 1.2/20), which the filter knows by the project's default room usage
// (a residential project: 起居室).
TEST(BuildingWorstRooms, SmallestRatiosTakeOnlyTheRoomsTheOpenAreaFilterAdmits) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  TWorkSet ws;
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  QuantityBuilding qb;
  qb.Building().SetWorkSet(&ws);
  SEStorey* st = qb.AddStorey(1);
  SESpace* b = Room(qb, st, "B", "卧室", 2.0);
  SESpace* a = Room(qb, st, "A", "客厅", 1.0);
  SESpace* c = Room(qb, st, "C", "房间", 0.8);

  const struct {
    const char* what;
    bool filter;
    std::set<std::string> admitted;
    SESpace* space;
    double window;
  } cases[] = {
      {"no openable-area item: every room", false, {}, c, 1.2},
      {"only bedrooms", true, {"卧室"}, b, 3.0},
      {"bedrooms and living rooms", true, {"卧室", "客厅"}, a, 1.5},
      {"the generic room by the project's room usage", true, {"起居室"}, c, 1.2},
      {"the generic type's own name is no name", true, {"房间"}, nullptr, 0.0},
      {"nothing admitted", true, {}, nullptr, 0.0},
  };
  for (const auto& k : cases) {
    Admitted() = k.admitted;
    TestModel().openAreaFilter = k.filter ? &AdmitListed : nullptr;
    SESpace* space = nullptr;
    double win = -1, floor = -1, ratio = -1;
    qb.Building().CalMinWinRatio2Ground(space, win, floor, ratio, 0);
    EXPECT_EQ(space, k.space) << k.what;
    EXPECT_NEAR(win, k.window, 1e-9) << k.what;
    EXPECT_NEAR(floor, k.space ? 20.0 : 0.0, 1e-9) << k.what;
    EXPECT_NEAR(ratio, k.space ? k.window / 20.0 : 99.0, 1e-9) << k.what;
    // The openable-to-floor form filters alike (windows of no opening type open 0.3 of their area).
    qb.Building().CalMinOpenRatio2Ground(space, win, floor, ratio, 0);
    EXPECT_EQ(space, k.space) << k.what;
    EXPECT_NEAR(ratio, k.space ? 0.3 * k.window / 20.0 : 99.0, 1e-9) << k.what;
  }
  Admitted().clear();
}

// Equal ratios go to the smaller code in code-page-936 byte order, where 啊 (B0 A1) comes before
// 一 (D2 BB) although its UTF-8 bytes (E5 95 8A) come after those of 一 (E4 B8 80); whichever is
// visited first.
TEST(BuildingWorstRooms, EqualSmallestRatiosGoToTheSmallerCodeInCodePage936) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  for (bool yiFirst : {true, false}) {
    QuantityBuilding qb;
    SEStorey* st = qb.AddStorey(1);
    const char* first = yiFirst ? "一" : "啊";
    const char* second = yiFirst ? "啊" : "一";
    SESpace* s1 = Room(qb, st, first, "卧室", 2.0);
    SESpace* s2 = Room(qb, st, second, "卧室", 2.0);
    SESpace* space = nullptr;
    double win = 0, floor = 0, ratio = 0;
    qb.Building().CalMinWinRatio2Ground(space, win, floor, ratio, 0);
    EXPECT_EQ(space, yiFirst ? s2 : s1) << "visited first: " << first;
    EXPECT_EQ(space->GetCode(), "啊");
    EXPECT_NEAR(ratio, 0.15, 1e-9);
  }
}

// Storey 1 (3 m high): room S behind a 10 m south wall with windows of K 2.5 / SC 0.6 (2 × 1.5 m)
// and K 2.0 / SC 0.5 (1 × 1.5 m), window-to-wall 4.5/30; room N behind a 10 m north wall with one
// window of K 3.0 / SC 0.8 (2 × 1.5 m), 3/30. South is the worse facade, so the means are S's.
TEST(BuildingWorstRooms, MeansOfTheWorstRoomsWindowsByKindAlone) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  ScopedValue<int> bay(g_iBayWinMode, 0);
  TWorkSet ws;
  FillMeanLibrary(ws);
  TItemGroup* grp = ws.m_structLib.GetStructGroup("外窗");
  ASSERT_NE(grp, nullptr);
  for (const auto& [id, k, sc] : {std::tuple{6, 2.0, 0.5}, std::tuple{7, 3.0, 0.8}}) {
    auto* make = new TMatStruct("构造" + std::to_string(id));
    make->SetIdText(std::to_string(id));
    make->SetUValue(k);
    make->SetSC(sc);
    make->SetParent(grp);
    grp->AddTail(make);
  }
  QuantityBuilding qb;
  qb.Building().SetWorkSet(&ws);
  SEStorey* st = qb.AddStorey(1);
  SESpace* s = qb.AddSpace(st, "卧室", true, 20.0);
  SEWall* south = qb.AddWall(st, s, 0, 0, 10, 0, kBuildingWorstRoomsSouthFacing, Vesk::kSouth);
  s->AddWall(south);
  qb.AddWindow(south, 2, 1.5, 5);
  qb.AddWindow(south, 1, 1.5, 6);
  SESpace* n = qb.AddSpace(st, "卧室", true, 20.0);
  SEWall* north = qb.AddWall(st, n, 10, 8, 0, 8, kBuildingWorstRoomsNorthFacing, Vesk::kNorth);
  n->AddWall(north);
  qb.AddWindow(north, 2, 1.5, 7);
  const SEBuilding& bld = qb.Building();

  const double meanK = (3.0 * 2.5 + 1.5 * 2.0) / 4.5;
  const double meanSC = (3.0 * 0.6 + 1.5 * 0.5) / 4.5;
  EXPECT_NEAR(bld.CalWorstSpcWinRatioSpcFlatWinKSC(0), meanK, 1e-9);
  EXPECT_NEAR(bld.CalWorstSpcWinRatioSpcFlatWinKSC(1), meanSC, 1e-9);
  // The full form names the room and the facade behind these means.
  const SESpace* space = nullptr;
  Vesk::OrientType o = Vesk::kOrientUndetermined;
  EXPECT_NEAR(bld.CalWorstSpcWinRatioSpcFlatWinKSC(space, o, 0), meanK, 1e-9);
  EXPECT_EQ(space, s);
  EXPECT_EQ(o, Vesk::kSouth);
  // No bay windows: no worst bay-window room, mean 0 of either kind.
  EXPECT_EQ(bld.CalWorstSpcWinRatioSpcBayWinKSC(0), 0.0);
  EXPECT_EQ(bld.CalWorstSpcWinRatioSpcBayWinKSC(1), 0.0);
  EXPECT_EQ(g_iBayWinMode, 0) << "the bay-window mode is put back";
}

} // namespace
