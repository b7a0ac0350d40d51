// HourlyGainFormulasTest.cpp - design-day temperatures, sol-air and equivalent temperatures and the
// sunlit area of shaded windows, against the formulas evaluated here.
#include "ProvincialTestUtil.h"

#include "provincial/CSRSubTableSet_Prov.h"
#include "provincial/DesignDayClimate.h"
#include "provincial/EnvelopeHeatFormulas.h"
#include "provincial/WindowSunlitArea.h"

#include "CQxcsItem.h"
#include "SolarAngles.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// β of the design-day temperature table, by hour 0..23.
constexpr double kHourlyGainFormulasBeta[24] = {-0.35, -0.38, -0.42, -0.45, -0.47, -0.41, -0.28, -0.12, 0.03, 0.16, 0.29, 0.40,
                              0.48,  0.52,  0.51,  0.43,  0.39,  0.28,  0.14,  0.00, -0.10, -0.17, -0.23, -0.26};

TEST(DesignDayClimate, OutdoorTemperatureOfEachHour) {
  for (int h = 0; h < 24; ++h) {
#ifdef VESK_PROVINCE_GUIZHOU
    // t_wp 26.3, t_wg 30.1: the peak at 13 h is t_wg.
    EXPECT_NEAR(DesignDayOutdoorTemp(h, 26.3, 30.1), 26.3 + kHourlyGainFormulasBeta[h] * (30.1 - 26.3) / 0.52, 1e-6) << h;
#else
    EXPECT_NEAR(DesignDayOutdoorTemp(h, 27.4), 27.4 + 10.2 * kHourlyGainFormulasBeta[h], 1e-6) << h;
#endif
  }
#ifdef VESK_PROVINCE_GUIZHOU
  EXPECT_NEAR(DesignDayOutdoorTemp(13, 26.3, 30.1), 30.1, 1e-6);
  EXPECT_DOUBLE_EQ(DesignDayOutdoorTemp(24, 26.3, 30.1), 26.3);
#else
  EXPECT_DOUBLE_EQ(DesignDayOutdoorTemp(-1, 27.4), 27.4);
#endif
}

TEST(DesignDayClimate, SolarRowsReadNorthForOtherOrientationsAndZeroOutsideTheDay) {
  SSolarRows rows;
  for (int r = 0; r < 5; ++r)
    for (int i = 0; i < 13; ++i)
      rows.m_fValue[r][i] = static_cast<float>(100 * r + i);
  EXPECT_EQ(rows.Get(6, 0), 0.0);
  EXPECT_EQ(rows.Get(18, 4), 412.0);
  EXPECT_EQ(rows.Get(12, 5), rows.Get(12, 3));
  EXPECT_EQ(rows.Get(12, 6), rows.Get(12, 3));
  EXPECT_EQ(rows.Get(12, -1), rows.Get(12, 3));
  EXPECT_EQ(rows.Get(5, 1), 0.0);
  EXPECT_EQ(rows.Get(19, 1), 0.0);
}

TEST(EnvelopeHeatFormulas, SolAirLagAndEquivalentTemperatures) {
  EXPECT_DOUBLE_EQ(SolAirTemp(30.0, 0.7, 500.0), 30.0 + 0.7 * 500.0 / 19.0);
  // A lag of 26 hours wraps more than once: n = h − 26 + 48 for small h.
  EXPECT_EQ(LaggedHour(1, 26), 23);
  EXPECT_EQ(LaggedHour(3, 26), 1);
  EXPECT_EQ(LaggedHour(23, 26), 21);
  EXPECT_EQ(LaggedHour(5, -30), 11);
  EXPECT_EQ(LaggedHour(10, 0), 10);

  const double rho = 0.7, nu = 12.5, k = 0.8;
  const auto f = DecrementFactor(rho, nu, k);
  ASSERT_TRUE(f);
  const double lagged = 41.3, mean = 33.2;
#ifdef VESK_PROVINCE_GUIZHOU
  EXPECT_DOUBLE_EQ(*f, 8.7 * rho / (nu * k));
  EXPECT_DOUBLE_EQ(EquivalentTemp(*f, lagged, mean), 26.0 + *f * (lagged - 26.0));
#else
  EXPECT_DOUBLE_EQ(*f, 8.7 / (nu * k));
  EXPECT_DOUBLE_EQ(EquivalentTemp(*f, lagged, mean), mean + *f * (lagged - mean));
#endif
  // No construction (ν = 0) or K = 0: no finite factor.
  EXPECT_FALSE(DecrementFactor(rho, 0.0, k));
  EXPECT_FALSE(DecrementFactor(rho, nu, 0.0));
}

