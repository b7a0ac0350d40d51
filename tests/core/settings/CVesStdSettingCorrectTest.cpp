// CVesStdSettingCorrectTest.cpp - orientation and tilt classes at the borders, and the reflective-finish
// and solar-absorptance corrections.
#include "core/CoreTestContext.h"
#include "settings/CVesStdSetting.h"
#include "settings/SStdBuildingInfo.h"

#include "SettingsTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace {

using Vesk::OrientType;

// A building with fixed mean absorptances: `corrected` for every orientation, `plain` by orientation
// (4 the roofs).
class FakeBuilding : public SStdBuildingInfo {
public:
  double north = std::numbers::pi / 2;
  double corrected = 0.7;
  std::map<int, double> plain;

  double GetNorthAngle() const override { return north; }
  double GetMeanExWallAbsorbCo(int) const override { return corrected; }
  double GetMeanExWallAbsorbCoNoModi(int orient) const override {
    auto it = plain.find(orient);
    return it == plain.end() ? 0.7 : it->second;
  }
};

int g_region = 0;
int g_projectType = 0;
bool FakeProject(SCurWorkSetInfo& info) {
  info.iClimateRegion = g_region;
  info.iProjectType = g_projectType;
  return true;
}

class StdCorrectTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestSettings().workSetInfo = &FakeProject;
    g_region = 0;
    g_projectType = 0;
  }
  TempInstall m_root; // clears the hook when the test ends
};

TEST_F(StdCorrectTest, AzimuthClassesAtTheBorders) {
  struct Case {
    double azimuth;
    int precision;
    int flags;
    OrientType expected;
  };
  // Borders 45 / 135 / 225 / 315; a value is rounded to the precision before it is compared, so at
  // precision 0 the values 44.9 and 45.4 are the border itself.
  const Case cases[] = {
      {0, 0, 0, Vesk::kEast},       {44.9, 0, 0, Vesk::kEast},   {45, 0, 0, Vesk::kEast},
      {45.1, 0, 0, Vesk::kEast},    {45.4, 0, 0, Vesk::kEast},   {45.5, 0, 0, Vesk::kNorth},
      {46, 0, 0, Vesk::kNorth},     {44.9, 1, 0, Vesk::kEast},   {45.1, 1, 0, Vesk::kNorth},
      {45, 0, 0x4, Vesk::kNorth},   {44.9, 1, 0x4, Vesk::kEast}, {134.9, 1, 0, Vesk::kNorth},
      {135, 0, 0, Vesk::kWest},     {135, 0, 0x8, Vesk::kNorth}, {135.1, 1, 0x8, Vesk::kWest},
      {224.9, 1, 0, Vesk::kWest},   {225, 0, 0, Vesk::kWest},    {225, 0, 0x2, Vesk::kSouth},
      {225.1, 1, 0, Vesk::kSouth},  {270, 0, 0, Vesk::kSouth},   {314, 0, 0, Vesk::kSouth},
      {314.9, 1, 0, Vesk::kSouth},  {315, 0, 0, Vesk::kEast},    {315, 0, 0x1, Vesk::kSouth},
      {315.1, 1, 0x1, Vesk::kEast}, {359.9, 1, 0, Vesk::kEast},  {-10, 0, 0, Vesk::kEast},
  };
  CVesStdSetting s;
  for (const Case& c : cases) {
    s.SetOrientPrecision(c.precision);
    s.SetBorderFlags(c.flags);
    EXPECT_EQ(s._CalAzimuthType(c.azimuth), c.expected)
        << c.azimuth << " at precision " << c.precision << " flags " << c.flags;
    EXPECT_EQ(s.CalAzimuthType(c.azimuth, nullptr), c.expected) << "method 0 ignores the building";
  }
}

TEST_F(StdCorrectTest, TiltClassesAtTheBorders) {
  struct Case {
    double tilt;
    int flags;
    OrientType expected;
  };
  const Case cases[] = {{0, 0, Vesk::kUp},        {44.9, 0, Vesk::kOrientUndetermined}, {44.4, 0, Vesk::kUp},
                        {45, 0, Vesk::kOrientUndetermined},  {45, 0x10, Vesk::kUp},     {90, 0, Vesk::kOrientUndetermined},
                        {135, 0, Vesk::kOrientUndetermined}, {135, 0x20, Vesk::kDown},  {135.6, 0, Vesk::kDown},
                        {170, 0, Vesk::kDown},    {180, 0x20, Vesk::kDown}};
  CVesStdSetting s;
  for (const Case& c : cases) {
    s.SetBorderFlags(c.flags);
    EXPECT_EQ(s.CalTiltType(c.tilt), c.expected) << c.tilt << " flags " << c.flags;
  }
}

