// PsychroOracleTest.cpp - chart states against PsychroLib over a grid of dry bulbs and humidities.
//
// The reference (data/psychrolib_states.csv, made once with data/psychrolib_states.js) uses the
// ASHRAE formulations: cp 1.006 / 1.86 kJ/(kg·K), 0.621945 for the molar-mass ratio and the
// Hyland-Wexler saturation pressure (over ice below 0 °C). The chart uses 1.01 / 1.84 / 622 and
// the shipped saturation table (the same pressures within 0.5 %, every 0.1 °C), so the two agree
// closely but not exactly. The tolerances, for the whole grid (-10 .. 45 °C, 10 .. 100 % RH):
//   humidity ratio  0.2 % of the value: 622 vs 621.945 is 0.01 %, the table below 0 °C 0.16 %;
//   enthalpy        0.25 kJ/kg: 0.004 t from the dry-air cp (0.18 at 45 °C) plus the vapour term;
//   density         0.001 kg/m³ (0.1 %): the chart's linearised density coefficients;
//   dew point       0.02 K while the dew point lies in the table (-20 .. 65 °C): interpolation
//                   between rows 0.1 K apart; below the table it is only an extrapolation of
//                   the end segment, so those states are not compared;
//   wet bulb        0.05 K at or above 0 °C: interpolation and the chart's straight wet-bulb line
//                   (slope 4.19 ts); below 0 °C the reference wets an ice bulb (latent heat of
//                   sublimation) where the chart keeps liquid water, which moves it by up to
//                   0.6 K, so there the bound is 0.6 K.
#include "PsChartTestUtil.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <cmath>

namespace {

constexpr double kHumidityRel = 0.002;
constexpr double kEnthalpyAbs = 0.25;
constexpr double kDensityAbs = 0.001;
constexpr double kDewPointAbs = 0.02;
constexpr double kWetBulbAbs = 0.05;
constexpr double kIceBulbAbs = 0.6;
constexpr double kTableLowest = -20.0; // °C, first row of the shipped table

struct Reference {
  double t, rh, d, h, dew, wet, rho;
};

std::vector<Reference> ReadReference() {
  std::vector<Reference> rows;
  std::string text;
  if (!ReadFileBytes("data/psychrolib_states.csv", text))
    return rows;
  for (const std::string& line : Split(text, "\n", false)) {
    if (line.empty() || line[0] == '#' || line.rfind("temperature", 0) == 0)
      continue;
    std::vector<std::string> c = Split(line, ",");
    if (c.size() != 7)
      continue;
    rows.push_back({AtofC(c[0]), AtofC(c[1]), AtofC(c[2]), AtofC(c[3]), AtofC(c[4]), AtofC(c[5]), AtofC(c[6])});
  }
  return rows;
}

using PsychroOracle = PsChartTest;

TEST_F(PsychroOracle, states_from_dry_bulb_and_humidity_agree_with_psychrolib) {
  const std::vector<Reference> rows = ReadReference();
  ASSERT_EQ(rows.size(), 120u);
  for (const Reference& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.t << " °C, " << r.rh << " %");
    CPsPoint p(&chart);
    ASSERT_TRUE(p.Set_T_Fa(r.t, r.rh));
    EXPECT_NEAR(p.GetHumidity(), r.d, kHumidityRel * r.d);
    EXPECT_NEAR(p.GetEnthalpy(), r.h, kEnthalpyAbs);
    EXPECT_NEAR(p.Get_Rou(), r.rho, kDensityAbs);
    // The state gives back what fixed it.
    EXPECT_NEAR(p.Get_T(), r.t, 1e-9);
    EXPECT_NEAR(p.Get_Fa(), r.rh, 1e-6);
    if (r.dew >= kTableLowest) {
      EXPECT_NEAR(p.Get_Tl(), r.dew, kDewPointAbs);
    }
    EXPECT_NEAR(p.Get_Ts(), r.wet, r.wet >= 0.0 ? kWetBulbAbs : kIceBulbAbs);
  }
}

TEST_F(PsychroOracle, states_fixed_by_dew_point_or_wet_bulb_land_on_the_reference_humidity) {
  // The chart-intersection setters, given PsychroLib's dew point or wet bulb, find its humidity
  // ratio. Every fifth state keeps the test fast (each wet bulb is a chart iteration).
  const std::vector<Reference> rows = ReadReference();
  ASSERT_FALSE(rows.empty());
  int compared = 0;
  for (size_t i = 0; i < rows.size(); i += 5) {
    const Reference& r = rows[i];
    if (r.wet < 0.0 || r.dew < kTableLowest || r.rh == 100.0)
      continue;
    SCOPED_TRACE(::testing::Message() << r.t << " °C, " << r.rh << " %");
    CPsPoint byDew(&chart), byWet(&chart);
    ASSERT_TRUE(byDew.Set_T_Tl(r.t, r.dew));
    EXPECT_NEAR(byDew.GetHumidity(), r.d, kHumidityRel * r.d);
    ASSERT_TRUE(byWet.Set_T_Ts(r.t, r.wet));
    EXPECT_NEAR(byWet.Get_T(), r.t, 1e-6);
    // The wet-bulb bound of 0.05 K moves the state along its isotherm by up to 0.05 K times the
    // slope of the saturated enthalpy (under 4.6 kJ/(kg·K) for wet bulbs to 35 °C), divided by the
    // latent heat 2.5 kJ/g: 0.09 g/kg.
    EXPECT_NEAR(byWet.GetHumidity(), r.d, kHumidityRel * r.d + 0.09);
    EXPECT_NEAR(byWet.Get_Ts(), r.wet, kWetBulbAbs);
    ++compared;
  }
  EXPECT_GE(compared, 15);
}

} // namespace
