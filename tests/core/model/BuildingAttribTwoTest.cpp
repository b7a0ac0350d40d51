// BuildingAttribTwoTest.cpp - the second attribute key table: window areas under their counting
// modes (with every mode and the standard's window-ratio bits and filter put back), the worst-space
// keys without a space, and the chain to the energy and energy-efficiency keys.
#include "MeanFixture.h"
#include "QuantityFixture.h"

#include "model/ModelModes.h"
#include "settings/TWorkSet.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kBuildingAttribTwoSouth = -std::numbers::pi / 2;
using BuildingAttribTwoE = SEEnclosure;

// One storey facing south:
//   a flat window 2 × 1.5 = 3 m² in the room's wall,
//   a bay front window 2 × 1 = 2 m² and a bay side window 0.5 × 1 = 0.5 m² (bay parts),
//   a window 1 × 1 = 1 m² in the partition between the room and its closed balcony,
//   a window 1.2 × 1 = 1.2 m² of an empty room ("空房间", left out under window-ratio bit 2),
//   a window 1.5 × 1 = 1.5 m² of a plant room (left out by the filter "设备").
// By mode: all windows 3 + 2 + 1 = 6 m² (bay side parts left out); without bays 3 + 1 = 4 m²;
// without bays and balcony partitions, bits 2 and 8 and the filter lifted, 3 + 1.2 + 1.5 = 5.7 m²;
// bay fronts 2 m².
struct WindowAreaBuilding {
  WindowAreaBuilding() {
    SEStorey* st = qb.AddStorey(1);
    SESpace* room = qb.AddSpace(st, "卧室");
    SESpace* balcony = qb.AddSpace(st, "封闭阳台", false);
    SESpace* empty = qb.AddSpace(st, "空房间");
    SESpace* plant = qb.AddSpace(st, "设备间");
    qb.AddWindow(qb.AddWall(st, room, 0, 0, 6, 0, kBuildingAttribTwoSouth, Vesk::kSouth), 2, 1.5);
    SEWall* front = qb.AddWall(st, room, 6, 0, 9, 0, kBuildingAttribTwoSouth, Vesk::kSouth);
    front->SetFeature(BuildingAttribTwoE::kBayWindowPart | BuildingAttribTwoE::kBayMainWindow, true);
    qb.AddWindow(front, 2, 1);
    SEWall* side = qb.AddWall(st, room, 9, 0, 10, 0, kBuildingAttribTwoSouth, Vesk::kSouth);
    side->SetFeature(BuildingAttribTwoE::kBayWindowPart, true);
    qb.AddWindow(side, 0.5, 1);
    SEWall* partition = qb.AddWall(st, room, 10, 0, 13, 0, kBuildingAttribTwoSouth, Vesk::kSouth);
    partition->SetEnclosureType(BuildingAttribTwoE::kBalconyAdjWall);
    partition->SetRightSpace(balcony);
    qb.AddWindow(partition, 1, 1);
    qb.AddWindow(qb.AddWall(st, empty, 13, 0, 16, 0, kBuildingAttribTwoSouth, Vesk::kSouth), 1.2, 1);
    qb.AddWindow(qb.AddWall(st, plant, 16, 0, 19, 0, kBuildingAttribTwoSouth, Vesk::kSouth), 1.5, 1);
  }
  QuantityBuilding qb;
};

// The switches the window-area keys change, to compare before and after a query.
struct Switches {
  int bayArea, calWin, flags2, flags4, flags8;
  std::string filter;
  static Switches Now() {
    const CVesStdSetting& s = CVesStdSetting::g_stdSet;
    return {g_iBayWinAreaMode,     g_nCalWinMode,         s.HasWinRatioFlag(2) ? 1 : 0, s.HasWinRatioFlag(4) ? 1 : 0,
            s.HasWinRatioFlag(8) ? 1 : 0, s.GetWinRatioFilterOut()};
  }
  bool operator==(const Switches&) const = default;
};

