// ConstructionThermalTest.cpp - K, R and D of real constructions of the shipped library against
// hand sums of GB 50176 (R = Ri + Σ d/λ + Re + added R, K = 1/R, D = Σ R·S), and the thermal
// values read from a standard file.
#include "core/library/ThermalTestUtil.h"
#include "core/settings/ProjectTestUtil.h"
#include "core/settings/SettingsTestUtil.h"

#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"

#include <cmath>
#include <vector>

namespace {

// One layer as GB 50176-93 Table 4.1 gives its material: thickness (m), λ (W/(m·K)), S (W/(m²·K)).
struct Layer {
  double d, lambda, s;
};
const Layer Mortar(double d) { return {d, 0.93, 11.37}; }    // 水泥砂浆
const Layer LimeMortar(double d) { return {d, 0.87, 10.75}; } // 石灰水泥砂浆
const Layer Concrete(double d) { return {d, 1.74, 17.20}; }   // 钢筋混凝土
const Layer Gravel(double d) { return {d, 1.51, 15.36}; }     // 碎石混凝土 2300
const Layer Wool(double d) { return {d, 0.045, 0.75}; }       // 岩棉板 80~200
const Layer Brick(double d) { return {d, 0.81, 10.63}; }      // 重砂浆粘土砖砌体
const Layer Aerated(double d) { return {d, 0.19, 2.81}; }     // 加气混凝土 500

double SumR(const std::vector<Layer>& ls) {
  double r = 0;
  for (const Layer& l : ls)
    r += l.d / l.lambda;
  return r;
}
double SumD(const std::vector<Layer>& ls) {
  double d = 0;
  for (const Layer& l : ls)
    d += l.d / l.lambda * l.s;
  return d;
}
double Round3(double v) { return std::round(v * 1000) / 1000; }

} // namespace

TEST_F(ThermalFixture, RealConstructionsMatchHandSums) {
  struct Case {
    const char* what;
    const char* id;       // a shipped construction, or empty for `makeUp`
    const char* makeUp;   // shipped material ids
    const char* usage;
    const char* extraR;   // added resistance text, or null
    std::vector<Layer> layers;
    double rIn, rOut, addR;
    bool groundFloor;
  };
  const std::vector<Case> cases = {
      {"concrete wall, wool outside", "1", "", "外墙", nullptr,
       {Mortar(0.005), Wool(0.08), Mortar(0.02), Concrete(0.2), LimeMortar(0.02)}, 0.11, 0.04, 0, false},
      {"brick wall, wool outside", "2", "", "外墙", nullptr,
       {Mortar(0.005), Wool(0.06), Mortar(0.02), Brick(0.24), LimeMortar(0.02)}, 0.11, 0.04, 0, false},
      {"brick wall, insulating mortar inside", "5", "", "外墙", nullptr,
       {Mortar(0.02), Brick(0.24), {0.03, 0.29, 4.44}, LimeMortar(0.02)}, 0.11, 0.04, 0, false},
      {"concrete roof, wool", "11", "", "屋顶", nullptr,
       {{0.04, 1.51, 15.36}, Mortar(0.02), Wool(0.1), Mortar(0.02), {0.03, 0.19, 2.81}, Concrete(0.12),
        LimeMortar(0.02)},
       0.11, 0.04, 0, false},
      // A light-coloured finish (ρ < 0.6) adds 0.2 m²·K/W, the value the project grants it.
      {"roof with a light finish", "12", "", "屋顶", "0.2(浅色外饰面(ρ<0.6))",
       {{0.04, 1.51, 15.36}, Mortar(0.02), Aerated(0.15), Concrete(0.12), LimeMortar(0.02)}, 0.11, 0.04, 0.2,
       false},
      {"floor slab between storeys", "21", "", "楼板", nullptr, {Mortar(0.02), Concrete(0.12), LimeMortar(0.02)},
       0.11, 0.11, 0, false},
      {"brick partition", "31", "", "内墙", nullptr, {LimeMortar(0.02), Brick(0.24), LimeMortar(0.02)}, 0.11, 0.11,
       0, false},
      // Ground floor, inner zone: K = 1/(R of the layers below λ 1.16 + 1/0.3); no outer surface.
      {"ground floor, inner zone", "", "19*20*1.00,31*50*1.00,2*100*1.00", "非周边地面", nullptr,
       {Mortar(0.02), Wool(0.05), Gravel(0.1)}, 0.11, 0, 0, true},
  };
  for (const Case& c : cases) {
    auto st = *c.id ? Shipped(c.id, c.usage) : Make(c.makeUp, c.usage);
    if (c.extraR) {
      auto* ex = new CStructDatEx(st->GetId(), 1);
      ex->SetExR(c.extraR);
      st->SetExData(ex);
    }
    const double r = c.rIn + SumR(c.layers) + c.rOut + c.addR;
    double k = Round3(1 / r);
    if (c.groundFloor) {
      double rIns = 0;
      for (const Layer& l : c.layers)
        rIns += l.lambda < 1.16 ? l.d / l.lambda : 0;
      k = Round3(1 / (rIns + 1 / 0.3));
    }
    EXPECT_NEAR(st->CalcR(), r, 1e-9) << c.what;
    EXPECT_NEAR(st->CalcK(), k, 1e-9) << c.what;
    st->CalInertiaIndex();
    EXPECT_NEAR(st->GetDValue(), SumD(c.layers), 0.0006) << c.what; // stored with 3 decimals
    EXPECT_NEAR(st->GetLayers().CalInertiaIndex(), SumD(c.layers), 1e-5) << c.what; // S kept as float
  }
}

