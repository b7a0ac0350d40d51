// BuildingAttribTest.cpp - the building's attribute queries: the key grammar, the dispatch order,
// the cache (on, off, dropped by model edits), a key table over a small building computed by hand,
// the bay-window existence key, and every calculation mode put back after every key.
#include "QuantityFixture.h"

#include "core/CoreTestContext.h"
#include "core/GlobalSettingsGuard.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEDoor.h"
#include "model/SEFloor.h"
#include "model/SELinearThermal.h"

#include "records/SEExtShading.h"
#include "records/SESlabShading.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

constexpr double kSouthFacing = -std::numbers::pi / 2;
constexpr double kEastFacing = 0.0;
constexpr double kNorthFacing = std::numbers::pi / 2;

TMatStruct* AddStruct(TWorkSet& ws, const char* group, int id, double k, double sc = 0.0) {
  TItemGroup* grp = ws.m_structLib.GetStructGroup(group);
  if (!grp) {
    grp = new TItemGroup(group);
    grp->SetParent(&ws.m_structLib);
    ws.m_structLib.AddTail(grp);
  }
  auto* st = new TMatStruct(std::string("构造") + std::to_string(id));
  st->SetIdText(std::to_string(id));
  st->SetUValue(k);
  st->SetSC(sc);
  st->SetParent(grp);
  grp->AddTail(st);
  return st;
}

// One storey numbered 1, 3 m high, a heated 10 m × 8 m room with:
//   south wall 10 m (K 0.5) holding a 2 × 1.5 window (K 2.5, SC 0.6),
//   east wall 8 m (K 0.6) holding a 1 × 1 window (K 2.5, SC 0.4) and a 1 × 2.1 door (K 2.0,
//   solar absorptance 0.7),
//   north wall 10 m (K 0.5) without openings, no west wall,
//   a roof 10 × 8 (K 0.4).
// Library extras: "凸窗顶板" first construction K 1.1, "接触室外顶板" first K 0.9.
class AttribBench {
public:
  AttribBench() {
    m_ws.SetThermalMethod(0);
    m_ws.m_curEnvSetting.SetConsiderRQ(0);
    m_ws.m_structLib.Clear();
    AddStruct(m_ws, "外墙", 1, 0.5);
    AddStruct(m_ws, "外墙", 2, 0.6);
    AddStruct(m_ws, "屋顶", 3, 0.4);
    AddStruct(m_ws, "外窗", 5, 2.5, 0.6);
    AddStruct(m_ws, "外窗", 6, 2.5, 0.4);
    AddStruct(m_ws, "外窗", 7, 0.8, 0.5);
    AddStruct(m_ws, "外门", 8, 2.0)->SetRou(0.7);
    AddStruct(m_ws, "凸窗顶板", 9, 1.1);
    AddStruct(m_ws, "接触室外顶板", 10, 0.9);
    b().SetWorkSet(&m_ws);
    storey = m_qb.AddStorey(1);
    storey->AddOutline(PlanBox(0, 0, 10, 8));
    room = m_qb.AddSpace(storey);
    south = m_qb.AddWall(storey, room, 0, 0, 10, 0, kSouthFacing, Vesk::kSouth);
    south->SetStructId(1);
    southWin = m_qb.AddWindow(south, 2, 1.5, 5);
    east = m_qb.AddWall(storey, room, 10, 0, 10, 8, kEastFacing, Vesk::kEast);
    east->SetStructId(2);
    m_qb.AddWindow(east, 1, 1, 6);
    door = NewDoor(&b());
    SetFace(*door, Upright(PlanRect(3, 0, 1.0, 2.1)));
    door->SetStorey(storey);
    door->SetHost(east);
    door->SetOrientType(Vesk::kEast);
    door->SetStructureId(8);
    east->AddOpening(door);
    north = m_qb.AddWall(storey, room, 10, 8, 0, 8, kNorthFacing, Vesk::kNorth);
    north->SetStructId(1);
    SEFloor* roof = NewFloor(&b());
    roof->SetStorey(storey);
    roof->SetStructId(3);
    roof->SetDownSpace(room);
    roof->SetOrientType(Vesk::kUp);
    SetFace(*roof, PlanRect(0, 0, 10, 8, 3.0));
    storey->GetFloors().Append(roof);
  }
  SEBuilding& b() { return m_qb.Building(); }
  TWorkSet& ws() { return m_ws; }
  QuantityBuilding& qb() { return m_qb; }