TEST(EnvelopeHeatFormulas, InternalDifferenceCountsOnlyAboveThreeKelvin) {
  EXPECT_EQ(InternalTempDiff(26.0, 29.0), 0.0);
  EXPECT_NEAR(InternalTempDiff(26.0, 29.04), 3.04, 1e-12) << "more than 3 K, though 3.0 at one decimal";
  EXPECT_NEAR(InternalTempDiff(26.0, 29.1), 3.1, 1e-12);
  EXPECT_NEAR(InternalTempDiff(29.1, 26.0), 3.1, 1e-12);
  EXPECT_EQ(InternalTempDiff(26.0, 26.0), 0.0);
}

TEST(WindowSunlitArea, ShadowsFromTheSunOfTheDesignDay) {
  const double lat = 26.58;
  const double south = FacadeSunAzimuth(1.5 * std::numbers::pi);
  const double west = FacadeSunAzimuth(std::numbers::pi);
  EXPECT_NEAR(south, 0.0, 1e-12);
  EXPECT_NEAR(west, std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(FacadeSunAzimuth(0.0), -std::numbers::pi / 2, 1e-12); // east

  const double W = 1.2, H = 1.5, Ab = W * H;
  double alt = 0, az = 0;
  // Night: the whole window is shaded.
  CalSunVector(alt, az, lat, 2);
  ASSERT_LE(alt, 0.0);
  EXPECT_EQ(ShadedArea(W, H, Ab, south, alt, az, nullptr), Ab);
  // Morning sun behind a west facade.
  CalSunVector(alt, az, lat, 9);
  ASSERT_GT(alt, 0.0);
  ASSERT_GT(std::fabs(west - az), std::numbers::pi / 2);
  EXPECT_EQ(ShadedArea(W, H, Ab, west, alt, az, nullptr), Ab);
  // Sun in front of an east facade, no shading device: nothing shaded.
  const double east = FacadeSunAzimuth(0.0);
  ASSERT_LT(std::fabs(east - az), std::numbers::pi / 2);
  EXPECT_EQ(ShadedArea(W, H, Ab, east, alt, az, nullptr), 0.0);

  // A north facade (π) sees the summer sun rising north of east (azimuth below −π/2) and setting
  // north of west, both without shading.
  const double north = FacadeSunAzimuth(0.5 * std::numbers::pi);
  EXPECT_NEAR(north, std::numbers::pi, 1e-12);
  for (double sunAz : {-0.6 * std::numbers::pi, 0.6 * std::numbers::pi})
    EXPECT_EQ(ShadedArea(W, H, Ab, north, 0.2, sunAz, nullptr), 0.0) << sunAz;
  EXPECT_EQ(ShadedArea(W, H, Ab, north, 0.2, -0.4 * std::numbers::pi, nullptr), Ab);

  // Shadows worked here from the sun position: d = Ah tan(alt) − (Eh − Dh), e = Av tan|γ| − Ev.
  CalSunVector(alt, az, lat, 15);
  const double gamma = west - az;
  ASSERT_LT(std::fabs(gamma), std::numbers::pi / 2);
  SSlabShadow overhang;
  overhang.Ah = 0.3;
  overhang.Eh = 0.2;
  overhang.Dh = 0.05;
  const double d = overhang.Ah * std::tan(alt) - (overhang.Eh - overhang.Dh);
  ASSERT_GT(d, 0.0);
  ASSERT_LT(d, H);
  EXPECT_NEAR(ShadedArea(W, H, Ab, west, alt, az, &overhang), d * W, 1e-12);

  SSlabShadow fin;
  fin.Av = 0.2;
  fin.Ev = 0.2 * std::tan(std::fabs(gamma)) / 4; // a quarter of the fin's shadow falls beside the window
  const double e = fin.Av * std::tan(std::fabs(gamma)) - fin.Ev;
  ASSERT_GT(e, 0.0);
  ASSERT_LT(e, W);
  EXPECT_NEAR(ShadedArea(W, H, Ab, west, alt, az, &fin), e * H, 1e-12);

  SSlabShadow both = overhang;
  both.Av = fin.Av;
  both.Ev = fin.Ev;
  const double s = e * H + d * W - d * e;
  EXPECT_NEAR(ShadedArea(W, H, Ab, west, alt, az, &both), s, 1e-12);
  EXPECT_NEAR(SunlitArea(Ab, s), Ab - s, 1e-12);
  EXPECT_EQ(SunlitArea(Ab, Ab + 0.1), 0.0);
}

// Both shadows beyond the window (d 2.5 > H 1.5, e 2.0 > W 1.2): without a limit, e H + d W − d e
// gives 1.0 m² of a 1.8 m² window, so a fully shaded window would count as partly sunlit.
TEST(WindowSunlitArea, ShadowsBeyondTheWindowShadeItWhole) {
  const double W = 1.2, H = 1.5, Ab = W * H;
  const double alt = std::atan(2.0); // tan(alt) = 2
  const double gamma = std::atan(4.0); // tan|γ| = 4
  SSlabShadow both;
  both.Ah = 1.25; // d = 2.5
  both.Av = 0.5;  // e = 2.0
  EXPECT_NEAR(OverhangShadowDepth(both, alt), 2.5, 1e-12);
  EXPECT_NEAR(FinShadowWidth(both, gamma), 2.0, 1e-12);
  EXPECT_NEAR(ShadedArea(W, H, Ab, gamma, alt, 0.0, &both), Ab, 1e-12);
  EXPECT_NEAR(ShadedArea(W, H, Ab, -gamma, alt, 0.0, &both), Ab, 1e-12);
}

#ifdef VESK_PROVINCE_GUIZHOU
TEST(DesignDayClimate, GuizhouSolarTablesFromTheProvincialOrTheNationalFile) {
  provtest::ScratchInstall inst;
  FreeSunRadSets();
  // Two latitudes, one grade; value base + 10 k + h (+ 20 at 28) for key k.
  auto table = [](int grade, double base) {
    std::string text;
    int c = 0;
    for (const char* cat : {"Tol", "WinZ", "WinS"}) {
      for (int lat : {24, 28}) {
        text += StrFormatC("[%s-%d-%d]\n", cat, lat, grade);
        int k = 0;
        for (const char* key : {"S", "SE", "E", "NE", "N", "H"}) {
          text += std::string(key) + "=";
          for (int h = 6; h <= 18; ++h)
            text += StrFormatC(h == 6 ? "%g" : ",%g", base + 1000 * c + 10 * k + h + (lat == 28 ? 20 : 0));
          text += "\n";
          ++k;
        }
      }
      ++c;
    }
    return text;
  };
  inst.Write("SunRadGZ.ini", table(4, 100));
  inst.Write("SunRad.ini", table(2, 500));
  CQxcsItem guiyang;
  guiyang.m_sProvince = "贵州";
  guiyang.m_iTransparent = 2;
  guiyang.SetFieldText("v3", "26");
  guiyang.StrToDbl();
  std::string error;
  ASSERT_TRUE(LoadGuizhouSolarTables(guiyang, &error)) << error;
  // At 26, midway: +10. Rows east (key 2), south (0), west (E mirrored), north (4), up (5).
  EXPECT_DOUBLE_EQ(g_SolarIT.Get(9, 0), 100 + 20 + 9 + 10);
  EXPECT_DOUBLE_EQ(g_SolarIZ.Get(12, 1), 1100 + 0 + 12 + 10);
  EXPECT_DOUBLE_EQ(g_SolarIS.Get(15, 2), 2100 + 20 + 9 + 10);
  EXPECT_DOUBLE_EQ(g_SolarIT.Get(8, 6), 100 + 40 + 8 + 10);
  EXPECT_DOUBLE_EQ(g_SolarIT.Get(8, 4), 100 + 50 + 8 + 10);

  CQxcsItem other = guiyang;
  other.m_sProvince = "云南";
  ASSERT_TRUE(LoadGuizhouSolarTables(other, &error)) << error;
  EXPECT_DOUBLE_EQ(g_SolarIT.Get(12, 1), 500 + 12 + 10);

  inst.Write("SunRad.ini", "[Tol-24-2]\nS=1\n");
  other.SetFieldText("v3", "25");
  other.StrToDbl();
  EXPECT_FALSE(LoadGuizhouSolarTables(other, &error));
  EXPECT_NE(error.find("SunRad.ini"), std::string::npos) << error;
  EXPECT_EQ(g_SolarIT.Get(12, 1), 0.0);
  FreeSunRadSets();
}
#endif

} // namespace