TEST(BuildingAttribTwo, WindowAreasByModeWithEverySwitchPutBack) {
  ScopedValue<CVesStdSetting> standard(CVesStdSetting::g_stdSet, CVesStdSetting());
  WindowAreaBuilding wb;
  SEBuilding& b = wb.qb.Building();
  // strict: the standard counts balcony partitions (bit 4), leaves empty rooms out (bit 2), counts
  // doors as windows (bit 8) and filters plant rooms. loose: bit 4 alone, no filter, so that the
  // empty and the plant room count everywhere (+ 1.2 + 1.5).
  const struct {
    const char* key;
    int result;
    double strict, loose;
  } cases[] = {
      {"外窗S", 1, 6.0, 8.7},
      {"外窗S-南向", 1, 6.0, 8.7},
      {"外窗S_平均", 1, 6.0, 8.7},
      {"外窗S-北向", 0, 0.0, 0.0}, // no window: not available
      {"外窗(不含凸窗)S", 1, 4.0, 6.7},
      {"外窗（不含凸窗）S-南向", 1, 4.0, 6.7},
      {"外窗(不含凸窗封闭阳台隔窗)S", 1, 5.7, 5.7},
      {"外窗（不含凸窗封闭阳台隔窗）S_南向", 1, 5.7, 5.7},
      {"凸窗S", 1, 2.0, 2.0},
      {"凸窗S-东向", 0, 0.0, 0.0},
  };
  for (const bool strict : {true, false}) {
    SCOPED_TRACE(strict ? "strict" : "loose");
    CVesStdSetting::g_stdSet.SetWinRatioFlag(0xFF, 0);
    CVesStdSetting::g_stdSet.SetWinRatioFlag(strict ? 2 | 4 | 8 : 4, 1);
    CVesStdSetting::g_stdSet.SetWinRatioFilterOut(strict ? "设备" : "");
    // The modes start where none of the keys wants them.
    CModelModeGuard bayArea(g_iBayWinAreaMode, 0);
    CModelModeGuard calWin(g_nCalWinMode, 3);
    const Switches before = Switches::Now();
    for (const auto& c : cases) {
      double value = -99.0;
      int flag = 2;
      EXPECT_EQ(b.CalAttribTwo(c.key, value, flag), c.result) << c.key;
      EXPECT_NEAR(value, strict ? c.strict : c.loose, 1e-9) << c.key;
      EXPECT_EQ(flag, 2) << c.key;
      EXPECT_TRUE(Switches::Now() == before) << c.key << ": a switch was left changed";
    }
  }
}