TEST_F(StdCorrectTest, AzimuthRelativeToTheBuildingsNorth) {
  CVesStdSetting s;
  s.SetOrientMethod(1);
  struct Case {
    double azimuth;
    OrientType expected;
  };
  for (const Case& c : {Case{45, Vesk::kEast}, Case{90, Vesk::kNorth}, Case{135, Vesk::kWest},
                        Case{225, Vesk::kWest}, Case{270, Vesk::kSouth}, Case{315, Vesk::kEast}})
    EXPECT_EQ(s.CalAzimuthType(c.azimuth, nullptr), c.expected) << c.azimuth;
  // North at 100 degrees: the classes turn with it by 10 degrees.
  FakeBuilding b;
  b.north = 100 * std::numbers::pi / 180;
  EXPECT_EQ(s.CalAzimuthType(100, &b), Vesk::kNorth);
  EXPECT_EQ(s.CalAzimuthType(146, &b), Vesk::kWest);
  EXPECT_EQ(s.CalAzimuthType(50, &b), Vesk::kEast);
  // Only the deviation from the nearest axis turns the classes: north at 190 degrees lies in the west
  // class, so the classes turn by 10 degrees, as for north at 100.
  b.north = 190 * std::numbers::pi / 180;
  EXPECT_EQ(s.CalAzimuthType(10, &b), Vesk::kEast);
  EXPECT_EQ(s.CalAzimuthType(146, &b), Vesk::kWest);
  EXPECT_EQ(s.CalAzimuthType(144, &b), Vesk::kNorth);
}

// The reflective-finish corrections of wall K, one row per mode and case. `corrected` is the mean
// corrected absorptance of all external walls, `plain` that of the orientation without correction.
TEST_F(StdCorrectTest, WallKByCorrectionMode) {
  struct Case {
    int mode;
    double k;
    int orient;
    double corrected;
    double plain;
    int region;
    int projectType;
    double expected;
  };
  const Case cases[] = {
      {0, 1.0, 0, 0.1, 0.1, 0, 0, 1.0},      {1, 1.0, 0, 0.7, 0.7, 0, 0, 0.95},
      // Bands compare at two decimals: K 1.004 reads 1.00 (K <= 1.0: 0.95 · 1.004 = 0.9538), K 1.006
      // reads 1.01 (above 1.0), reflectance 0.896 reads 0.90, absorptance 0.3996 reads 0.40, K 1.3996
      // reads 1.40, reflectance 0.7951 reads 0.80.
      {1, 1.004, 0, 0.7, 0.7, 0, 0, 0.9538},  {1, 1.006, 0, 0.7, 0.7, 0, 0, 0.9054},
      {2, 1.0, 0, 0.104, 0.7, 0, 0, 0.93},    {3, 1.0, 0, 0.3996, 0.7, 0, 0, 1.0},
      {2, 1.3996, 0, 0.05, 0.7, 0, 0, 1.3996 * 0.91}, {2, 1.0, 0, 0.2049, 0.7, 0, 0, 0.97},
      {1, 1.3, 0, 0.7, 0.7, 0, 0, 1.17},     {1, 1.31, 0, 0.7, 0.7, 0, 0, 1.1135},
      {2, 1.5, 0, 0.05, 0.7, 0, 0, 1.365}, // reflectance 0.95: K >= 1.4
      {2, 1.2, 0, 0.05, 0.7, 0, 0, 1.104}, // 1.1 <= K < 1.4
      {2, 1.0, 0, 0.05, 0.7, 0, 0, 0.93},  // K < 1.1
      {2, 1.0, 0, 0.15, 0.7, 0, 0, 0.97},  // reflectance 0.85
      {2, 1.0, 0, 0.3, 0.7, 0, 0, 1.0},    // reflectance 0.7: none
      {3, 1.0, 0, 0.3, 0.7, 0, 0, 0.98},     {3, 1.2, 0, 0.3, 0.7, 0, 0, 1.14},
      {3, 1.5, 0, 0.3, 0.7, 0, 0, 1.35},     {3, 1.0, 0, 0.4, 0.7, 0, 0, 1.0},
      {4, 1.5, 0, 0.1, 0.7, 0, 0, 1.275}, // reflectance 0.9
      {4, 1.0, 0, 0.2, 0.7, 0, 0, 0.92},  // reflectance 0.8
      {5, 1.0, 0, 0.7, 0.28, 0, 0, 0.88}, // reflectance 0.72: row 0.70, list 1 east
      {5, 1.0, 0, 0.7, 0.28, 4, 0, 0.77}, // region 4: list 2 east
      {5, 2.0, 2, 0.7, 0.05, 0, 0, 1.52}, // reflectance 0.95: first row, west 0.76
      {5, 1.0, 3, 0.7, 0.5, 0, 0, 0.92},  // reflectance exactly 0.5: last row, north
      {5, 1.0, 1, 0.7, 0.51, 0, 0, 1.0},  // not reflective
      {5, 1.0, 6, 0.7, 0.28, 0, 0, 0.8},  // other orientations: factor 0.8
      {6, 1.0, 0, 0.7, 0.28, 0, 0, 0.88},    {6, 1.0, 0, 0.7, 0.28, 4, 1, 0.77}, // region 4, residential: list 2
      {6, 1.0, 0, 0.7, 0.28, 4, 2, 0.88},                                        // region 4, public building: list 1
      {6, 1.0, 1, 0.7, 0.27, 0, 0, 0.87}, // reflectance 0.73 is above the midpoint 0.725: row 0.75
      {7, 1.0, 0, 0.05, 0.05, 0, 0, 1.0},
  };
  for (const Case& c : cases) {
    CVesStdSetting s;
    s.SetHeatReflectModiMode(c.mode);
    g_region = c.region;
    g_projectType = c.projectType;
    FakeBuilding b;
    b.corrected = c.corrected;
    b.plain[c.orient] = c.plain;
    EXPECT_NEAR(s.SHRCModiWallK(b, c.k, c.orient), c.expected, 1e-9)
        << "mode " << c.mode << " K " << c.k << " orient " << c.orient << " plain " << c.plain;
  }
}

