// BuildingAttribRTest.cpp - the resistance, window shading-coefficient and smallest-ratio keys of
// the building over the small model of EnvelopeAttribFixture.h with walls, windows and a roof
// above ground: keys against the means worked out beside the tables, the facade-suffix grammar,
// the heat-reflection correction of the wall R, the library stand-in of bay-window slabs, and the
// modes and standard flags put back after every key.
#include "EnvelopeAttribFixture.h"

#include "model/CActiveBldFlagGuard.h"
#include "model/ModelModes.h"
#include "model/SEBuildingStdInfo.h"
#include "model/SEWindow.h"

#include "library/TThermalParams.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct BuildingAttribRSKeyCase {
  const char* key;
  int result;
  double value;
};

} // namespace

// Above ground: on storey 1 a south wall of A1, 10 m × 3 m of K 0.5 (construction 41) with a
// 2 × 1.5 m window (K 2.5, SC 0.6, environment coefficient 0.8), and an east wall of A2, 8 m × 3 m
// of K 0.8 (construction 42) with a 1 × 1 m window (K 2.0, SC 0.5, coefficient 0.5); a roof of
// 5 m² and K 0.4 over R3; a floor of D over outdoor air. Wall bodies: 27 m² south, 23 m² east. A1 uses 20 m², A2 10 m².
class BuildingAttribR : public EnvelopeAttribFixture {
protected:
  void SetUp() override {
    EnvelopeAttribFixture::SetUp();
    AddPlain("外墙", 41, 0.5, 3.0);
    AddPlain("外墙", 42, 0.8, 2.0);
    AddWindowStruct(51, 2.5, 0.6);
    AddWindowStruct(52, 2.0, 0.5);
    AddPlain("屋顶", 61, 0.4, 3.5);
    AddPlain("凸窗顶板", 71, 0.8, 1.0);
    ws.SetUseEnvShading(true);
    veskSet.SetEnvShadingMethod(1);
    SEStorey* s1 = &b().GetStoreys()[1];
    south = qb.AddWall(s1, A1, 0, 0, 10, 0, -std::numbers::pi / 2, Vesk::kSouth);
    south->SetStructId(41);
    qb.AddWindow(south, 2.0, 1.5, 51)->SetEnvShadeCoef(0.8);
    A1->AddWall(south);
    east = qb.AddWall(s1, A2, 10, 0, 10, 8, 0.0, Vesk::kEast);
    east->SetStructId(42);
    qb.AddWindow(east, 1.0, 1.0, 52)->SetEnvShadeCoef(0.5);
    A2->AddWall(east);
    SEStorey* s3 = &b().GetStoreys()[3];
    roof = NewFloor(&b());
    roof->SetStorey(s3);
    roof->SetDownSpace(R3);
    roof->SetStructId(61);
    SetFace(*roof, PlanRect(0, 0, 5, 1, 9.0));
    s3->GetFloors().Append(roof);
    // A floor of D over outdoor air, 4 m² of K 0.25 (construction 81).
    AddPlain("挑空楼板", 81, 0.25, 1.0);
    SEStorey* s2 = &b().GetStoreys()[2];
    overhang = NewFloor(&b());
    overhang->SetStorey(s2);
    overhang->SetUpSpace(D);
    overhang->SetStructId(81);
    SetFace(*overhang, PlanRect(20, 0, 4, 1, 3.0));
    s2->GetFloors().Append(overhang);
    A1->SetUseAreaM2(20.0);
    A2->SetUseAreaM2(10.0);
    // Orientation weights of the mean SC: south 0.5, the others 1.
    for (int w : {CVesStdSetting::W_EAST, CVesStdSetting::W_WEST, CVesStdSetting::W_NORTH})
      Std().SetScWeight(w, 1.0);
    Std().SetScWeight(CVesStdSetting::W_SOUTH, 0.5);
  }

  void AddWindowStruct(int id, double k, double sc) {
    AddPlain("外窗", id, k, 0.0);
    Struct(id)->SetSC(sc);
  }

