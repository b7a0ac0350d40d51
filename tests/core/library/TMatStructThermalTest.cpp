// TMatStructThermalTest.cpp - steady thermal values of constructions: surface resistances by usage,
// ground K, the check resistance, tolerance tests, thickness fitting and the condensation check.
#include "core/library/ThermalTestUtil.h"

#include "CQxcsItem.h"
#include "core/settings/SettingsTestUtil.h"
#include "library/TMaterial.h"
#include "ui/MessageBoxService.h"

#include <cmath>

namespace {

// Distinct surface resistances, so that a usage mapped to the wrong key shows.
TThermalParams DistinctResistances() {
  TThermalParams p;
  p.rVerOut = 0.041;
  p.rVerIn = 0.112;
  p.rHorUpOut = 0.043;
  p.rHorDownOut = 0.054;
  p.rHorUpIn = 0.105;
  p.rHorDownIn = 0.156;
  p.rSlabUnder = 0.177;
  p.rVerUnHeating = 0.118;
  p.rHorUnHeating = 0.119;
  p.rOpeningGrdTopFlr = 0.061;
  return p;
}

// Half a millimetre of a layer of corrected conductivity λ (W/(m·K)): the resistance (m²·K/W) by
// which rounding the fitted thickness to whole millimetres may miss.
double HalfMm(double lambda) { return 0.0005 / lambda; }

} // namespace

TEST_F(ThermalFixture, SurfaceResistancesFollowTheUsageName) {
  const TThermalParams p = DistinctResistances();
  SetResistances(p);
  struct Case {
    const char* usage;
    double rIn, rOut;
  } cases[] = {
      {"户墙", p.rVerIn, p.rVerUnHeating},
      {"控温与非控温空间隔墙", p.rVerIn, p.rVerUnHeating},
      {"控温与非控温空间楼板", p.rSlabUnder, p.rHorUnHeating},
      {"与室外连通的地下室顶板", p.rSlabUnder, p.rOpeningGrdTopFlr},
      {"屋顶", p.rHorUpIn, p.rHorUpOut},
      {"凸窗顶板", p.rHorUpIn, p.rHorUpOut},
      {"外墙", p.rVerIn, p.rVerOut},
      {"热桥梁", p.rVerIn, p.rVerOut},
      {"外窗", p.rVerIn, p.rVerOut},
      {"天窗", p.rVerIn, p.rVerOut},
      {"挑空楼板", p.rHorDownIn, p.rHorDownOut},
      {"凸窗底板", p.rHorDownIn, p.rHorDownOut},
      {"周边地面", p.rHorDownIn, 0},
      {"非周边地面", p.rHorDownIn, 0},
      {"地下墙", p.rVerIn, 0},
      {"内墙", p.rVerIn, p.rVerIn},
      {"户门", p.rVerIn, p.rVerIn},
      {"楼板", p.rHorDownIn, p.rSlabUnder},
      // No row: the kind tests alone, with the fixed pairs.
      {"其它构造", 0.11, 0.04},
      {"内隔断", 0.11, 0.11},
      {"架空地面层", 0.11, 0},
  };
  for (const Case& c : cases) {
    TMatStruct st;
    st.SetUsageName(c.usage);
    double rIn = -1, rOut = -1;
    st.CalcAirR(rIn, rOut);
    EXPECT_DOUBLE_EQ(rIn, c.rIn) << c.usage;
    EXPECT_DOUBLE_EQ(rOut, c.rOut) << c.usage;
  }
  // The seasonal pairs ignore the standard.
  TMatStruct roof;
  roof.SetUsageName("屋顶");
  double rIn, rOut;
  roof.CalcAirR_Summer(rIn, rOut);
  EXPECT_EQ(std::make_pair(rIn, rOut), std::make_pair(0.11, 0.05));
  roof.SetUsageName("楼板");
  roof.CalcAirR_Winter(rIn, rOut);
  EXPECT_EQ(std::make_pair(rIn, rOut), std::make_pair(0.11, 0.11));
}

// One layer of R 1.0 in an external wall: R = 0.11 + 1.0 + 0.04 = 1.15, K = 0.870.
TEST_F(ThermalFixture, OuterWallOfOneMetreResistance) {
  auto wall = Make("18*190*1.00", "外墙"); // 190 mm of λ 0.19
  EXPECT_NEAR(wall->CalcR(), 1.15, 1e-12);
  EXPECT_DOUBLE_EQ(wall->CalcK(), 0.870);
  EXPECT_NEAR(wall->CalcKB(), 1 / 1.15, 1e-12);
}