  SEStorey* storey = nullptr;
  SESpace* room = nullptr;
  SEWall *south = nullptr, *east = nullptr, *north = nullptr;
  SEWindow* southWin = nullptr;
  SEDoor* door = nullptr;

private:
  TWorkSet m_ws;
  QuantityBuilding m_qb;
};

// The cache switch read from a settings file of a private installation folder.
void ReadUseCache(int on) {
  std::string folder = GetTempFolder() + "attrib-cache-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder.data()));
  std::error_code ec;
  std::filesystem::create_directories(folder + "/sys", ec);
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8("[其他设置]\n使用缓存=" + std::to_string(on) + "\n", bytes));
  ASSERT_TRUE(WriteFileAtomic(folder + "/sys/vesk.ini", bytes));
  {
    ScopedAppRoot root(folder);
    veskSet.InitGlobal();
  }
  std::filesystem::remove_all(folder, ec);
  ASSERT_EQ(veskSet.IsUseCache(), on);
}

struct Answer {
  int result;
  double value;
};

Answer Ask(SEBuilding& b, const std::string& key) {
  double v = -123.0;
  const int r = b.CalAttrib(key, v);
  return {r, v};
}

// Rows of the key table over the bench, by hand:
//   facades: south wall 30 m² (window 3), east 24 m² (window 1, door 2.1), north 30 m²;
//   opaque wall areas south 27, east 24 − 1 − 2.1 = 20.9, north 30.
TEST(BuildingAttrib, KeyTableOverAHandComputedBuilding) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  AttribBench bench;
  bench.ws().m_curEnvSetting.SetStairWellNotClosed(1);
  bench.ws().m_curEnvSetting.SetCurtainWallWithVentilation(0);
  const double wallKAll = (0.5 * 27 + 0.6 * 20.9 + 0.5 * 30) / (27 + 20.9 + 30);
  const struct Row {
    const char* key;
    int result;
    double value;
  } rows[] = {
      // window ratios: window area over the facade's wall area
      {"窗墙比-南向", 1, 3.0 / 30.0},
      {"窗墙比_南向", 1, 3.0 / 30.0},
      {"窗墙比-东向", 1, 1.0 / 24.0},
      {"窗墙比", 1, 4.0 / 84.0},
      {"窗墙比-平均", 1, 4.0 / 84.0},
      {"窗墙比_平均", 1, 4.0 / 84.0},
      {"窗墙比-北向", 1, 0.0},   // walls without windows: a valid 0
      {"窗墙比-西向", 0, 0.0},   // no wall at all: not available
      {"外墙主体比-南向", 1, 27.0 / 30.0}, // the main body leaves the window out
      // wall areas (base areas, openings included)
      {"外墙S", 1, 84.0},
      {"外墙S-东向", 1, 24.0},
      {"外墙主体S-北向", 1, 30.0},
      // mean wall K over the opaque areas
      {"外墙K-南向", 1, 0.5},
      {"外墙K-东向", 1, 0.6},
      {"外墙K", 1, wallKAll},
      {"外墙主体K-东向", 1, 0.6},
      {"梁柱K", 0, 0.0},
      // roof
      {"屋顶K", 1, 0.4},
      {"屋顶K-平均", 1, 0.4},
      {"屋顶主体K", 1, 0.4},
      // windows: all K 2.5; SC south 0.6, east 0.4; SHGC = 0.87 SC
      {"外窗K", 1, 2.5},
      {"外窗K-南向", 1, 2.5},
      {"外窗SC-南向", 1, 0.6},
      {"外窗SC-东向", 1, 0.4},
      {"外窗SHGC-南向", 1, 0.6 * 0.87},
      {"凸窗K", 0, 0.0},
      {"有凸窗", 1, 0.0},
      // doors: the east door of the heated room, K 2.0
      {"外门K", 1, 2.0},
      {"所有外门K-平均", 1, 2.0},
      {"外门阳台门K-东向", 1, 2.0},
      {"外门阳台门K-南向", 0, 0.0},
      {"非采暖空间外门K", 0, 0.0}, // the only door is in a heated room
      {"户门K", 0, 0.0},
      // library constructions of a group
      {"顶层阳台顶板K", 1, 0.9},
      {"首层阳台底板K", 0, 0.0}, // no "接触室外底板" group
      // building figures
      {"节能计算面积", 1, 80.0},
      {"地上高度", 1, 3.0},
      {"地下高度", 0, 0.0},
      {"一层层高", 1, 3.0},
      {"地下层数", 0, 0.0},
      {"楼梯间不封闭", 1, 1.0},   // project settings as set below
      {"幕墙独立通风", 1, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    const Answer a = Ask(bench.b(), r.key);
    EXPECT_EQ(a.result, r.result);
    EXPECT_NEAR(a.value, r.value, 1e-9);
  }
}