  // Each key through `query`, then the modes, the insulation switch and the standard's flags as
  // they were before it.
  void Check(int (SEBuilding::*query)(const std::string&, double&), const std::vector<BuildingAttribRSKeyCase>& cases) {
    for (const BuildingAttribRSKeyCase& c : cases) {
      const bool winBit = Std().HasWinRatioFlag(8), summerBit = Std().HasOtherFlag(CActiveBldFlagGuard::kSummerBit);
      double value = -42.0;
      EXPECT_EQ((b().*query)(c.key, value), c.result) << c.key;
      EXPECT_NEAR(value, c.value, 1e-9) << c.key;
      EXPECT_TRUE(ModelModesAtRest()) << c.key;
      EXPECT_EQ(g_iCalcInsAttrib, 0) << c.key;
      EXPECT_EQ(Std().HasWinRatioFlag(8), winBit) << c.key;
      EXPECT_EQ(Std().HasOtherFlag(CActiveBldFlagGuard::kSummerBit), summerBit) << c.key;
    }
  }

  SEWall* south = nullptr;
  SEWall* east = nullptr;
  SEFloor* roof = nullptr;
  SEFloor* overhang = nullptr;
};

TEST_F(BuildingAttribR, ResistancesOfTheEnvelope) {
  // Item resistances: plain constructions 1/K. Walls south 2.0, east 1.25; the facades' mean R
  // is the inverse of the mean K (no bridges under the detailed method).
  const double rItems = (27 * 2.0 + 23 * 1.25) / 50, rOfMeanK = 50 / (27 * 0.5 + 23 * 0.8);
  // Floors as in the floor keys, each item 1/K: F2 0.5, F3 2/3, F4 1/1.2; F1 1, F7 1/0.6, F5 1.25,
  // F6 1/3.
  const double rBoth = (10 * 0.5 + 30 / 1.5 + 12 / 1.2) / 52, rSys = (10 * 0.5 + 12 / 1.2) / 22;
  const double rBound = (20 * 1.0 + 6 / 0.6 + 8 / 0.8 + 5 / 3.0) / 39;
  // Windows: R of the constructions, 0.4 and 0.5, weighted by 3 m² and 1 m².
  const double rWin = (3 * 0.4 + 1 * 0.5) / 4;
  SEBuildingStdInfo info(b());
  Check(&SEBuilding::_CalAttribR,
        {
            {"屋顶R", 1, Std().SHRCModiRoofR(info, 2.5)},
            {"屋顶R-平均", 1, 2.5},
            {"外墙主体R", 1, rItems},
            {"外墙主体R-南向", 1, 2.0},
            {"外墙主体R_东向", 1, 1.25},
            {"外墙主体R-北向", 0, 0.0},
            {"梁柱R", 0, 0.0}, // no columns or beams
            {"外墙R", 1, rOfMeanK},
            {"外墙R-平均", 1, rOfMeanK},
            {"外墙R-南向", 1, 2.0},
            {"外墙R-东向", 1, 1.25},
            {"外墙R-西向", 0, 0.0},
            {"挑空楼板R", 1, 4.0},
            {"挑空楼板R-平均", 1, 4.0},
            {"楼板R", 1, rBoth},
            {"楼板R-平均", 1, rBoth},
            {"分户楼板R", 1, rSys},
            {"采暖与非采暖楼板R", 1, rBound},
            {"不采暖地下室上部地板R", 1, (20 * 1.0 + 6 / 0.6) / 26},
            {"与室外连通的地下室顶板R", 1, 1.0},
            {"不与室外连通的地下室顶板R", 1, 1 / 0.6},
            {"一层及以下不采暖房间上部地板R", 1, (20 * 1.0 + 6 / 0.6 + 8 / 0.8) / 34},
            // No partitions, doors, balconies, gables or joints in the model.
            {"采暖与非采暖隔墙R", 0, 0.0},
            {"采暖与非采暖户墙R", 0, 0.0},
            {"分户墙R-平均", 0, 0.0},
            {"户墙R", 0, 0.0},
            {"户门R", 0, 0.0},
            {"外门R", 0, 0.0},
            {"所有阳台门R", 0, 0.0},
            {"封闭阳台窗R", 0, 0.0},
            {"山墙R", 0, 0.0},
            {"变形缝R", 0, 0.0},
            {"变形缝保温层R-平均", 0, 0.0},
            {"外窗R", 1, rWin},
            {"外窗R-南向", 1, 0.4},
            {"外窗R-东向", 1, 0.5},
            {"天窗R", 0, 0.0},
            // Facade grammar: an orientation without "向", a suffix on an exact key, another
            // letter.
            {"外墙R-南", -1, -42.0},
            {"外墙R南向", -1, -42.0},
            {"楼板R-东向", -1, -42.0},
            {"天窗R-南向", -1, -42.0},
            {"外墙K", -1, -42.0},
            {"地面R", -1, -42.0}, // a ground key (asked in the middle of the own table)
        });
}

