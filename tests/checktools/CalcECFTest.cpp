// CalcECFTest.cpp - the power-consumption index engine on a hand-built box building whose
// constructions give every wall, roof and window its K, D and absorptance: the envelope values it
// takes, the heavy/light division at D = 2.5, and ECF_C and ECF_H against the comparative formula
// of JGJ 75-2003 worked out here from the box's dimensions with the coefficient tables copied in.
#include "checktools/CCalcECF.h"

#include "checktools/EnvelopeBox.h"

#include "model/SEDormer.h"
#include "model/SEFloor.h"
#include "model/SEStorey.h"
#include "draftkernel/TDbDormer.h"
#include "core/model/QuantityFixture.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TThermalParams.h"
#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The index by the comparative formula, from the box's own figures.
struct SOracle {
  double ecfC, ecfH;
};

SOracle Oracle(const EcfBox& box, bool southern, double nH, double nC, double roofD = EcfBox::kRoofD) {
  const double c1[] = {18.6, 16.6, 20.4, 12}, c2[] = {29.2, 33.2, 40.8, 24}, c3[] = {137, 173, 215, 131, 363};
  const double h1[] = {-3.6, -9, -10.8, -3.6}, h2[] = {-7.2, -18, -21.6, -7.2}, h3[] = {-32.5, -103.2, -141.1, -32.7, -97.3};
  const double h4[] = {14.4, 15.1, 23.4, 14.6}, h5[] = {28.8, 30.2, 46.8, 29.2}, h6[] = {8.3, 8.5, 14.5, 8.5, 13.3};
  const double rw = EcfBox::kWallRho, rr = EcfBox::kRoofRho;
  // The skylight's area is not roof.
  const double skyA = box.skyW * box.skyH;
  const double A = 80.0, F0 = 188.0, h = 3.0, roofF = 80.0 - skyA;
  double sc = 0.0, sh1 = 0.0, sh2 = 0.0;
  // The roof: light below D 2.5 (the box's own D 2.0), heavy from it on.
  const bool roofLight = roofD < 2.5;
  sc += (roofLight ? 70.4 : 35.2) * EcfBox::kRoofK * roofF * rr;
  sh1 += (roofLight ? -14.8 : -7.4) * EcfBox::kRoofK * roofF * rr;
  sh2 += (roofLight ? 42.8 : 21.4) * EcfBox::kRoofK * roofF;
  for (int o = 0; o < 4; ++o) {
    const SBoxWall& w = box.walls[o];
    const double win = w.winW * w.winH;
    const double wall = w.length * 3.0 - win;
    const bool light = w.d < 2.5;
    sc += rw * (light ? c2[o] : c1[o]) * w.k * wall;
    sh1 += rw * (light ? h2[o] : h1[o]) * w.k * wall;
    sh2 += (light ? h5[o] : h4[o]) * w.k * wall;
    sc += c3[o] * win * EcfBox::kWinSC;
    sh1 += h3[o] * win * EcfBox::kWinSC;
    sh2 += h6[o] * win * EcfBox::kWinK;
  }
  sc += c3[4] * skyA * EcfBox::kWinSC;
  sh1 += h3[4] * skyA * EcfBox::kWinSC;
  sh2 += h6[4] * skyA * EcfBox::kWinK;
  const double S = F0 / A;
  const double qc = southern ? 1.13 : 0.64, qh = southern ? 0.0 : 0.7;
  SOracle r;
  r.ecfC = qc * std::pow(S, -0.147) * (h * 4.16 * nC + sc / A - 4.47);
  r.ecfH = qh * std::pow(S, 0.37) * ((sh1 + sh2) / A + h * 4.61 * nH + 2.6);
  return r;
}

class CalcECF : public ::testing::Test {
protected:
  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  ScopedValue<int> m_haiNan{g_iK_Insulate_HaiNan};
  AdsOutCapture m_quiet;