// Ground floors and underground walls by the standard's ground-K method.
TEST_F(ThermalFixture, GroundElementsByTheGroundKMethod) {
  // 20 mortar (λ 0.93) + 50 rock wool (0.045) + 100 concrete (1.51): the mortar and the wool are
  // below the insulation limit 1.16, the concrete is not.
  const std::string makeUp = "19*20*1.00,31*50*1.00,2*100*1.00";
  const double rIns = 0.02 / 0.93 + 0.05 / 0.045;
  const double rMat = rIns + 0.1 / 1.51;
  auto round3 = [](double v) { return std::round(v * 1000) / 1000; };
  struct Case {
    const char* usage;
    int method;
    double k;
  } cases[] = {
      {"周边地面", 0, round3(1 / (rIns + 1 / 0.52))},
      {"非周边地面", 0, round3(1 / (rIns + 1 / 0.3))},
      {"非周边地面", 2, round3(1 / rMat)},
      // Method 1 without a ground table file: the table look-up has no K to give.
      {"非周边地面", 1, 0.0},
      // Method 0 treats an underground wall as an ordinary element with no outer surface.
      {"地下墙", 0, round3(1 / (0.11 + rMat))},
      {"地下墙", 2, round3(1 / rMat)},
  };
  for (const Case& c : cases) {
    Std().SetGrdKCalcMethod(c.method);
    auto st = Make(makeUp, c.usage);
    EXPECT_DOUBLE_EQ(st->CalcK(), c.k) << c.usage << " method " << c.method;
  }
  // The seasonal K: summer by the ground formula without rounding, winter by the layers with the
  // fixed winter inner surface and no outer one.
  auto perimeter = Make(makeUp, "周边地面");
  EXPECT_NEAR(perimeter->CalMatK_Summer(), 1 / (rIns + 1 / 0.52), 1e-12);
  EXPECT_NEAR(perimeter->CalMatK_Winter(), 1 / (rMat + 0.11), 1e-12);
  auto wall = Make(makeUp, "外墙");
  EXPECT_NEAR(wall->CalMatK_Summer(), 1 / (rMat + 0.16), 1e-12);
  EXPECT_NEAR(wall->CalMatK_Winter(), 1 / (rMat + 0.15), 1e-12);
  // No insulation at all: the fixed resistances alone, 0.52 and 0.3.
  Std().SetGrdKCalcMethod(0);
  EXPECT_DOUBLE_EQ(Make("2*100*1.00", "周边地面")->CalcK(), 0.52);
  EXPECT_DOUBLE_EQ(Make("2*100*1.00", "非周边地面")->CalcK(), 0.3);
  // A lower conductivity limit leaves the mortar out of the insulation.
  Std().SetHeatMatKLimit(0.5);
  EXPECT_NEAR(Make(makeUp, "周边地面")->CalcInsMatR(), 0.05 / 0.045, 1e-12);
}

// Method 1 reads K from the standard's ground table of the element's kind, the second
// construction's table when the floor lies far above the outdoor ground.
TEST_F(ThermalFixture, GroundKOfMethodOneIsTheStandardsTableValue) {
  TempInstall install;
  // One row per table, with a K of its own, so that the table consulted shows. The insulation R of
  // the floors below (0.05/0.045 = 1.11) lies between the rows 2.0 and 1.0: interpolated.
  ASSERT_TRUE(install.Write("sys/STD/" + Std().GetGrdKDataFile(), "列名=R,0\n"
                                                                   "[地面构造1-周边地面]\n2.0,0.10\n1.0,0.20\n"
                                                                   "[地面构造2-周边地面]\n2.0,0.30\n1.0,0.40\n"
                                                                   "[地面构造1-非周边地面]\n2.0,0.50\n1.0,0.60\n"
                                                                   "[地面构造2-非周边地面]\n2.0,0.70\n1.0,0.80\n"));
  // The project: its city has a heating period (the table's one column) and its floor lies 450 mm
  // above the outdoor ground.
  static CQxcsItem city;
  city.m_sCity = "甲";
  city.m_sText[CQxcsItem::T_HS_AVG_T] = "0";
  TestSettings().workSetInfo = [](SCurWorkSetInfo& info) {
    info.pCity = &city;
    return true;
  };
  CCurEnvSetting env;
  env.SetInOutDistance(450);
  SetCurrentProject(env);
  Std().SetGrdKCalcMethod(1);
  Std().SetInOutDistLmt(300);

  // R 1.11 rounds to 1.11: K = k(1.0) - (1.11 - 1.0) * (k(1.0) - k(2.0)) / 1.0.
  const double rIns = 1.11;
  auto between = [rIns](double k2, double k1) { return std::round((k1 - (rIns - 1.0) * (k1 - k2)) * 1000) / 1000; };
  EXPECT_DOUBLE_EQ(Make("31*50*1.00", "周边地面")->CalcK(), between(0.30, 0.40)); // far: construction 2
  EXPECT_DOUBLE_EQ(Make("31*50*1.00", "非周边地面")->CalcK(), between(0.70, 0.80));
  env.SetInOutDistance(300); // at the limit: not far
  EXPECT_DOUBLE_EQ(Make("31*50*1.00", "周边地面")->CalcK(), between(0.10, 0.20));
  EXPECT_DOUBLE_EQ(Make("31*50*1.00", "非周边地面")->CalcK(), between(0.50, 0.60));
  env.SetInOutDistance(900); // an underground wall always takes the inner floor's first table
  EXPECT_DOUBLE_EQ(Make("31*50*1.00", "地下墙")->CalcK(), between(0.50, 0.60));
}

