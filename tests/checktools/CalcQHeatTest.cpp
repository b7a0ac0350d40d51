// CalcQHeatTest.cpp - the heating-consumption engine on the box building with a settings file
// written here: q_HT, q_INF and q_H worked out by hand from the box's dimensions and constructions
// (JGJ 26 steady balance: Σ ε·K·F·(t_i − t_e) less the solar gain, over the building area, plus
// the infiltration (t_i − t_e)·c_p·ρ·N·V with 0.28·0.5 per hour, less the internal gain 3.8 W/m²),
// and the coal index 24·Z·q_H/(8140·η1·η2); the failures the engine reports instead of a q_H.
#include "checktools/CCalcQHeat.h"

#include "checktools/EnvelopeBox.h"
#include "platform/office/OfficeTestSupport.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "model/ModelModes.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using officetest::TempFolder;

// Walls of all orientations with the correction eS of the only group, the windows with 100 W/m² of
// radiation, the first storey's roof at a stated outside temperature of -10 °C (Tn 9995 counts as
// unset); a second list with a switched-off filter is ignored by the balance.
constexpr const char* kHcr = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QHeatSetings>
<ModCoefGroupList>
<ModCoefGroup><ModCoef Name="eS" Value="0.95"/></ModCoefGroup>
</ModCoefGroupList>
<ItemListList>
<ItemList>
<Item Name="外墙" ModCoef="eS"><SubItem EnclsType="外墙" OrientType="全部"/></Item>
<Item Name="外窗" Ity="100"><SubItem EnclsType="外窗" OrientType="全部"/></Item>
<Item Name="屋顶" Tn="9995" Te="-10"><SubItem EnclsType="一层屋顶" OrientType="全部"/></Item>
<Item Name="关闭的外窗" Ity="50" Filter="0"><SubItem EnclsType="外窗" OrientType="南"/></Item>
</ItemList>
</ItemListList>
</QHeatSetings>
)xml";

class CalcQHeat : public ::testing::Test {
protected:
  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  AdsOutCapture m_out;

  static constexpr double kTi = 18.0, kTe = -2.0, kZ = 120.0, kV0 = 240.0, kA0 = 80.0;

  void SetUp() override {
    m_box.Build();
    m_box.WorkSet().m_curEnvSetting.SetBuildingVolumn(kV0);
    m_box.WorkSet().m_curEnvSetting.SetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED, 0);
    m_file = m_tmp.File("box.hcr");
    std::ofstream(m_file) << kHcr;
    m_e.SetBuilding(&m_box.Building());
    m_e.m_sSettingsFile = m_file;
    m_e.m_dModCoefs[0] = kTi;
    m_e.m_dModCoefs[1] = kTe;
    m_e.m_dModCoefs[2] = kZ;
    for (SSimRes::Type t : {SSimRes::Qh, SSimRes::Qc, SSimRes::WD, SSimRes::QEnclosure, SSimRes::QAirInfiltration,
                            SSimRes::Area})
      m_e.m_Results.SetValue(t, 0.0);
  }

  TempFolder m_tmp;
  std::string m_file;
  EcfBox m_box;
  CCalcQHeat m_e;
};

TEST_F(CalcQHeat, HeatIndexEqualsTheBalanceWorkedOutByHand) {
  ASSERT_TRUE(m_e.Evaluate()) << m_out.Text();
  // Envelope by hand: wall areas less their windows, K of each facade's construction.
  const double wallKA = 0.9 * (24 - 1) + 1.0 * (30 - 3) + 1.5 * 24 + 1.2 * (30 - 1.5); // 117.9 W/K
  const double winA = 1 + 3 + 1.5, winKA = EcfBox::kWinK * winA;                       // 13.75 W/K
  const double roofKA = EcfBox::kRoofK * 80.0;                                        // 64 W/K
  const double sumEKF = 0.95 * wallKA + winKA + roofKA;
  const double qT = (0.95 * wallKA + winKA) * (kTi - kTe) + roofKA * (kTi - (-10.0));
  // Solar gain of the windows: I·c0·0.87·SC·F with the standard's dirt factor c0 and SC 0.6; the
  // switched-off south window adds its gain too (I 50, 3 m²).
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const double c = std.GetDirtShadeCoe() * 0.87 * EcfBox::kWinSC;
  const double qr = 100.0 * c * winA + 50.0 * c * 3.0;
  const double qHT = (qT - qr) / kA0;
  const double rho = std.GetAirRow() > 1e-6 ? std.GetAirRow() : 353.0163 / (kTe + 273.15);
  const double qINF = (kTi - kTe) * 0.28 * rho * 0.5 * (0.60 * kV0) / kA0;
  const double qH = qHT + qINF - 3.8;
  const double qC = 24.0 * kZ * qH / (8140.0 * std.GetOutdoorNetEff() * std.GetBoilerEff());

  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::WD), sumEKF, 1e-6);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::QEnclosure), qHT, 1e-6);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::QAirInfiltration), qINF, 1e-6);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::Qh), qH, 1e-6);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::Qc), qC, 1e-6);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::Area), kA0, 1e-9);
  EXPECT_TRUE(ModelModesAtRest());

  // The stairwell heated: 0.65 of the volume ventilates.
  m_box.WorkSet().m_curEnvSetting.SetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED, 1);
  ASSERT_TRUE(m_e.Evaluate());
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::QAirInfiltration), qINF * 0.65 / 0.60, 1e-6);
}

// With the limit requested the engine sums the items and stops: q_H 0, nothing printed after the
// sums.
TEST_F(CalcQHeat, LimitRequestStopsAfterTheSums) {
  m_e.m_Results.SetValue(SSimRes::Limit, 0.0);
  ASSERT_TRUE(m_e.Evaluate());
  EXPECT_GT(m_e.m_Results.GetResult(SSimRes::WD), 100.0);
  EXPECT_EQ(m_e.m_Results.GetResult(SSimRes::Qh), 0.0);
  EXPECT_EQ(m_e.m_Results.GetResult(SSimRes::QEnclosure), 0.0);
  EXPECT_EQ(m_out.Text().find("单位建筑面积"), std::string::npos);
}

// Instead of a q_H of 0 that a trade-off would pass: no settings file, no heating-period
// temperature, no building each fail the evaluation with a message.
TEST_F(CalcQHeat, MissingInputsFailTheEvaluation) {
  m_e.m_sSettingsFile = m_tmp.File("none.hcr");
  EXPECT_FALSE(m_e.Evaluate());
  EXPECT_NE(m_out.Text().find("失败"), std::string::npos);

  m_e.m_sSettingsFile = m_file;
  m_e.m_dModCoefs[1] = -1000.0; // and the project's weather record has none
  EXPECT_FALSE(m_e.Evaluate());
  EXPECT_NE(m_out.Text().find("没有找到合适的采暖期平均外温"), std::string::npos);

  // A stated area of 0 falls back to the area the model computes; an engine without a building
  // has none.
  m_e.m_dModCoefs[1] = kTe;
  m_e.SetBuilding(nullptr);
  m_out.Clear();
  EXPECT_FALSE(m_e.Evaluate());
  m_e.SetBuilding(&m_box.Building());
  EXPECT_TRUE(ModelModesAtRest());
}

} // namespace