TEST(BuildingAttrib, OpaqueDoorScComposesKAndAbsorptanceOfTheFacade) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  AttribBench bench;
  // SC = K ρ / 16.5 of the east door: 2.0 × 0.7 / 16.5.
  Answer a = Ask(bench.b(), "外门阳台门P-东向");
  EXPECT_EQ(a.result, 1);
  EXPECT_NEAR(a.value, 0.7, 1e-9);
  a = Ask(bench.b(), "外门阳台门SC-东向");
  EXPECT_EQ(a.result, 1);
  EXPECT_NEAR(a.value, 2.0 * 0.7 / 16.5, 1e-9);
  EXPECT_NEAR(Ask(bench.b(), "外窗非透明部分SC-东向").value, 2.0 * 0.7 / 16.5, 1e-9);
  a = Ask(bench.b(), "外门阳台门SC-南向");
  EXPECT_EQ(a.result, 0) << "no south door";
  EXPECT_EQ(a.value, 0.0);
}

// "窗墙比-东向": east walls without windows give a valid 0; no east walls at all give "not available".
TEST(BuildingAttrib, EastWindowRatioWithAndWithoutEastWalls) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  for (bool eastWall : {true, false}) {
    SCOPED_TRACE(eastWall ? "an east wall without windows" : "no east wall");
    QuantityBuilding qb;
    SEStorey* st = qb.AddStorey(1);
    SESpace* room = qb.AddSpace(st);
    SEWall* s = qb.AddWall(st, room, 0, 0, 10, 0, kSouthFacing, Vesk::kSouth);
    qb.AddWindow(s, 2, 1.5);
    if (eastWall)
      qb.AddWall(st, room, 10, 0, 10, 8, kEastFacing, Vesk::kEast);
    const Answer a = Ask(qb.Building(), "窗墙比-东向");
    EXPECT_EQ(a.result, eastWall ? 1 : 0);
    EXPECT_EQ(a.value, 0.0);
  }
}