TEST_F(ThermalFixture, CheckResistanceOfGroundAndOtherConstructions) {
  auto floor = Make("19*20*1.00,31*50*1.00,2*100*1.00", "非周边地面");
  const double rIns = 0.02 / 0.93 + 0.05 / 0.045;
  EXPECT_NEAR(floor->CalcCheckR(), rIns + 0.1 / 1.51, 1e-12);
  g_iCalcInsAttrib = 1; // while an insulation attribute is computed: the insulation layers only
  EXPECT_NEAR(floor->CalcCheckR(), rIns, 1e-12);
  g_iCalcInsAttrib = 0;

  auto wall = Shipped("1", "外墙");
  wall->CalUValue();
  wall->CalInertiaIndex();
  ASSERT_TRUE(wall->IsAutoCal());
  EXPECT_NEAR(wall->CalcCheckR(), wall->CalcR(), 1e-12);
  EXPECT_FALSE(wall->IsNeed2CalUValue());
  // The stored D has 3 decimals; the test against the layers' D is finer (0.0001).
  const double d = wall->GetLayers().CalInertiaIndex();
  EXPECT_EQ(wall->IsNeed2CalDValue(), std::fabs(wall->GetDValue() - d) >= 0.0001);
  wall->SetDValue(d);
  EXPECT_FALSE(wall->IsNeed2CalDValue());
  wall->SetUValue(0.8); // a K typed in by hand: the check follows it
  EXPECT_FALSE(wall->IsAutoCal());
  EXPECT_TRUE(wall->IsNeed2CalUValue());
  EXPECT_NEAR(wall->CalcCheckR(), 1 / 0.8, 1e-12);
}

TEST_F(ThermalFixture, ToleranceTests) {
  // A check R 1.52 (76 mm of λ 0.05) meets a required 1.50 within 0.03, 1.53 is missed.
  auto floor = Make("30*76*1.00", "周边地面");
  EXPECT_NEAR(floor->CalcCheckR(), 1.52, 1e-6);
  EXPECT_TRUE(floor->EqualRDValue(1.50, 0));
  EXPECT_FALSE(floor->EqualRDValue(1.55, 0));
  floor->SetDValue(0.5);
  EXPECT_TRUE(floor->EqualRDValue(1.50, 0.52));
  EXPECT_FALSE(floor->EqualRDValue(1.50, 0.54));

  TMatStruct wall;
  wall.SetUsageName("外墙");
  wall.SetUValue(0.5);
  wall.SetDValue(3.2);
  EXPECT_TRUE(wall.EqualUValue(0.5004));
  EXPECT_FALSE(wall.EqualUValue(0.5006));
  EXPECT_TRUE(wall.EqualUDValue(0.5, 0.005, -1)); // D below 0.01: K alone
  EXPECT_TRUE(wall.EqualUDValue(0.5, 3.2, -1));
  EXPECT_FALSE(wall.EqualUDValue(0.5, 3.21, -1));
  // ρ above 0 must match the construction's (no project: 0).
  EXPECT_FALSE(wall.EqualUDValue(0.5, 3.2, 0.7));

  TMatStruct win;
  win.SetUsageName("外窗");
  win.SetUValue(2.8);
  win.SetSC(0.6);
  EXPECT_TRUE(win.EqualWinPara(2.8, 0.6));
  EXPECT_FALSE(win.EqualWinPara(2.8, 0.61));
  EXPECT_NEAR(win.GetSHGC(), 0.522, 1e-12);
}