// The wall R corrected for heat-reflecting finishes: only under method 6 with the project's option
// on; the facades' corrected values weighed by their wall areas for the whole building.
TEST_F(BuildingAttribR, WallResistanceCorrection) {
  SEBuildingStdInfo info(b());
  Std().SetOtherExtFlag2(0x20, 1); // the mean of the items' resistances
  ws.m_curEnvSetting.SetModiWallAvgK(1);
  const double rSouth = 2.0, rEast = 1.25;
  Std().SetHeatReflectModiMode(6);
  const double cSouth = Std().SHRCModiExtWallR(info, rSouth, Vesk::kSouth);
  const double cEast = Std().SHRCModiExtWallR(info, rEast, Vesk::kEast);
  ASSERT_GT(std::fabs(cSouth - rSouth), 1e-6) << "the correction must show";
  Check(&SEBuilding::_CalAttribR, {
                                      {"外墙R-南向", 1, cSouth},
                                      {"外墙R", 1, (27 * cSouth + 23 * cEast) / 50},
                                  });
  // Method 5 corrects the wall K but not the wall R.
  Std().SetHeatReflectModiMode(5);
  Check(&SEBuilding::_CalAttribR, {{"外墙R-南向", 1, rSouth}, {"外墙R", 1, (27 * rSouth + 23 * rEast) / 50}});
  // Option off: no correction under method 6 either.
  Std().SetHeatReflectModiMode(6);
  ws.m_curEnvSetting.SetModiWallAvgK(0);
  Check(&SEBuilding::_CalAttribR, {{"外墙R-南向", 1, rSouth}});
}

// Bay-window slabs: without converted bay windows the library's first construction of the group
// stands in, only when the building has such slabs and the standard's flag bit 3 allows it.
TEST_F(BuildingAttribR, BayWindowSlabsFromTheLibrary) {
  Check(&SEBuilding::_CalAttribR, {{"凸窗顶板R", 0, 0.0}, {"凸窗侧板R-南向", 0, 0.0}});
  b().SetBaySlabs(false, true, true);
  Check(&SEBuilding::_CalAttribR, {{"凸窗顶板R", 0, 0.0}}); // flag bit 3 off
  Std().SetOtherFlag(8, 1);
  Check(&SEBuilding::_CalAttribR,
        {
            {"凸窗顶板R", 1, 1 / 0.8},
            {"凸窗顶板R-平均", 1, 1 / 0.8},
            {"凸窗底板R", 0, 0.0}, // no such group in the library
            {"凸窗侧板R", 0, 0.0}, // no side slabs
            {"凸窗侧板R-南向", 0, 0.0},
        });
  // Converted bay windows without slabs of the group: the stand-in still answers; a facade's side
  // slabs have none.
  b().SetBayMode(SEBuilding::kBayConverted);
  Check(&SEBuilding::_CalAttribR, {{"凸窗顶板R", 1, 1 / 0.8}, {"凸窗侧板R_南向", 0, 0.0}});
}

// The windows keep their environment coefficients as floats.
const double kEnvSouth = static_cast<float>(0.8), kEnvEast = static_cast<float>(0.5);

TEST_F(BuildingAttribR, WindowShadingCoefficients) {
  // Per facade: total SC = own SC × environment coefficient (the same in every season), SCz the
  // own SC, SCw the coefficient. Over all facades the standard's weights (south 0.5, east 1):
  // Σ w·V·A / Σ A, or / Σ w·A with area weights.
  const double scSouth = 0.6 * kEnvSouth, scEast = 0.5 * kEnvEast;
  const double scAll = (0.5 * scSouth * 3 + 1.0 * scEast * 1) / 4;
  const double sczAll = (0.5 * 0.6 * 3 + 1.0 * 0.5 * 1) / 4;
  const double scwAll = (0.5 * kEnvSouth * 3 + 1.0 * kEnvEast * 1) / 4;
  Std().SetUseScaleArea(0);
  Std().SetWinRatioFlag(8, 1); // put back after "外窗SCw"
  Check(&SEBuilding::_CalAttribWinSC,
        {
            {"外窗SC-夏季", 1, scAll},
            {"外窗SC-夏季-南向", 1, scSouth},
            {"外窗SC-夏季_东向", 1, scEast},
            {"外窗SC-冬季-南向", 1, scSouth},
            {"外窗SC-冬季-北向", 0, 0.0},
            {"外窗SCz", 1, sczAll},
            {"外窗SCz-南向", 1, 0.6},
            {"外窗SCw", 1, scwAll},
            {"外窗SCw-南向", 1, kEnvSouth},
            {"外窗SCw-夏季-东向", 1, kEnvEast},
            {"外窗SCw-冬季", 1, scwAll},
            // No glass data of the window constructions: not available.
            {"外窗SCg", 0, 0.0},
            // The hourly (simplified-method) coefficient: no radiation provider serves the city, so
            // no window is credited with shading (1), times the own SC off the south facade.
            {"外窗SCJS", 1, (1.0 * 3 + 0.5 * 1) / 4},
            {"外窗SCJS-南向", 1, 1.0},
            // Not in this table: the plain key is the own table's, other seasons and suffixes none.
            {"外窗SC", -1, -42.0},
            {"外窗SC-南向", -1, -42.0},
            {"外窗SC-春季", -1, -42.0},
            {"外窗SCw-南", -1, -42.0},
            {"天窗SCg", -1, -42.0},
        });
  EXPECT_TRUE(Std().HasWinRatioFlag(8));
  Std().SetUseScaleArea(1);
  Check(&SEBuilding::_CalAttribWinSC, {{"外窗SCz", 1, (0.5 * 0.6 * 3 + 1.0 * 0.5 * 1) / (0.5 * 3 + 1.0 * 1)}});
}