// Bay windows are known by their area: a bay window of K 0.8 (below 1) still counts.
TEST(BuildingAttrib, BayWindowsOfSmallKStillCount) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  AttribBench bench;
  SEWindow* bay = bench.qb().AddWindow(bench.north, 2, 1.5, 7);
  bay->SetFeature(SEEnclosure::kBayWindowPart, true);
  Answer a = Ask(bench.b(), "有凸窗");
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.value, 1.0);
  a = Ask(bench.b(), "有凸窗-北向");
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.value, 1.0);
  a = Ask(bench.b(), "有凸窗-南向");
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.value, 0.0) << "the south window is no bay window";
  a = Ask(bench.b(), "凸窗K");
  EXPECT_EQ(a.result, 1);
  EXPECT_NEAR(a.value, 0.8, 1e-9);
  // The bay window stays out of the ordinary window means under the standard's glass switch off.
  a = Ask(bench.b(), "外窗K-北向");
  EXPECT_NEAR(a.value, 0.8, 1e-9) << "no glass switch: every window counts";
}

// Bay-window slab keys fall back to the library's first construction when the building's slab flag
// and the standard's bit 3 allow it.
TEST(BuildingAttrib, BaySlabKeysFallBackToTheLibrary) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  AttribBench bench;
  Answer a = Ask(bench.b(), "凸窗顶板K");
  EXPECT_EQ(a.result, 0) << "no slab flag";
  bench.b().SetBaySlabs(false, true, false);
  bench.b().DropCachedList();
  a = Ask(bench.b(), "凸窗顶板K");
  EXPECT_EQ(a.result, 0) << "the standard does not allow the library";
  CVesStdSetting::g_stdSet.SetOtherFlag(8, 1);
  bench.b().DropCachedList();
  a = Ask(bench.b(), "凸窗顶板K");
  EXPECT_EQ(a.result, 1);
  EXPECT_NEAR(a.value, 1.1, 1e-12);
  a = Ask(bench.b(), "凸窗底板K");
  EXPECT_EQ(a.result, 0) << "no bottom-slab flag and no group";
}

// Balcony slabs over windows: the least projection per facade; seasonal coefficients of the
// one-sided windows.
TEST(BuildingAttrib, BalconySlabDepthAndSeasonalShadingWalks) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  AttribBench bench;
  struct Row {
    const char* key;
    int result;
    double value;
  };
  auto check = [&](std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.key);
      bench.b().DropCachedList();
      const Answer a = Ask(bench.b(), r.key);
      EXPECT_EQ(a.result, r.result);
      EXPECT_NEAR(a.value, r.value, 1e-12);
    }
  };
  // No slab yet: no balcony, depth 0; the windows have no seasonal coefficients; no north window.
  check({{"最小阳台进深", 1, 0.0}, {"是否有阳台遮阳", 1, 0.0}, {"有活动外遮阳2560-南向", 1, 0.0},
         {"有活动外遮阳2560-北向", 1, -1.0}, {"最小封闭阳台进深", 1, 0.0}, {"是否有封闭阳台", 1, 0.0}});
  // A balcony slab of 1.2 m over the south window; a plain overhang (not a balcony) of 0.5 m over a
  // second south window does not count.
  SESlabShading balc;
  balc.Ah = 1.2;
  balc.BalcShad = 1;
  bench.southWin->SetShading(SEExtShading(balc));
  SEWindow* second = bench.qb().AddWindow(bench.south, 1, 1, 5);
  SESlabShading plain;
  plain.Ah = 0.5;
  second->SetShading(SEExtShading(plain));
  check({{"最小阳台进深", 1, 1.2}, {"最小阳台进深-南向", 1, 1.2}, {"是否有阳台遮阳-南向", 1, 1.0},
         {"最小阳台进深-东向", 1, 0.0}, {"是否有阳台遮阳-东向", 1, 0.0}});
}

// Keys of the grammar: suffixes "-" / "_" with a facade or "平均"; anything else is no such key.
TEST(BuildingAttrib, KeyGrammarEdgeCases) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  AttribBench bench;
  const double all = Ask(bench.b(), "窗墙比").value;
  EXPECT_EQ(Ask(bench.b(), "窗墙比-平均").value, all);
  EXPECT_EQ(Ask(bench.b(), "窗墙比_平均").value, all);
  for (const char* bad : {"窗墙比-南", "窗墙比南向", "窗墙比-南向 ", "屋顶K-东向", "天窗K-东向", "外墙K-上向", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Ask(bench.b(), bad).result, -1);
    EXPECT_EQ(bench.b().GetAttribFlag(bad), -1);
  }
  EXPECT_EQ(bench.b().GetAttribFlag("窗墙比-西向"), 0) << "known, not available";
  EXPECT_EQ(bench.b().GetAttribFlag("窗墙比-南向"), 1);
}