  static void RequestAll(CCalcECF& e) {
    e.m_Results.clear();
    for (SSimRes::Type t : {SSimRes::Area, SSimRes::ElCF, SSimRes::ElCF_C, SSimRes::ElCF_H})
      e.m_Results.SetValue(t, 0.0);
  }
  static void SetSubRegion(EcfBox& box, const char* text) {
    box.WorkSet().m_curEnvSetting.GetMemberQXCS().m_sText[CQxcsItem::T_SUB_REGION] = text;
  }
  // The D that puts each wall into the other weight class: east 2.5 and north 2.51 (heavy) and south
  // 3.0 (heavy) become 2.0 (light), west 2.49 (light) becomes 3.0 (heavy); the heavy roof's D.
  static constexpr double kSwappedWallD[4] = {2.0, 2.0, 3.0, 2.0};
  static constexpr double kHeavyRoofD = 3.0;
  // Before Build: the walls take the swapped D and constructions 11 to 14 of it, the roof
  // construction 15 of D 3.0.
  static void SwapWeightsBeforeBuild(EcfBox& box) {
    for (int o = 0; o < 4; ++o) {
      box.walls[o].d = kSwappedWallD[o];
      AddStruct(box.WorkSet(), "外墙", 11 + o, box.walls[o].k, kSwappedWallD[o], EcfBox::kWallRho);
    }
    AddStruct(box.WorkSet(), "屋顶", 15, EcfBox::kRoofK, kHeavyRoofD, EcfBox::kRoofRho);
  }
  // After Build: the walls and the roof use those constructions.
  static void SwapWeightsAfterBuild(EcfBox& box) {
    SEStorey& st = box.Building().GetStoreys()[0];
    for (int o = 0; o < 4; ++o)
      st.GetWalls()[o].SetStructId(11 + o);
    st.GetFloors()[0].SetStructId(15);
  }
};

TEST_F(CalcECF, EnvelopeValuesComeFromTheModel) {
  EcfBox box;
  box.Build();
  CCalcECF e;
  e.SetBuilding(&box.Building());
  RequestAll(e);
  ASSERT_TRUE(e.Evaluate());
  for (int o = 0; o < 4; ++o) {
    SCOPED_TRACE(o);
    const SBoxWall& w = box.walls[o];
    const double win = w.winW * w.winH;
    EXPECT_NEAR(e.WallK(o), w.k, 1e-9);
    EXPECT_NEAR(e.WallD(o), w.d, 1e-9);
    EXPECT_NEAR(e.WallAreaS(o), w.length * 3.0 - win, 1e-6);
    EXPECT_NEAR(e.WallAreaB(o), w.length * 3.0 - win, 1e-6);
    EXPECT_NEAR(e.WinArea(o), win, 1e-6);
    if (win > 0) {
      EXPECT_NEAR(e.WinK(o), EcfBox::kWinK, 1e-9);
      EXPECT_NEAR(e.WinSC(o, 1), EcfBox::kWinSC, 1e-9);
      EXPECT_NEAR(e.WinSC(o, 2), EcfBox::kWinSC, 1e-9);
    }
    EXPECT_EQ(e.DoorArea(o), 0.0);
    double cached = 0.0;
    EXPECT_TRUE(e.GetCached("__CalMeanExtWallKD_1_Ori_" + std::to_string(o), cached));
  }
  EXPECT_NEAR(e.WallAbsorb(), EcfBox::kWallRho, 1e-9);
  EXPECT_NEAR(e.RoofAbsorb(), EcfBox::kRoofRho, 1e-9);
  EXPECT_NEAR(e.RoofK(), EcfBox::kRoofK, 1e-9);
  EXPECT_NEAR(e.RoofD(), EcfBox::kRoofD, 1e-9);
  EXPECT_NEAR(e.WallAreaS(4), 80.0, 1e-6);
  EXPECT_NEAR(e.StoreyHeight(), 3.0, 1e-9);
  EXPECT_NEAR(e.ShapeFactor(), 188.0 / 80.0, 1e-12);
  EXPECT_FALSE(veskSet.Is_ECF_Calcing_K()) << "the ECF flag is put back";
}

// The indices against the formula, for a northern and a southern sub-region, with different air
// changes for heating and cooling so that a swap shows, without and with a skylight, and with every
// wall and the roof in the other weight class, so that each coefficient of the tables takes part
// (heavy and light walls in every orientation, light and heavy roofs).
TEST_F(CalcECF, IndicesEqualTheComparativeFormula) {
  for (int variant = 0; variant < 8; ++variant) {
    const bool southern = (variant & 1) != 0, skylight = (variant & 2) != 0, swapped = (variant & 4) != 0;
    SCOPED_TRACE(std::string(southern ? "southern" : "northern") + (skylight ? " with a skylight" : "") +
                 (swapped ? ", weights swapped" : ""));
    EcfBox box;
    SetSubRegion(box, southern ? "南区" : "北区");
    if (skylight) {
      box.skyW = 2.0;
      box.skyH = 1.5;
    }
    if (swapped)
      SwapWeightsBeforeBuild(box);
    box.Build();
    if (swapped)
      SwapWeightsAfterBuild(box);
    CCalcECF e;
    e.SetBuilding(&box.Building());
    e.m_dAirChange = 1.0;  // heating
    e.m_dAirChange2 = 1.5; // cooling
    RequestAll(e);
    g_iK_Insulate_HaiNan = 1;
    ASSERT_TRUE(e.Evaluate());
    EXPECT_EQ(g_iK_Insulate_HaiNan, 1) << "put back after the evaluation";
    if (swapped) {
      EXPECT_NEAR(e.RoofD(), kHeavyRoofD, 1e-9);
      for (int o = 0; o < 4; ++o)
        EXPECT_NEAR(e.WallD(o), kSwappedWallD[o], 1e-9) << o;
    }
    const SOracle r = Oracle(box, southern, 1.0, 1.5, swapped ? kHeavyRoofD : EcfBox::kRoofD);
    EXPECT_NEAR(e.m_Results.GetResult(SSimRes::ElCF_C), r.ecfC, 1e-9);
    EXPECT_NEAR(e.m_Results.GetResult(SSimRes::ElCF_H), r.ecfH, 1e-9);
    EXPECT_NEAR(e.m_Results.GetResult(SSimRes::ElCF), r.ecfC + r.ecfH, 1e-9);
    EXPECT_NEAR(e.m_Results.GetResult(SSimRes::Area), 80.0, 1e-9);
    if (southern)
      EXPECT_EQ(e.m_Results.GetResult(SSimRes::ElCF_H), 0.0);
    else
      EXPECT_NE(e.m_Results.GetResult(SSimRes::ElCF_H), 0.0);
  }
}