// An added resistance counts where the thermal design code grants it: in hot-summer, warm-winter
// projects, or where the standard lists added resistances; elsewhere it is left out.
TEST_F(ThermalFixture, AddedResistanceCountsOnlyWhereGranted) {
  auto roof = Shipped("12", "屋顶");
  auto* ex = new CStructDatEx(12, 1);
  ex->SetExR("0.2(浅色外饰面(ρ<0.6))");
  roof->SetExData(ex);
  const double bare = 0.15 + SumR({{0.04, 1.51, 15.36}, Mortar(0.02), Aerated(0.15), Concrete(0.12), LimeMortar(0.02)});

  CCurEnvSetting env;
  CurrentProject project(env);
  SetRegionText(env, "寒冷");
  EXPECT_NEAR(roof->CalcR(), bare, 1e-9);
  EXPECT_EQ(ex->GetExR(), "0.0(无)");
  SetRegionText(env, "夏热冬暖");
  EXPECT_NEAR(roof->CalcR(), bare + 0.2, 1e-9);
  EXPECT_TRUE(roof->ExRIsByRou());
}

// Equivalent K of an energy calculation takes an absorptance-dependent added resistance out again
// when the standard says so (extension flag 2048).
TEST_F(ThermalFixture, EquivalentKTakesTheAbsorptanceResistanceOut) {
  TMatStruct wall;
  wall.SetUsageName("外墙");
  wall.SetUValue(0.5);
  auto* ex = new CStructDatEx(1, 0);
  ex->SetExR("0.2(浅色外饰面(ρ<0.6))");
  wall.SetExData(ex);
  veskSet.Set_ECF_Calcing_K(true);
  EXPECT_DOUBLE_EQ(wall.GetUValue(0), 0.5);
  Std().SetOtherExtFlag(2048, 1);
  EXPECT_NEAR(wall.GetUValue(0), 1 / (2.0 - 0.2), 1e-12);
  ex->SetExR("0.3(东、西外遮阳墙体(透射比<0.5))"); // not by ρ: kept unless flag 16384
  EXPECT_DOUBLE_EQ(wall.GetUValue(0), 0.5);
  Std().SetOtherExtFlag(16384, 1);
  EXPECT_NEAR(wall.GetUValue(0), 1 / (2.0 - 0.3), 1e-12);
}

TEST_F(ThermalFixture, HainanCoatingAddsItsResistanceByOrientation) {
  TMatStruct wall;
  wall.SetUsageName("外墙");
  wall.SetUValue(1.0);
  auto* ex = new CStructDatEx(1, 0);
  ex->SetExR("0.0(涂刷盈速粒隔热涂料（海南）)");
  wall.SetExData(ex);
  struct Case {
    int orient;
    double c;
  } cases[] = {{0, 2.35}, {1, 3.95}, {2, 2.35}, {3, 3.22}, {4, 1.17}, {5, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(wall.GetExR_Insulate_HaiNan(c.orient), c.c / 1.0 - 0.14, 1e-12) << c.orient;
    const double ex = c.c - 0.14;
    EXPECT_NEAR(wall.GetK_Insulate_HaiNan(c.orient), ex > 1e-6 ? 1 / (1.0 + ex) : 1.0, 1e-12) << c.orient;
  }
  g_iK_Insulate_HaiNan = 0;
  EXPECT_EQ(wall.GetExR_Insulate_HaiNan(1), 0.0);
  g_iK_Insulate_HaiNan = 1;
  veskSet.SetDOE2Calcing(1);
  EXPECT_EQ(wall.GetExR_Insulate_HaiNan(1), 0.0);
}

// The surface resistances, added-resistance lists and ground method come from the applied
// standard's file.
TEST(ConstructionThermalStandard, ValuesComeFromTheStandardFile) {
  TempInstall root;
  ASSERT_TRUE(root.Write("sys/STD/test.std", "[对流热阻]\n垂直内表面=0.13\n垂直外表面=0.05\n楼板下表面=0.17\n"
                                             "[附加热阻]\n外墙1=0.3(东、西外遮阳墙体(透射比<0.5))\n"));
  const CVesStdSetting saved = CVesStdSetting::g_stdSet;
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(root.Dir() + "/sys/STD/test.std"));
  TMatStruct wall, slab;
  wall.SetUsageName("外墙");
  slab.SetUsageName("楼板");
  double rIn, rOut;
  wall.CalcAirR(rIn, rOut);
  EXPECT_EQ(std::make_pair(rIn, rOut), std::make_pair(0.13, 0.05));
  slab.CalcAirR(rIn, rOut);
  EXPECT_EQ(std::make_pair(rIn, rOut), std::make_pair(0.11, 0.17));
  std::vector<std::string> offered;
  CStructDatEx::GetValidExR(offered, 0);
  EXPECT_EQ(offered, std::vector<std::string>{"0.3(东、西外遮阳墙体(透射比<0.5))"});
  CStructDatEx::GetValidExR(offered, 1); // no roof entries: the built-in seven
  EXPECT_EQ(offered.size(), 7u);
  CVesStdSetting::g_stdSet = saved;
}