// An opaque door's SC is ρ·K/αe with the outer surface coefficient αe = 16.5 W/(m²·K).
TEST_F(ThermalFixture, DoorShadingCoefficientFromAbsorptanceAndK) {
  TMatStruct door;
  door.SetUsageName("外门");
  door.SetUValue(2.0);
  door.SetSC(0.9);
  EXPECT_DOUBLE_EQ(door.GetSCValue(), 0.0); // no project: ρ 0
  CCurEnvSetting env;
  env._SetDoorAbsorbCo(0.7);
  env._SetRoofAbsorbCo(0.5);
  SetCurrentProject(env);
  EXPECT_NEAR(door.GetSCValue(), 0.7 * 2.0 / 16.5, 1e-12);
  door.SetUsageName("户门");
  EXPECT_DOUBLE_EQ(door.GetSCValue(), 0.9);
  EXPECT_DOUBLE_EQ(door.GetRou(false), 0.7);
  door.SetUsageName("屋顶");
  EXPECT_DOUBLE_EQ(door.GetRou(false), 0.5);
}

TEST_F(ThermalFixture, KOfUndergroundConstructionsIsRecomputedUnlessTheStandardKeepsIt) {
  auto floor = Make("31*50*1.00", "非周边地面");
  floor->SetUValue(9.9);
  const double k = 1 / (0.05 / 0.045 + 1 / 0.3);
  EXPECT_NEAR(floor->GetUValue(0), k, 0.0005);
  floor->SetUValue(9.9);
  Std().SetOtherFlag(4, 1);
  EXPECT_DOUBLE_EQ(floor->GetUValue(0), 9.9);

  // Without the outer surface: 1 / (1/K − Re).
  TMatStruct wall;
  wall.SetUsageName("外墙");
  wall.SetUValue(0.5);
  EXPECT_NEAR(wall.GetUValue(1), 1 / (2 - 0.04), 1e-12);
}

TEST_F(ThermalFixture, ResistanceRatiosWarnOfAnImpossibleK) {
  auto wall = Shipped("1", "外墙");
  wall->CalUValue();
  const double k = wall->OnlyGetUValue();
  MessageBoxRecorder boxes;
  EXPECT_NEAR(wall->GetRRatio(nullptr), (1 / k - 0.15) / wall->CalcR(), 1e-9);
  EXPECT_TRUE(boxes.Calls().empty()) << "a possible K warns of nothing";
  const double big = 20.0; // 1/20 is below the surface resistances alone
  EXPECT_NEAR(wall->GetRRatio(&big), (1 / big - 0.15) / wall->CalcR(), 1e-9);
  // The user sees the warning: one message box with the construction's id.
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "\n警告：1号构造传热系数过大，可能设置有误");
  EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONWARNING);

  wall->CalInertiaIndex();
  EXPECT_NEAR(wall->GetDRatio(), 1.0, 0.001);
  wall->SetDValue(wall->GetLayers().CalInertiaIndex() * 2);
  EXPECT_NEAR(wall->GetDRatio(), 2.0, 1e-12);
}

// ---- Thickness fitting ----

// Fitting to a target K changes the insulation layer (the least conductive) so that the
// recomputed K meets the target to within half a millimetre of that layer.
TEST_F(ThermalFixture, FittingToATargetKRoundTrips) {
  struct Case {
    const char* id;
    const char* usage;
    double k;
    double lambdaIns; // the insulation layer's λ
  } cases[] = {
      {"1", "外墙", 0.45, 0.045},  // rock wool outside concrete
      {"1", "外墙", 0.60, 0.045},
      {"2", "外墙", 0.35, 0.045},  // thicker than delivered
      {"5", "外墙", 1.00, 0.29},   // insulating mortar inside brick
      {"11", "屋顶", 0.35, 0.045}, // roof
      {"21", "楼板", 3.0, 0.87},   // the lime plaster is the least conductive layer of a slab
  };
  for (const Case& c : cases) {
    auto st = Shipped(c.id, c.usage);
    ASSERT_TRUE(st->SetK(c.k)) << c.id;
    EXPECT_DOUBLE_EQ(st->OnlyGetUValue(), c.k);
    EXPECT_DOUBLE_EQ(st->GetDValue(), st->GetLayers().CalInertiaIndex());
    EXPECT_NEAR(st->CalcR(), 1 / c.k, HalfMm(c.lambdaIns)) << c.id << " " << c.k;
  }
}