// A building whose fallbacks answer every key they are asked, recording the order.
class RecordingBuilding : public SEBuilding {
public:
  int CalAttribTwo(const std::string& key, double& value, int&) override {
    asked.push_back("two:" + key);
    value = 42.0;
    return 1;
  }
  int CalGroundAttrib(const std::string& key, double& value, int&) override {
    asked.push_back("ground:" + key);
    if (key != "地面K")
      return -1;
    value = 7.0;
    return 1;
  }
  std::vector<std::string> asked;
};

TEST(BuildingAttrib, DispatchOrder) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  RecordingBuilding b;
  double v = 0.0;
  // A ground key is answered in the middle of the own table.
  EXPECT_EQ(b.CalAttrib("地面K", v), 1);
  EXPECT_EQ(v, 7.0);
  EXPECT_EQ(b.asked, std::vector<std::string>{"ground:地面K"});
  // Keys matched before the ground rows never reach it.
  b.asked.clear();
  EXPECT_EQ(b.CalAttrib("凸窗SC", v), 1) << "no windows: SC 1";
  EXPECT_TRUE(b.asked.empty());
  // A key holding "外窗SC" that neither the own table nor the window-SC table knows stops there (-1)
  // and never reaches the second table; it leaves no cache entry.
  b.asked.clear();
  v = 0.0;
  EXPECT_EQ(b.CalAttrib("外窗SC-东南", v), -1);
  EXPECT_EQ(b.asked, std::vector<std::string>{"ground:外窗SC-东南"});
  EXPECT_FALSE(b.GetCachedList() && b.GetCachedList()->Find("外窗SC-东南"));
  // A key unknown to the own table goes on to the second table.
  b.asked.clear();
  EXPECT_EQ(b.CalAttrib("其它键", v), 1);
  EXPECT_EQ(v, 42.0);
  EXPECT_EQ(b.asked, (std::vector<std::string>{"ground:其它键", "two:其它键"}));
}

TEST(BuildingAttrib, UnknownKeyLeavesNoCacheEntry) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  AttribBench bench;
  EXPECT_EQ(Ask(bench.b(), "无此键").result, -1);
  EXPECT_EQ(bench.b().GetCachedList(), nullptr);
  // The closed-balcony partition keys are never cached (their table answers 0 for now).
  Ask(bench.b(), "阳台隔墙满足_窗K_南");
  EXPECT_FALSE(bench.b().GetCachedList() && bench.b().GetCachedList()->Find("阳台隔墙满足_窗K_南"));
}