// Walls divide at D = 2.5: below it light, from it on heavy.
TEST_F(CalcECF, WallsAreLightBelowDOf2_5AndHeavyFromIt) {
  const struct {
    double d;
    bool light;
  } cases[] = {{1.2, true}, {2.49, true}, {2.4999, true}, {2.5, false}, {2.51, false}, {2.6, false}, {3.0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(CCalcECF::IsLightD(c.d), c.light) << c.d;
  // In the engine: the heavy and light parts of the east wall at those D.
  for (double d : {2.49, 2.5, 2.51}) {
    SCOPED_TRACE(d);
    EcfBox box;
    box.walls[0].d = d;
    AddStruct(box.WorkSet(), "外墙", 9, box.walls[0].k, d, EcfBox::kWallRho);
    box.Build();
    box.Building().GetStoreys()[0].GetWalls()[0].SetStructId(9);
    CCalcECF e;
    e.SetBuilding(&box.Building());
    RequestAll(e);
    ASSERT_TRUE(e.Evaluate());
    const double area = 8.0 * 3.0 - 1.0;
    const bool light = d < 2.5;
    EXPECT_NEAR(e.WallKLight(0), light ? 0.9 : 0.0, 1e-9);
    EXPECT_NEAR(e.WallFLight(0), light ? area : 0.0, 1e-6);
    EXPECT_NEAR(e.WallKHeavy(0), light ? 0.0 : 0.9, 1e-9);
    EXPECT_NEAR(e.WallFHeavy(0), light ? 0.0 : area, 1e-6);
    const SOracle r = Oracle(box, false, 0.0, 0.0);
    EXPECT_NEAR(e.m_Results.GetResult(SSimRes::ElCF_C), r.ecfC, 1e-9);
  }
}

TEST_F(CalcECF, NothingIsSetWithoutARequestedIndexAndNoAreaGivesNoIndex) {
  EcfBox box;
  box.Build();
  CCalcECF e;
  e.SetBuilding(&box.Building());
  e.m_Results.SetValue(SSimRes::Area, 5.0);
  e.m_Results.SetValue(SSimRes::Qh, 7.0);
  ASSERT_TRUE(e.Evaluate());
  EXPECT_EQ(e.m_Results.GetResult(SSimRes::Area), 5.0) << "no index requested: nothing set";
  EXPECT_EQ(e.m_Results.GetResult(SSimRes::Qh), 7.0);
  EXPECT_FALSE(e.m_Results.Has(SSimRes::ElCF));

  // No building area (none stated, and a model without storeys): no index at all, with the reason;
  // neither indices of 0 nor an area of −1 are set.
  EcfBox empty;
  empty.WorkSet().m_curEnvSetting.SetBuildingArea(0.0);
  CCalcECF none;
  none.SetBuilding(&empty.Building());
  RequestAll(none);
  const SSimResults requested = none.m_Results;
  EXPECT_FALSE(none.Evaluate());
  EXPECT_NE(m_quiet.Text().find("建筑面积为零"), std::string::npos) << m_quiet.Text();
  for (SSimRes::Type t : {SSimRes::ElCF, SSimRes::ElCF_C, SSimRes::ElCF_H, SSimRes::Area})
    EXPECT_EQ(none.m_Results.GetResult(t), requested.GetResult(t)) << t;
}

// Without a stated external surface area the shape factor would be 0 and ECF_C infinite: the
// evaluation fails with the reason and sets nothing.
TEST_F(CalcECF, NoExternalSurfaceAreaFailsInsteadOfAnInfiniteIndex) {
  EcfBox box;
  box.WorkSet().m_curEnvSetting.SetBuildingExtSurfArea(0.0);
  box.Build();
  CCalcECF e;
  e.SetBuilding(&box.Building());
  RequestAll(e);
  EXPECT_FALSE(e.Evaluate());
  EXPECT_NE(m_quiet.Text().find("建筑外表面积为零"), std::string::npos) << m_quiet.Text();
  for (SSimRes::Type t : {SSimRes::ElCF, SSimRes::ElCF_C, SSimRes::ElCF_H, SSimRes::Area})
    EXPECT_EQ(e.m_Results.GetResult(t), 0.0) << t;
}

// An orientation without walls, doors or windows adds nothing: the box without its west wall gives
// the formula without the west terms.
TEST_F(CalcECF, AnEmptyOrientationAddsNothing) {
  EcfBox box;
  box.Build();
  XList<SEWall>& walls = box.Building().GetStoreys()[0].GetWalls();
  walls.Remove(2); // the west wall (no window)
  CCalcECF e;
  e.SetBuilding(&box.Building());
  RequestAll(e);
  ASSERT_TRUE(e.Evaluate());
  EXPECT_EQ(e.WallAreaS(2), 0.0);
  EcfBox oracleBox;
  oracleBox.walls[2].length = 0.0;
  const SOracle r = Oracle(oracleBox, false, 0.0, 0.0);
  EXPECT_NEAR(e.m_Results.GetResult(SSimRes::ElCF_C), r.ecfC, 1e-9);
  EXPECT_NEAR(e.m_Results.GetResult(SSimRes::ElCF_H), r.ecfH, 1e-9);
}

} // namespace

// The row facing up is the skylights': a dormer's window, which faces up in the model's areas but
// stands upright on the roof, is no skylight and stays out of it, as it stays out of the skylight
// checks. A box with a dormer alone has no skylight area; with a real skylight beside it, the row
// holds that skylight's area, K and SC alone. The dormer's window faces south: it loses heat and
// takes sun as a south window, in the south row, weighted by its area with the box's south window.
TEST_F(CalcECF, TheDormersWindowIsInTheRowOfTheFacadeItFacesNotInTheSkylights) {
  for (const bool skylight : {false, true}) {
    SCOPED_TRACE(skylight ? "a skylight and a dormer" : "a dormer alone");
    EcfBox box;
    if (skylight) {
      box.skyW = 2.0;
      box.skyH = 1.5;
    }
    box.Build();
    AddStruct(box.WorkSet(), "外窗", 1, 2.9, 0.0, 0.0, 0.3); // for the dormer's window, if it is the first
    SEStorey* top = &box.Building().GetStoreys()[0];
    TDbDormer e;
    SetTestDormer(e, XPoint(5, 4, 3.0));
    auto* dormer = new SEDormer(&e, top);
    top->GetDormersW().Append(dormer);
    ASSERT_GT(dormer->WinArea(), 0.0);
    ASSERT_GT(box.Building().CalWinArea(Vesk::kUp), (skylight ? 3.0 : 0.0) + 1e-6) << "the model counts the dormer up";
    CCalcECF ecf;
    ecf.SetBuilding(&box.Building());
    RequestAll(ecf);
    ecf.Evaluate();
    EXPECT_NEAR(ecf.WinArea(4), skylight ? 3.0 : 0.0, 1e-6);
    if (skylight) {
      EXPECT_NEAR(ecf.WinK(4), EcfBox::kWinK, 1e-9);
      EXPECT_NEAR(ecf.WinSC(4, 1), EcfBox::kWinSC, 1e-9);
    } else {
      EXPECT_EQ(ecf.WinK(4), 0.0);
    }
    const double own = box.walls[Vesk::kSouth].winW * box.walls[Vesk::kSouth].winH, a = dormer->WinArea();
    EXPECT_NEAR(ecf.WinArea(Vesk::kSouth), own + a, 1e-9);
    EXPECT_NEAR(ecf.WinK(Vesk::kSouth), (own * EcfBox::kWinK + a * dormer->GetWindowUValue()) / (own + a), 1e-9);
    for (int season : {1, 2})
      EXPECT_NEAR(ecf.WinSC(Vesk::kSouth, season), (own * EcfBox::kWinSC + a * dormer->GetWindowSC()) / (own + a), 1e-9);
    EXPECT_NEAR(ecf.WinArea(Vesk::kNorth), box.walls[Vesk::kNorth].winW * box.walls[Vesk::kNorth].winH, 1e-9)
        << "no other facade takes it";
  }
}