TEST(BuildingAttribTwo, TheStandardsFilterIsPutBackWhenTheComputationThrows) {
  ScopedValue<CVesStdSetting> standard(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetWinRatioFlag(2 | 8, 1);
  CVesStdSetting::g_stdSet.SetWinRatioFilterOut("设备");
  const Switches before = Switches::Now();
  try {
    CModelModeGuard<int> bit(1, [](const int& on) { CVesStdSetting::g_stdSet.SetWinRatioFlag(2, on); }, 0);
    CModelModeGuard<std::string> filter(
        CVesStdSetting::g_stdSet.GetWinRatioFilterOut(),
        [](const std::string& f) { CVesStdSetting::g_stdSet.SetWinRatioFilterOut(f); }, std::string());
    EXPECT_FALSE(CVesStdSetting::g_stdSet.HasWinRatioFlag(2));
    EXPECT_EQ(CVesStdSetting::g_stdSet.GetWinRatioFilterOut(), "");
    throw 1;
  } catch (int) {
  }
  EXPECT_TRUE(Switches::Now() == before);
}

TEST(BuildingAttribTwo, WorstSpacesAndBalconyWindowsOfAnEmptyBuilding) {
  QuantityBuilding qb;
  SEBuilding& b = qb.Building();
  const struct {
    const char* key;
    int result;
    double value;
  } cases[] = {
      // No space with such windows: -1 as a valid value, which the rules read as "no space".
      {"最不利开间窗墙比_平窗_主朝向", 1, -1.0},
      {"最不利开间窗墙比_凸窗_主朝向", 1, -1.0},
      {"最不利窗墙比开间_平窗K_主朝向", 1, 0.0},
      {"最不利窗墙比开间_凸窗综合SC_主朝向", 1, 0.0},
      {"最不利封闭阳台隔墙窗墙比-南向", 1, 0.0},
      {"最不利封闭阳台外部窗墙比", 1, 0.0},
      {"天窗中庭比", 1, 0.0},
      {"首层非中空窗面积比-东向", 1, 0.0},
      {"阳台外窗K", 0, 0.0}, // no open-balcony window: not available
      {"最不利开间窗墙比_平窗_主朝向-南向", -1, -99.0}, // exact keys take no suffix
      {"阳台外窗K-平均", -1, -99.0},
  };
  for (const auto& c : cases) {
    double value = -99.0;
    int flag = 2;
    EXPECT_EQ(b.CalAttribTwo(c.key, value, flag), c.result) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
}

// Windows of open balconies only, each counted as often as its storey: storey 1 (once) a 2 × 1.5 m
// window of K 2.5 beside an ordinary window of K 1.8 that does not count; storey 2 (twice) a
// 1 × 1 m window of K 1.8. Mean (3 × 2.5 + 2 × 1 × 1.8) / (3 + 2) = 2.22.
TEST(BuildingAttribTwo, OpenBalconyWindowKIsTheAreaWeightedMean) {
  MeanBuilding mb({1, 2});
  TItemGroup* windows = mb.WorkSet().m_structLib.GetStructGroup("外窗");
  ASSERT_NE(windows, nullptr);
  auto* k18 = new TMatStruct("构造9");
  k18->SetIdText("9");
  k18->SetUValue(1.8);
  k18->SetParent(windows);
  windows->AddTail(k18);
  auto sized = [](SEWindow* w, double width, double height) {
    SetFace(*w, Upright(PlanRect(0.5, 0.9, width, height)));
    w->SetWidth(width);
  };
  SEWall* w1 = mb.AddWall(0, Vesk::kSouth, 1);
  sized(mb.AddWindow(w1, BuildingAttribTwoE::kBalconyExtWindow, 5), 2, 1.5);
  sized(mb.AddWindow(w1, BuildingAttribTwoE::kExtWindow, 9), 2, 1.5);
  sized(mb.AddWindow(mb.AddWall(1, Vesk::kEast, 1), BuildingAttribTwoE::kBalconyExtWindow, 9), 1, 1);
  double value = -99.0;
  int flag = 2;
  EXPECT_EQ(mb.Building().CalAttribTwo("阳台外窗K", value, flag), 1);
  EXPECT_NEAR(value, 2.22, 1e-9);
}

TEST(BuildingAttribTwo, EnergyResultAndEnergyEfficiencyKeysAtTheEndOfTheChain) {
  TWorkSet ws;
  ws.m_dornOptions.SimuParaRef.CSCOP = 4.7;
  QuantityBuilding qb;
  SEBuilding& b = qb.Building();
  b.SetWorkSet(&ws);
  TestSettings().buildingArea = [](const SEBuilding&) { return 0.0; };
  const struct {
    const char* key;
    int result;
    double value;
    int flag;
  } cases[] = {
      // Energy results of the simulation: known, not available while no results are held.
      {"SpaceHeat-Design", 0, 0.0, 2},
      {"Total-Ref", 0, 0.0, 2},
      {"冷热源能耗指标Base", 0, 0.0, 2},
      {"总能耗-L-Base", 0, 0.0, 2},
      {"节能率-P-Ref", 0, 0.0, 2},
      // The regional parameters of the working set need no results: the heater's grade, no decimals.
      {"电热水器能效等级-HW-Design", 1, 3.0, 0},
      // Energy efficiency of the working set, with its decimals.
      {"冷源性能系数-参照", 1, 4.7, 2},
      {"锅炉热效率", 1, 0.78, 3},
      // Not known anywhere.
      {"SpaceHeat-Designs", -1, -99.0, 2},
      {"无此属性", -1, -99.0, 2},
  };
  for (const auto& c : cases) {
    double value = -99.0;
    int flag = 2;
    const int result = b.CalAttribTwo(c.key, value, flag);
    if (c.result == -1) {
      EXPECT_EQ(result, -1) << c.key;
      continue; // the value of an unknown key is the caller's or 0
    }
    EXPECT_EQ(result, c.result) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
    EXPECT_EQ(flag, c.flag) << c.key;
  }
}

} // namespace