// A target above what the other layers allow scales every layer instead.
TEST_F(ThermalFixture, FittingBeyondTheInsulationScalesAllLayers) {
  auto slab = Shipped("21", "楼板"); // 20 mortar + 120 concrete + 20 lime plaster, 0.11 both sides
  ASSERT_TRUE(slab->SetK(3.5));
  const double tol = HalfMm(0.93) + HalfMm(1.74) + HalfMm(0.87);
  EXPECT_NEAR(slab->CalcR(), 1 / 3.5, tol);
  EXPECT_LT(slab->GetTotalThickness(), 160);
}

TEST_F(ThermalFixture, FittingRefusesTargetsItCannotReach) {
  auto wall = Shipped("1", "外墙");
  const std::string before = wall->GetLayers().Format();
  EXPECT_FALSE(wall->SetK(0.005));
  // Above what the two surfaces alone allow: no thickness, negative or other, reaches it.
  EXPECT_FALSE(wall->SetK(50));
  EXPECT_EQ(wall->GetLayers().Format(), before);
  EXPECT_FALSE(wall->SetR(0.005));
  EXPECT_FALSE(wall->SetKD(0.005, 3));
  // D below what the other layers already give.
  EXPECT_FALSE(wall->SetKD(0.5, 0.2));
  // R below what the other layers already give.
  EXPECT_FALSE(wall->SetKD(6.0, 3));
  EXPECT_EQ(wall->GetLayers().Format(), before);

  // No layers: the values are stored as they are.
  TMatStruct empty;
  empty.SetUsageName("外墙");
  EXPECT_TRUE(empty.SetKD(0.5, 3));
  EXPECT_DOUBLE_EQ(empty.OnlyGetUValue(), 0.5);
  EXPECT_DOUBLE_EQ(empty.GetDValue(), 3.0);
  EXPECT_TRUE(empty.SetR(2.0));
  EXPECT_DOUBLE_EQ(empty.OnlyGetUValue(), 0.5);
}

// K and D together: the insulation layer (A, least conductive) and the heat-storage layer (B,
// largest S) solve R_A + R_B = Rt − R1 and S_A·R_A + S_B·R_B = D − D1.
TEST_F(ThermalFixture, FittingToATargetKAndDRoundTrips) {
  auto wall = Shipped("1", "外墙"); // A: 80 rock wool (λ 0.045, S 0.75); B: 200 concrete (1.74, 17.20)
  ASSERT_TRUE(wall->SetKD(0.5, 3.0));
  EXPECT_DOUBLE_EQ(wall->OnlyGetUValue(), 0.5);
  EXPECT_DOUBLE_EQ(wall->GetDValue(), 3.0);
  // Hand solution: the other layers give R1 = 0.15 + 0.025/0.93 + 0.02/0.87 and D1 their R·S.
  const double r1 = 0.15 + 0.025 / 0.93 + 0.02 / 0.87;
  const double d1 = 0.025 / 0.93 * 11.37 + 0.02 / 0.87 * 10.75;
  const double ra = ((3.0 - d1) - (2.0 - r1) * 17.20) / (0.75 - 17.20);
  const double rb = (2.0 - r1) - ra;
  EXPECT_EQ(wall->GetLayers().GetAt(1).GetThick(), static_cast<int>(0.045 * ra * 1000 + 0.5));
  EXPECT_EQ(wall->GetLayers().GetAt(3).GetThick(), static_cast<int>(1.74 * rb * 1000 + 0.5));
  // Recomputed from the fitted layers, within half a millimetre of each of the two.
  EXPECT_NEAR(wall->CalcR(), 2.0, HalfMm(0.045) + HalfMm(1.74));
  EXPECT_NEAR(wall->GetLayers().CalInertiaIndex(), 3.0, HalfMm(0.045) * 0.75 + HalfMm(1.74) * 17.2 + 1e-5);
}