TEST(BuildingAttrib, CacheOnAnswersFromTheCacheUntilAModelEdit) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  ASSERT_EQ(veskSet.IsUseCache(), 1);
  AttribBench bench;
  SEBuilding& b = bench.b();
  EXPECT_NEAR(Ask(b, "窗墙比-南向").value, 0.1, 1e-12);
  EXPECT_EQ(Ask(b, "窗墙比-西向").result, 0);
  ASSERT_NE(b.GetCachedList(), nullptr);
  EXPECT_EQ(b.GetCachedList()->Length(), 2);
  EXPECT_EQ(b.GetCachedList()->Find("窗墙比-西向")->kind, CModelVarList::kNone);
  // The model changes behind the cache's back: the cached answers stay, one entry per key.
  bench.qb().AddWindow(bench.south, 2, 1.5);
  EXPECT_NEAR(Ask(b, "窗墙比-南向").value, 0.1, 1e-12) << "second answer from the cache";
  EXPECT_EQ(Ask(b, "窗墙比-西向").result, 0);
  EXPECT_EQ(b.GetCachedList()->Length(), 2);
  // A model edit drops the cache: the value is computed again.
  b.ScaleWinSize(Vesk::kEast, 1.0);
  EXPECT_EQ(b.GetCachedList(), nullptr);
  EXPECT_NEAR(Ask(b, "窗墙比-南向").value, 0.2, 1e-12);
  // Every building-wide edit drops it.
  const struct Edit {
    const char* what;
    void (*edit)(SEBuilding&);
  } edits[] = {
      {"SetExtWallKD", [](SEBuilding& x) { x.SetExtWallKD(0.5, 0.0); }},
      {"SetEnclosureK", [](SEBuilding& x) { x.SetEnclosureK(SEEnclosure::kExtDoor, 2.0); }},
      {"SetRoofKD", [](SEBuilding& x) { x.SetRoofKD(0.4, 0.0); }},
      {"SetGroundR", [](SEBuilding& x) { x.SetGroundR(1.0); }},
      {"SetExtWin", [](SEBuilding& x) { x.SetExtWin(-1, 2.5, 0.6); }},
      {"SetBayWin", [](SEBuilding& x) { x.SetBayWin(-1, 2.5, 0.6); }},
      {"ConvertHeatBridge2FourOriExWall", [](SEBuilding& x) { x.ConvertHeatBridge2FourOriExWall(); }},
      {"ClearHeatBridge", [](SEBuilding& x) { x.ClearHeatBridge(); }},
      {"SplitSideGround", [](SEBuilding& x) { x.SplitSideGround(); }},
      {"SplitWallWithGrdRatio", [](SEBuilding& x) { x.SplitWallWithGrdRatio(); }},
      {"SetFloorEmpty", [](SEBuilding& x) { x.SetFloorEmpty(false); }},
      {"ScaleExtEnclosure", [](SEBuilding& x) { x.ScaleExtEnclosure(1.0); }},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    Ask(b, "窗墙比-南向");
    ASSERT_NE(b.GetCachedList(), nullptr);
    e.edit(b);
    EXPECT_EQ(b.GetCachedList(), nullptr);
  }
}

TEST(BuildingAttrib, CacheOffComputesEveryTimeAndKeepsNothing) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  GlobalSettingsGuard guard;
  ReadUseCache(0);
  AttribBench bench;
  SEBuilding& b = bench.b();
  EXPECT_NEAR(Ask(b, "窗墙比-南向").value, 0.1, 1e-12);
  EXPECT_EQ(Ask(b, "窗墙比-西向").result, 0);
  EXPECT_EQ(b.GetCachedList(), nullptr) << "nothing appended while the cache is off";
  bench.qb().AddWindow(bench.south, 2, 1.5);
  EXPECT_NEAR(Ask(b, "窗墙比-南向").value, 0.2, 1e-12) << "computed anew";
  EXPECT_EQ(b.GetCachedList(), nullptr);
}