// The summer bit of a passive building under the active-building series is on during the summer
// keys only, and off again afterwards: the summer SC is then the external coefficient alone.
TEST_F(BuildingAttribR, SummerBitOfTheActiveBuildingSeries) {
  Std().SetStdName("江苏省居住建筑热环境和节能设计标准2014");
  ws.SetActiveBldFlg(0);
  {
    CActiveBldFlagGuard guard(&ws);
    EXPECT_TRUE(guard.IsActive());
    EXPECT_TRUE(Std().HasOtherFlag(CActiveBldFlagGuard::kSummerBit));
  }
  EXPECT_FALSE(Std().HasOtherFlag(CActiveBldFlagGuard::kSummerBit));
  ws.SetActiveBldFlg(1);
  EXPECT_FALSE(CActiveBldFlagGuard(&ws).IsActive());
  ws.SetActiveBldFlg(0);
  Std().SetOtherFlag(CActiveBldFlagGuard::kSummerBit, 1); // set by the caller: left on
  {
    CActiveBldFlagGuard guard(&ws);
    EXPECT_FALSE(guard.IsActive());
  }
  EXPECT_TRUE(Std().HasOtherFlag(CActiveBldFlagGuard::kSummerBit));
  Std().SetOtherFlag(CActiveBldFlagGuard::kSummerBit, 0);
  Check(&SEBuilding::_CalAttribWinSC, {
                                         {"外窗SC-夏季-南向", 1, kEnvSouth},
                                         {"外窗SC-冬季-南向", 1, 0.6 * kEnvSouth},
                                         {"外窗SCw-夏季-南向", 1, kEnvSouth},
                                     });
  EXPECT_FALSE(Std().HasOtherFlag(CActiveBldFlagGuard::kSummerBit));
}

// The smallest ratios answer the ratio output of the named search (the other outputs dropped),
// not available below the threshold; a key not in the table -1.
TEST_F(BuildingAttribR, SmallestRatios) {
  SESpace* space = nullptr;
  double a = 0, c = 0, ground = 0, hole = 0, winHole = 0, curtain = 0, win = 0;
  b().CalMinOpenRatio2Ground(space, a, c, ground, 0);
  b().CalMinOpenRatio2Hole(space, a, c, hole, true, 0);
  b().CalMinOpenRatio2Hole(space, a, c, winHole, false, 0);
  b().CalMinCurtainOpenRatio(space, a, c, curtain);
  b().CalMinWinRatio2Ground(space, a, c, win, 0);
  // Window to floor by hand: A1 3 m² over 20 m², A2 1 m² over 10 m².
  EXPECT_NEAR(win, 0.1, 1e-9);
  auto res = [](double v) { return v < 1e-6 ? 0 : 1; };
  Check(&SEBuilding::_CalAttribMin, {
                                        {"最小开地比", res(ground), ground},
                                        {"最小开洞比", res(hole), hole},
                                        {"最小开窗洞比", res(winHole), winHole},
                                        {"最小开幕比", res(curtain), curtain},
                                        {"最小窗地比", res(win), win},
                                        {"最小开地比-南向", -1, -42.0},
                                        {"最小窗墙比", -1, -42.0},
                                    });
}