TEST_F(ThermalFixture, FittingToATargetROrRAndDRoundTrips) {
  auto wall = Shipped("1", "外墙");
  wall->CalUValue();
  wall->CalInertiaIndex();
  ASSERT_TRUE(wall->SetR(2.5));
  EXPECT_DOUBLE_EQ(wall->OnlyGetUValue(), 0.4);
  EXPECT_NEAR(wall->CalcR(), 2.5, HalfMm(0.045));

  // A construction whose stored K no longer matches its layers is fitted by its layers all the
  // same: the wool is sized to what the other layers lack, not to the gap to the old stored K.
  auto typed = Shipped("1", "外墙");
  typed->SetUValue(0.9);
  ASSERT_TRUE(typed->SetR(2.5));
  EXPECT_NEAR(typed->CalcR(), 2.5, HalfMm(0.045));

  auto roof = Shipped("11", "屋顶");
  ASSERT_TRUE(roof->SetRD(3.0, 4.0));
  EXPECT_NEAR(roof->CalcR(), 3.0, HalfMm(0.045) + HalfMm(1.74));
  EXPECT_NEAR(roof->GetLayers().CalInertiaIndex(), 4.0, HalfMm(0.045) * 0.75 + HalfMm(1.74) * 17.2 + 1e-5);

  // A ground floor's check resistance is the resistance of its layers.
  auto floor = Make("19*20*1.00,31*50*1.00,2*100*1.00", "周边地面");
  ASSERT_TRUE(floor->SetR(1.5));
  EXPECT_NEAR(floor->CalcCheckR(), 1.5, HalfMm(0.045));
}

TEST_F(ThermalFixture, FittingAGroundFloorToATargetK) {
  auto floor = Make("19*20*1.00,31*50*1.00,2*100*1.00", "非周边地面");
  ASSERT_TRUE(floor->SetK(0.25));
  // The rest is taken from K rounded to 3 decimals: 0.0005/K² of resistance, besides the half
  // millimetre of wool.
  const double rRest = 0.02 / 0.93 + 1 / 0.3;
  EXPECT_NEAR(1 / (rRest + floor->GetLayers().GetAt(1).CalcR()), 0.25, 0.25 * 0.25 * (HalfMm(0.045) + 0.0005 / 0.09));
  // A target the floor exceeds without insulation: no insulation, never a negative thickness.
  ASSERT_TRUE(floor->SetK(0.5));
  EXPECT_EQ(floor->GetLayers().GetAt(1).GetThick(), 0);
}

// ---- Condensation ----

// The vapour resistance needed inside the condensation interface, by the heating-period moisture
// balance of the internal condensation check of GB 50176-93:
//   H0,i = (Pi − Ps,c) / (10·ρ0·δi·[Δω] / (24·Z) + (Ps,c − Pe) / H0,e).
// Worked example: roof 12 (40 concrete, 20 mortar, 150 aerated concrete ρ 500, ...), interface on
// the outer face of the aerated concrete; Pi 1238 Pa (18 °C, 60 %), Pe 300 Pa, Ps,c 400 Pa,
// Z 120 days, [Δω] 10 %. H0,e = 0.04/1.73e-5 + 0.02/2.1e-5 = 3264.5 m²·h·Pa/g; the moisture term
// 10·500·0.15·10/(24·120) = 2.604 g/(m²·h); H0,i = 838 / (2.604 + 100/3264.5) = 318.05 m²·h·Pa/g.
TEST_F(ThermalFixture, CondensationRequirementReproducesAWorkedExample) {
  auto roof = Shipped("12", "屋顶");
  const TMultiMat& l = roof->GetLayers();
  // The library keeps permeabilities in g/(m·h·kPa): pressures in kPa give H in m²·h·kPa/g.
  const double need = l.CalH1mNeed(2, 1.238, 0.300, 120, 0.400, 10);
  EXPECT_NEAR(need * 1000, 318.05, 0.05);
  // The same formula written out with the library's own outer resistance.
  const double h0e = l.CalHme(2);
  EXPECT_NEAR(h0e * 1000, 3264.5, 0.5);
  EXPECT_NEAR(need, (1.238 - 0.4) / (10 * 500 * 0.15 * 10 / (24.0 * 120) + (0.4 - 0.3) / h0e), 1e-9);
  EXPECT_EQ(l.CalH1mNeed(2, 1.238, 0.3, 0, 0.4, 10), 0.0); // no heating period
}

// ---- Hainan insulating coating ----

TEST_F(ThermalFixture, HainanCoatingCountsOnlyWithItsExtraResistanceText) {
  TMatStruct wall;
  wall.SetUsageName("外墙");
  wall.SetUValue(1.0);
  EXPECT_EQ(wall.GetExR_Insulate_HaiNan(1), 0.0); // no extra data
  EXPECT_DOUBLE_EQ(wall.GetK_Insulate_HaiNan(1), 1.0);
}