// Every key of the table, with every mode switch set to a marker value first: each is the same after
// the query, and so are the standard's floor-area switches.
TEST(BuildingAttrib, EveryKeyPutsTheModesBack) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetBldgAreaFlag(0x5, 1);
  AttribBench bench;
  SEWindow* bay = bench.qb().AddWindow(bench.north, 2, 1.5, 7);
  bay->SetFeature(SEEnclosure::kBayWindowPart, true);
  static const char* const kKeys[] = {
      "窗墙比", "窗墙比-南向", "建筑开窗比", "建筑窗地比", "凸窗外窗比-南向", "最大窗墙比朝向", "最不利开间窗墙比",
      "最不利房间窗墙比-南向", "有全遮蔽活动外遮阳", "最小封闭阳台进深", "是否有封闭阳台", "最小阳台进深",
      "是否有阳台遮阳", "天窗屋顶比", "房间天窗屋顶比", "屋顶K", "屋顶主体K", "屋顶D", "屋顶M", "凸窗顶板2K", "凸窗顶板K",
      "凸窗顶板D", "凸窗底板D", "凸窗侧板D-南向", "屋顶ρ", "山墙K", "外墙主体K", "梁柱K", "外墙主体比", "外墙S",
      "外墙主体S", "封闭阳台外墙主体S", "外墙K", "凸窗侧板2K", "凸窗侧板K", "凸窗侧板K-南向", "外墙D", "外墙M",
      "外墙ρ-南向", "挑空楼板K", "挑空楼板D", "挑空楼板M", "挑空楼板主体K", "凸窗底板K", "凸窗底板M",
      "采暖与非采暖隔墙K", "采暖与非采暖隔墙D", "采暖与非采暖户墙K", "采暖与非采暖户墙D", "户墙K", "户墙D",
      "分户墙K", "分户墙D", "户门K", "所有外门K", "外门K", "非采暖空间外门K", "阳台门K", "外门阳台门K",
      "外门阳台门P", "外门阳台门SC-东向", "所有阳台门K", "外墙-不含非采暖阳台外墙K", "封闭阳台外墙K",
      "封闭阳台门K", "封闭阳台窗K", "不采暖楼梯间户门K", "变形缝K", "顶层阳台顶板K", "首层阳台底板K", "栏板K",
      "接触室外顶板K", "接触室外底板K", "遮阳率", "凸窗K", "有凸窗", "外窗K", "外窗SC", "外窗SHGC", "外窗SHGCz",
      "外窗SHGCg", "有活动外遮阳", "有活动外遮阳2560", "凸窗SC-夏季", "凸窗SC-冬季", "凸窗SC", "天窗K", "天窗SC",
      "天窗SHGC", "节能计算面积", "地上高度", "地下高度", "地上建筑面积", "地下建筑面积", "一层层高", "地下层数",
      "楼梯间不封闭", "控温面积", "不控温面积", "可见光透射比", "幕墙独立通风", "窗墙比-最大", "窗墙比-套间-次大",
      "外窗SC-夏季", "室内空气露点温度"};
  int* const modes[] = {&g_nClosedBalcMode, &g_nCalWinMode,     &g_iBayWinAreaMode,     &g_iBaySideWinMode,
                        &g_nBayWinSelfMode, &g_iBayWinMode,     &g_iBaySlabMode,        &g_nDepartWallMode,
                        &g_nCalUnHeatSpcTopFlrMode, &g_iStairMode, &g_iAddExtWinKMode, &g_iSpcAreaMode,
                        &g_nSideBayWinOriMode, &g_iBalcExtWallMode, &g_iSkipBalcWallArea};
  ScopedValue<int> search(g_nLinearThermalSearch, 5);
  struct ModesBack {
    ~ModesBack() { ResetModelModes(); }
  } back;
  const int method = bench.ws().GetThermalMethod();
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    // Markers the keys never set themselves, so that a switch "restored" to 0 shows.
    for (size_t i = 0; i < std::size(modes); ++i)
      *modes[i] = 40 + static_cast<int>(i);
    bench.b().DropCachedList();
    double v = 0.0;
    bench.b().CalAttrib(key, v);
    for (size_t i = 0; i < std::size(modes); ++i)
      EXPECT_EQ(*modes[i], 40 + static_cast<int>(i)) << "switch " << i;
    EXPECT_EQ(g_nLinearThermalSearch, 5);
    EXPECT_EQ(bench.ws().GetThermalMethod(), method);
    EXPECT_TRUE(CVesStdSetting::g_stdSet.HasBldgAreaFlag(0x1));
    EXPECT_TRUE(CVesStdSetting::g_stdSet.HasBldgAreaFlag(0x4));
    EXPECT_FALSE(CVesStdSetting::g_stdSet.HasBldgAreaFlag(0x2));
  }
}

} // namespace