TEST_F(StdCorrectTest, RoofKAndTheEquivalentResistances) {
  FakeBuilding b;
  b.plain[4] = 0.28; // roof reflectance 0.72: row 0.70, roof factor 0.86 (list 1)
  b.plain[0] = 0.28;
  CVesStdSetting s;
  for (int mode : {0, 1, 2, 3, 4}) {
    s.SetHeatReflectModiMode(mode);
    EXPECT_DOUBLE_EQ(s.SHRCModiRoofK(b, 1.0), 1.0) << mode;
    EXPECT_DOUBLE_EQ(s.SHRCModiRoofR(b, 2.0), 2.0) << mode;
    EXPECT_DOUBLE_EQ(s.SHRCModiExtWallR(b, 2.0, 0), 2.0) << mode;
  }
  s.SetHeatReflectModiMode(5);
  EXPECT_NEAR(s.SHRCModiRoofK(b, 0.5), 0.43, 1e-12);
  EXPECT_DOUBLE_EQ(s.SHRCModiRoofR(b, 2.0), 2.0);
  s.SetHeatReflectModiMode(6);
  EXPECT_NEAR(s.SHRCModiRoofK(b, 0.5), 0.43, 1e-12);
  EXPECT_NEAR(s.SHRCModiRoofR(b, 2.0), (1 / 0.86 - 1) * 2.15, 1e-12);
  EXPECT_NEAR(s.SHRCModiExtWallR(b, 2.0, 0), (1 / 0.88 - 1) * 2.15, 1e-12);
  b.plain[4] = 0.6;
  EXPECT_DOUBLE_EQ(s.SHRCModiRoofK(b, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(s.SHRCModiRoofR(b, 2.0), 2.0);
  EXPECT_DOUBLE_EQ(s.ModiExtWallDModi(b, 3.5), 3.5);
}

TEST_F(StdCorrectTest, AbsorptanceCorrectionFactors) {
  struct Dirt {
    double rho, coef;
  };
  for (const Dirt& c : {Dirt{0.05, 2.71}, Dirt{0.10, 2.71}, Dirt{0.104, 2.71}, Dirt{0.11, 2.10}, Dirt{0.2, 1.80},
                        Dirt{0.25, 1.50}, Dirt{0.3, 1.36}, Dirt{0.35, 1.24}, Dirt{0.4, 1.14}, Dirt{0.45, 1.06},
                        Dirt{0.5, 1.05}, Dirt{0.51, 1.0}, Dirt{0.9, 1.0}})
    EXPECT_DOUBLE_EQ(CVesStdSetting::GetDirtModiCoe(c.rho), c.coef) << c.rho;
  // 11.384 * (100 rho)^-0.6241; at 0.2 about 1.7552.
  EXPECT_NEAR(CVesStdSetting::GetkDBJ15_75_2010_ModiCoe(0.2), 1.7552, 1e-4);
  EXPECT_DOUBLE_EQ(CVesStdSetting::GetkDBJ15_75_2010_ModiCoe(0.49999), 1.0);
  EXPECT_DOUBLE_EQ(CVesStdSetting::GetSHRCM_GuangXi_2012_ModiCoe(0.3), 1.36);
  EXPECT_DOUBLE_EQ(CVesStdSetting::GetSHRCM_GuangXi_2012_ModiCoe(0.05), 2.71);
  EXPECT_DOUBLE_EQ(CVesStdSetting::GetSHRCM_GuangXi_2012_ModiCoe(0.6), 1.0);
}

TEST_F(StdCorrectTest, SolarAbsorptanceByTheStandardsMethod) {
  struct Case {
    int method;
    double rho;
    bool changed;
    double expected;
  };
  const Case cases[] = {{0, 0.3, false, 0.3},
                        {1, 0.3, true, 0.408},
                        {2, 0.6, true, 0.6},
                        {3, 0.3, true, 0.408},
                        {3, 0.00005, true, 0.00005},
                        {4, 0.3, true, 0.3},
                        {2, 0.2, true, 0.2 * 11.384 * std::pow(20.0, -0.6241)}};
  for (const Case& c : cases) {
    CVesStdSetting s;
    s.SetAbsorbModiMethod(c.method);
    double rho = c.rho;
    EXPECT_EQ(s.ModiSolAbsorbCoe(rho), c.changed) << c.method;
    EXPECT_NEAR(rho, c.expected, 1e-12) << c.method << " " << c.rho;
  }
}

} // namespace
