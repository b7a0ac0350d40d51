// ExtShadingCoefTest.cpp - the shading coefficient SD of a window's external shading device: the
// built-in formulas (GB 50189-2005, JGJ 75-2003, the Jiangsu public-building formulas) with values
// worked by hand from the published coefficients, the standard's own table on a small standard
// file, user-entered coefficients, the device's parts, and bad input.
#include "records/SEExtShading.h"
#include "records/SObjectTipEx.h"

#include "core/CoreTestContext.h"
#include "core/settings/SettingsTestUtil.h"

#include "settings/COutWeaData.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "draftkernel/SGlobalSetting.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEast = 0.0, kNorth = kPi / 2, kWest = kPi, kSouth = 3 * kPi / 2;
constexpr double kTol = 1e-9;
using Season = SEExtShading::CalSeason;
using Method = SEExtShading::CalMethod;

SEExtShading SlabDevice(double ah, double eh = 0, double av = 0, double ev = 0, double dh = 0, double star = 0) {
  SESlabShading s;
  s.Ah = ah;
  s.Eh = eh;
  s.Av = av;
  s.Ev = ev;
  s.Dh = dh;
  s.nStar = star;
  return SEExtShading(s);
}

SEExtShading LouvreDevice(int type, double extrude, double spacing, double droop, int count = -1) {
  SEShutterShading s;
  s.Type = type;
  s.Extrude = extrude;
  s.Spacing = spacing;
  s.Droop = droop;
  s.InitDist = 0.0;
  s.iCount = count;
  return SEExtShading(s);
}

// The applied standard read from a small standard file for the test, put back afterwards.
class StdScope {
public:
  bool Load(const std::string& text) {
    EXPECT_TRUE(m_root.Write("sys/STD/t.std", text));
    CVesStdSetting s;
    if (!s.LoadFromFile(m_root.Dir() + "/sys/STD/t.std"))
      return false;
    CVesStdSetting::g_stdSet = s;
    return true;
  }

private:
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  TempInstall m_root;
};

// ---- built-in formulas ----

TEST(ExtShadingBuiltIn, published_coefficients_give_the_worked_values) {
  StdScope std; // no table: the built-in formulas
  ASSERT_TRUE(std.Load("[标准概况]\n上级标准=GB50189-2005\n"));
  struct Case {
    const char* what;
    SEExtShading device;
    Method method;
    int region;
    double width, height, azimuth;
    Season season;
    double sd; // worked from the tables
  };
  const Case cases[] = {
      // GB 50189 region 2, south (sector 5): a 0.47, b -0.79, PF = 1/1: 0.47 - 0.79 + 1.
      {"GB50189 region 2 south PF 1", SlabDevice(1), SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kSummer,
       0.68},
      // PF = 3 / 1 is capped at 1.
      {"PF capped", SlabDevice(3), SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kSummer, 0.68},
      // B = height + Eh = 1.5 + 0.5, PF 0.5: 0.47 / 4 - 0.79 / 2 + 1.
      {"B is height plus Eh", SlabDevice(1, 0.5), SEExtShading::kMethodPublic, 2, 1, 1.5, kSouth,
       SEExtShading::kAnnual, 0.7225},
      // Exactly pi/8 is sector 0 (NE, region 1: 0.52, -0.92), PF 0.5: 0.13 - 0.46 + 1.
      {"sector at pi/8", SlabDevice(0.5), SEExtShading::kMethodPublic, 1, 1, 1, kPi / 8, SEExtShading::kSummer,
       0.67},
      // Just below pi/8 is sector 7 (E: 0.35, -0.76): 0.0875 - 0.38 + 1.
      {"sector below pi/8", SlabDevice(0.5), SEExtShading::kMethodPublic, 1, 1, 1, kPi / 8 - 1e-9,
       SEExtShading::kSummer, 0.7075},
      // Fins: B = width + Ev = 2 + 0 with Av 1, region 3 west (sector 3, vertical: 0.36, -0.72), PF 0.5.
      {"fins west region 3", SlabDevice(0, 0, 1), SEExtShading::kMethodPublic, 3, 2, 1, kWest, SEExtShading::kSummer,
       0.09 - 0.36 + 1},
      // A region outside 1 to 3 gives 1 in GB 50189.
      {"region 4", SlabDevice(1), SEExtShading::kMethodPublic, 4, 1, 1, kSouth, SEExtShading::kSummer, 1.0},
      // JGJ 75 winter north: horizontal a = b = 0.
      {"JGJ75 winter north", SlabDevice(1), SEExtShading::kMethodJGJ75, 2, 1, 1, kNorth, SEExtShading::kWinter, 1.0},
      // JGJ 75 summer at 45 degrees: half-way between east (0.35, -0.65) and north (0.20, -0.40).
      {"JGJ75 interpolated at 45", SlabDevice(1), SEExtShading::kMethodJGJ75, 2, 1, 1, kPi / 4,
       SEExtShading::kSummer, 0.275 - 0.525 + 1},
      // JGJ 75 annual, northern zone: mean of summer south (0.35 - 0.65 + 1) and winter (0.10 - 0.45 + 1).
      {"JGJ75 annual north zone", SlabDevice(1), SEExtShading::kMethodJGJ75, 1, 1, 1, kSouth, SEExtShading::kAnnual,
       (0.70 + 0.65) / 2},
      // ... the southern zone counts summer only.
      {"JGJ75 annual south zone", SlabDevice(1), SEExtShading::kMethodJGJ75, 2, 1, 1, kSouth, SEExtShading::kAnnual,
       0.70},
      // Overhang and fins multiply: JGJ 75 summer east, horizontal 0.70 and vertical (0.25, -0.60) 0.65.
      {"overhang times fins", SlabDevice(1, 0, 1), SEExtShading::kMethodJGJ75, 2, 1, 1, kEast,
       SEExtShading::kSummer, 0.70 * 0.65},
      // A method other than 1 and 2 leaves all factors at 1.
      {"unknown method", SlabDevice(1), static_cast<Method>(3), 2, 1, 1, kSouth, SEExtShading::kSummer, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.device.CalShadeCoef(c.method, c.region, c.width, c.height, c.azimuth, c.season), c.sd, kTol)
        << c.what;
}

// GB 50189-2005 Table A.0.1, every cell: the fitted coefficients a and b of the horizontal and the
// vertical board in the three regions, by the eight orientations. Each is evaluated at its
// orientation's own azimuth (NE 45 degrees counter-clockwise from east, N 90, ..., E 0) at PF = 1
// (a + b + 1) and PF = 0.5 (a / 4 + b / 2 + 1), which together fix both.
TEST(ExtShadingBuiltIn, every_cell_of_the_gb50189_table) {
  StdScope std;
  ASSERT_TRUE(std.Load("[标准概况]\n上级标准=GB50189-2005\n"));
  struct Row {
    int horizontal, region;
    double a[8], b[8];  // NE, N, NW, W, SW, S, SE, E
  };
  const Row rows[] = {
      {1, 1, {0.52, 0.29, 0.35, 0.35, 0.37, 0.63, 0.53, 0.35}, {-0.92, -0.54, -0.66, -0.78, -0.68, -0.99, -0.95, -0.76}},
      {1, 2, {0.48, 0.30, 0.36, 0.36, 0.36, 0.47, 0.48, 0.35}, {-0.83, -0.58, -0.68, -0.76, -0.68, -0.79, -0.83, -0.75}},
      {1, 3, {0.43, 0.32, 0.36, 0.36, 0.36, 0.41, 0.42, 0.35}, {-0.78, -0.61, -0.69, -0.72, -0.67, -0.72, -0.75, -0.73}},
      {0, 1, {0.41, 0.47, 0.42, 0.31, 0.44, 0.43, 0.39, 0.32}, {-0.79, -0.89, -0.83, -0.61, -0.85, -0.78, -0.75, -0.63}},
      {0, 2, {0.43, 0.44, 0.41, 0.33, 0.42, 0.42, 0.42, 0.32}, {-0.83, -0.84, -0.82, -0.66, -0.82, -0.80, -0.80, -0.65}},
      {0, 3, {0.43, 0.32, 0.40, 0.36, 0.41, 0.41, 0.42, 0.34}, {-0.83, -0.61, -0.81, -0.72, -0.82, -0.72, -0.81, -0.68}},
  };
  const SEExtShading any;
  for (const Row& r : rows)
    for (int k = 0; k < 8; ++k) {
      const double azimuth = std::fmod((k + 1) * kPi / 4, 2 * kPi);
      EXPECT_NEAR(any.CalPBShadeCoGB50189(r.region, azimuth, 1, 1, r.horizontal), r.a[k] + r.b[k] + 1, kTol)
          << "region " << r.region << (r.horizontal ? " horizontal" : " vertical") << " orientation " << k;
      EXPECT_NEAR(any.CalPBShadeCoGB50189(r.region, azimuth, 0.5, 1, r.horizontal), r.a[k] / 4 + r.b[k] / 2 + 1,
                  kTol)
          << "region " << r.region << (r.horizontal ? " horizontal" : " vertical") << " orientation " << k;
    }
}

// JGJ 75-2003 Appendix A and the Jiangsu public-building formulas (2010), every cell: a and b of
// each board and season at the facades east, north, west and south (JGJ 75 is linear between them,
// so at a facade its own cell), and of the slab and louvre formulas by orientation class, each at
// PF = 1 (a + b + 1) and PF = 0.5 (a / 4 + b / 2 + 1).
TEST(ExtShadingBuiltIn, every_cell_of_the_jgj75_and_jiangsu_tables) {
  StdScope std;
  ASSERT_TRUE(std.Load("[标准概况]\n上级标准=GB50189-2005\n"));
  const double facades[4] = {kEast, kNorth, kWest, kSouth};
  struct Row {
    const char* what;
    int horizontal;
    Season season;
    double a[4], b[4]; // E, N, W, S
  };
  const Row jgj75[] = {
      {"horizontal summer", 1, SEExtShading::kSummer, {0.35, 0.20, 0.20, 0.35}, {-0.65, -0.40, -0.40, -0.65}},
      {"vertical summer", 0, SEExtShading::kSummer, {0.25, 0.30, 0.30, 0.40}, {-0.60, -0.60, -0.60, -0.75}},
      {"horizontal winter", 1, SEExtShading::kWinter, {0.30, 0.00, 0.20, 0.10}, {-0.75, 0.00, -0.45, -0.45}},
      {"vertical winter", 0, SEExtShading::kWinter, {0.30, 0.05, 0.25, 0.25}, {-0.75, -0.15, -0.60, -0.60}},
  };
  const SEExtShading any;
  for (const Row& r : jgj75)
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(any.CalPBShadeCoJGJ75(1, facades[k], 1, 1, r.horizontal, r.season), r.a[k] + r.b[k] + 1, kTol)
          << "JGJ 75 " << r.what << " facade " << k;
      EXPECT_NEAR(any.CalPBShadeCoJGJ75(1, facades[k], 0.5, 1, r.horizontal, r.season), r.a[k] / 4 + r.b[k] / 2 + 1,
                  kTol)
          << "JGJ 75 " << r.what << " facade " << k;
    }
  const Row jiangsu[] = {
      // season unused; slab rows first, then the louvre's (horizontal = 1: horizontal blades)
      {"slab horizontal", 1, SEExtShading::kSummer, {0.35, 0.30, 0.36, 0.47}, {-0.75, -0.58, -0.76, -0.79}},
      {"slab vertical", 0, SEExtShading::kSummer, {0.32, 0.44, 0.33, 0.42}, {-0.65, -0.84, -0.66, -0.80}},
      {"louvre horizontal blades", 1, SEExtShading::kSummer, {0.54, 0.56, 0.56, 0.56}, {-1.28, -1.22, -1.32, -1.32}},
      {"louvre vertical blades", 0, SEExtShading::kSummer, {0.09, 0.58, 0.06, 0.33}, {-0.35, -1.10, -0.31, -0.79}},
  };
  for (int row = 0; row < 4; ++row) {
    const Row& r = jiangsu[row];
    for (int k = 0; k < 4; ++k)
      for (const double pf : {1.0, 0.5}) {
        const double got = row < 2 ? any.CalPBShadeCoDGJ32_2010(facades[k], pf, 1, r.horizontal)
                                   : any.CalPBShadeCoDGJ32_2010_ShutterShading(facades[k], pf, 1, r.horizontal);
        EXPECT_NEAR(got, r.a[k] * pf * pf + r.b[k] * pf + 1, kTol) << "Jiangsu " << r.what << " facade " << k << " PF " << pf;
      }
  }
}

TEST(ExtShadingBuiltIn, the_standard_picks_method_region_and_formula) {
  StdScope std;
  struct Case {
    const char* file;
    Method method;
    int region;
  };
  const Case cases[] = {
      {"[标准概况]\n上级标准=JGJ75-2003\n地理范围=北区\n", SEExtShading::kMethodJGJ75, 1},
      {"[标准概况]\n上级标准=JGJ75-2012\n地理范围=南区\n", SEExtShading::kMethodJGJ75, 2},
      {"[标准概况]\n上级标准=GB50189-2005\n地理范围=夏热冬冷\n", SEExtShading::kMethodPublic, 2},
      {"[标准概况]\n上级标准=GB50189-2005\n地理范围=夏热冬暖\n", SEExtShading::kMethodPublic, 3},
      {"[标准概况]\n上级标准=JGJ26-2010\n地理范围=北区\n", SEExtShading::kMethodPublic, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(std.Load(c.file)) << c.file;
    EXPECT_EQ(SEExtShading::GetMethod(), c.method) << c.file;
    EXPECT_EQ(SEExtShading::GetRegion(), c.region) << c.file;
  }
  // The four-argument form takes both from the standard: GB 50189, hot summer and cold winter.
  ASSERT_TRUE(std.Load("[标准概况]\n上级标准=GB50189-2005\n地理范围=夏热冬冷\n"));
  EXPECT_NEAR(SlabDevice(1).CalShadeCoef(1, 1, kSouth, SEExtShading::kSummer), 0.68, kTol);
  EXPECT_NEAR(SlabDevice(1).CalShadeCoef_ShangHai2008(1, 1, kSouth, SEExtShading::kSummer), 0.68, kTol);
  // The Jiangsu formulas by orientation class when the standard names them (public-building
  // shading standard 2): north overhang (0.30, -0.58), east fins (0.32, -0.65), at PF 1.
  ASSERT_TRUE(std.Load("[标准概况]\n上级标准=GB50189-2005\n地理范围=夏热冬冷\n[其他设置]\n公建遮阳计算标准=2\n"));
  EXPECT_NEAR(SlabDevice(1).CalShadeCoef(1, 1, kNorth, SEExtShading::kSummer), 0.72, kTol);
  EXPECT_NEAR(SlabDevice(0, 0, 1).CalShadeCoef(1, 1, kEast, SEExtShading::kSummer), 0.67, kTol);
  // ... and the louvre formula: horizontal blades facing south (0.56, -1.32), vertical (0.33, -0.79).
  const SEExtShading any;
  EXPECT_NEAR(any.CalPBShadeCoDGJ32_2010_ShutterShading(kSouth, 1, 1, 1), 0.24, kTol);
  EXPECT_NEAR(any.CalPBShadeCoDGJ32_2010_ShutterShading(kSouth, 1, 1, 0), 0.54, kTol);
}

TEST(ExtShadingBuiltIn, a_baffle_lets_its_transmittance_through_where_it_shadows) {
  StdScope std;
  ASSERT_TRUE(std.Load("[标准概况]\n上级标准=GB50189-2005\n"));
  // A baffle right at the glass (no overhang) reaching past the window on every side covers it
  // whole for every sun position in front: the shadowed share is 1 and SD = 1 - 1 x (1 - 0.3).
  const SEExtShading baffle = SlabDevice(0, 0.1, 0, 0.1, 1.5, 0.3);
  EXPECT_NEAR(baffle.CalShadowRatio(1, 1.2, kSouth, 1), 1.0, 1e-9);
  EXPECT_NEAR(baffle.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1.2, kSouth, SEExtShading::kSummer), 0.3, 1e-9);
  // JGJ 75 in a season other than summer or winter leaves the baffle out.
  EXPECT_NEAR(baffle.CalShadeCoef(SEExtShading::kMethodJGJ75, 2, 1, 1.2, kSouth, static_cast<Season>(3)), 1.0, 1e-9);
}

// ---- the standard's own table ----

// A standard file with a table: every block of the form a = (x, x, x, x), b = (y, y, y, y), so that
// SD depends on the orientation only through the class; the second table by "2" keys.
const char* const kTableStd = "[标准概况]\n上级标准=JGJ26-2010\n"
                              "[外遮阳计算]\n计算方法=1\n"
                              "水平式a=0.4,0.4,0.4,0.4\n水平式b=-0.8,-0.8,-0.8,-0.8\n"
                              "水平式冬季a=0.1,0.1,0.1,0.1\n水平式冬季b=-0.2,-0.2,-0.2,-0.2\n"
                              "垂直式a=0.2,0.3,0.2,0.3\n垂直式b=-0.5,-0.6,-0.5,-0.6\n"
                              "挡板式a=0,0,0,0\n挡板式b=-0.5,-0.5,-0.5,-0.5\n"
                              "固定横百叶挡板式a=0,0,0,0\n固定横百叶挡板式b=-0.6,-0.6,-0.6,-0.6\n"
                              "活动横百叶挡板式夏季a=0,0,0,0\n活动横百叶挡板式夏季b=-0.5,-0.5,-0.5,-0.5\n"
                              "活动横百叶挡板式冬季a=0,0,0,0\n活动横百叶挡板式冬季b=-0.1,-0.1,-0.1,-0.1\n"
                              "水平式a2=0,0,0,0\n水平式b2=-0.9,-0.9,-0.9,-0.9\n"
                              "[其他设置]\n其它标记=32768\n";

TEST(ExtShadingTable, blocks_by_season_with_the_balcony_rule) {
  StdScope std;
  ASSERT_TRUE(std.Load(kTableStd));
  // Overhang PF 1: summer 0.4 - 0.8 + 1 = 0.6; winter 0.1 - 0.2 + 1 = 0.9; annual the mean.
  const SEExtShading overhang = SlabDevice(1);
  struct Case {
    const char* what;
    const SEExtShading& device;
    Season season;
    double sd;
  };
  SEExtShading balcony = overhang;
  balcony.Slab.BalcShad = 1; // the standard's other-flag 0x8000 is set: summer only
  SEExtShading fins = SlabDevice(0, 0, 1);
  SEExtShading baffle = SlabDevice(0, 0, 0, 0, 0.5, 0.2); // calculation method 1: the baffle's block
  const Case cases[] = {
      {"summer", overhang, SEExtShading::kSummer, 0.6},
      {"winter", overhang, SEExtShading::kWinter, 0.9},
      {"annual", overhang, SEExtShading::kAnnual, 0.75},
      {"balcony annual: (1 + summer) / 2", balcony, SEExtShading::kAnnual, 0.8},
      {"balcony winter", balcony, SEExtShading::kWinter, 1.0},
      {"balcony summer", balcony, SEExtShading::kSummer, 0.6},
      // South is class 1: a 0.3, b -0.6; B = width + Ev = 1. The winter block copies the summer one.
      {"fins south", fins, SEExtShading::kWinter, 0.7},
      // Baffle: A = Dh 0.5, B = height 1: -0.25 + 1 = 0.75, then 1 - (1 - 0.75)(1 - 0.2).
      {"baffle with its transmittance", baffle, SEExtShading::kSummer, 0.8},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.device.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, c.season), c.sd, kTol) << c.what;
  // The method argument does not matter once the standard has a table.
  EXPECT_NEAR(overhang.CalShadeCoef(SEExtShading::kMethodJGJ75, 1, 1, 1, kSouth, SEExtShading::kSummer), 0.6, kTol);
}

// Calculation method 0 takes a baffle's shadow from the typical sun positions (GB 50189-2005 A.0.3):
// SD = 1 - (1 - eta)(1 - eta*) with eta the unshaded share and eta* the baffle's transmittance. A
// baffle in the glass plane over the upper half of the window shades half of it for every sun
// position; at eta* = 0.3: 1 - 0.5 x 0.7 = 0.65. The transmittance counts once (applied twice it
// would give 1 - 0.5 x 0.7 x 0.7 = 0.755).
TEST(ExtShadingTable, a_translucent_baffle_by_its_shadow_counts_its_transmittance_once) {
  StdScope std;
  ASSERT_TRUE(std.Load("[标准概况]\n上级标准=JGJ26-2010\n"
                       "[外遮阳计算]\n计算方法=0\n"
                       "水平式a=0.4,0.4,0.4,0.4\n水平式b=-0.8,-0.8,-0.8,-0.8\n"
                       "挡板式a=0,0,0,0\n挡板式b=-0.5,-0.5,-0.5,-0.5\n"));
  const SEExtShading baffle = SlabDevice(0, 0, 0, 0.1, 0.6, 0.3);
  for (double azimuth : {kSouth, kEast, kNorth, kWest}) {
    EXPECT_NEAR(baffle.CalShadowRatio(1, 1.2, azimuth, 1), 0.5, 1e-9) << azimuth;
    EXPECT_NEAR(baffle.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1.2, azimuth, SEExtShading::kSummer), 0.65, kTol)
        << azimuth;
  }
  // An opaque baffle: the unshaded share.
  const SEExtShading opaque = SlabDevice(0, 0, 0, 0.1, 0.6, 0.0);
  EXPECT_NEAR(opaque.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1.2, kSouth, SEExtShading::kSummer), 0.5, kTol);
}

TEST(ExtShadingTable, louvre_blocks_fixed_and_movable_by_season_and_the_blade_length_in_millimetres) {
  StdScope std;
  ASSERT_TRUE(std.Load(kTableStd));
  // Calculation method 1: A = the blade's length sqrt(0.2² + 0.2²) = 0.28284 m cut to 0.282, B the
  // spacing 0.5: PF 0.564. (Cut to whole metres it would be 0, and SD 1 for every louvre.)
  const double pf = 0.282 / 0.5;
  SEExtShading fixed = LouvreDevice(0, 0.2, 0.5, 0.2);
  EXPECT_NEAR(fixed.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kSummer), 1 - 0.6 * pf,
              kTol);
  SEExtShading movable = fixed;
  movable.Acti = 1;
  const double summer = 1 - 0.5 * pf, winter = 1 - 0.1 * pf;
  EXPECT_NEAR(movable.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kSummer), summer, kTol);
  EXPECT_NEAR(movable.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kWinter), winter, kTol);
  // Annual: the product of both, as the standards give it.
  EXPECT_NEAR(movable.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kAnnual),
              summer * winter, kTol);
  // An initial distance of at least 0.0001 stands for the blade length.
  SEExtShading initial = fixed;
  initial.Shutter.InitDist = 0.25;
  EXPECT_NEAR(initial.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kSummer),
              1 - 0.6 * 0.5, kTol);
  // The blade count carries the transmittance in permille: 500 lets half through.
  SEExtShading through = fixed;
  through.Shutter.iCount = 500;
  EXPECT_NEAR(through.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kSummer),
              1 - 0.6 * pf * 0.5, kTol);
  // Calculation method 0: A the converted projection (Extrude 0.2), B the spacing (the height
  // replaced) plus Eh 0: PF 0.4.
  CVesStdSetting::g_stdSet.SetExtShadeCalcMethod(0);
  EXPECT_NEAR(fixed.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kSummer), 1 - 0.6 * 0.4,
              kTol);
  // Vertical blades have no block of their own in this file: they go the slab way, as fins of the
  // projection 0.2 over B = the spacing 0.5 (south: a 0.3, b -0.6), times the droop's baffle, whose
  // shadow calculation method 0 projects.
  SEExtShading vertical = LouvreDevice(1, 0.2, 0.5, 0.2);
  const double fin = 0.3 * 0.16 - 0.6 * 0.4 + 1;
  const double sd = vertical.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kSummer);
  EXPECT_NEAR(sd / (1 - vertical.CalShadowRatio(1, 1, kSouth, 1)), fin, kTol);
}

// The severe-cold residential standard of 2010 takes its second table in cities of at least
// 3800 HDD18.
class ExtShadingSecondTable : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_std.Load(kTableStd));
    m_ws.SetStdName("严寒和寒冷区居建2010.std");
    TestSettings().workSet = &m_ws;
    TestSettings().env = &m_ws.m_curEnvSetting;
    COutWeaData::gs_OutWea.ReadText("甲市,1,3799,0\n乙市,2,3800,0\n");
  }
  void TearDown() override { COutWeaData::gs_OutWea.Init(nullptr); }

  StdScope m_std;
  ScopedValue<int> m_product{archSet.m_nProductKind, 5}; // the working set names the standard
  TWorkSet m_ws;
};

TEST_F(ExtShadingSecondTable, outdoor_rows_at_3799_and_3800) {
  const SEExtShading overhang = SlabDevice(1);
  struct Case {
    const char* city;
    double sd;
  };
  const Case cases[] = {
      {"某省-甲市", 0.6},       // 3799: the first table
      {"某省-乙市", 0.1},       // 3800: the second, b -0.9
      {"乙市", 0.6},            // not "province-city"
      {"某省-乙市-区", 0.6},    // three parts
      {"某省-丙市", 0.6},       // no outdoor row
  };
  for (const Case& c : cases) {
    m_ws.m_curEnvSetting.SetCityText(c.city);
    EXPECT_NEAR(overhang.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kSummer), c.sd, kTol)
        << c.city;
  }
  // Another standard name keeps the first table.
  m_ws.m_curEnvSetting.SetCityText("某省-乙市");
  m_ws.SetStdName("公共建筑2005.std");
  EXPECT_NEAR(overhang.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kSummer), 0.6, kTol);
}

// Any standard takes its second table from the HDD18 its own file gives (key 第二系数表HDD18下限 of
// [外遮阳计算]): by the outdoor table's row of the city, else the city's climate record; the 2010
// standard without the key keeps its 3800 by its name, and a standard without either keeps the first.
TEST_F(ExtShadingSecondTable, a_bound_the_file_gives_chooses_the_table_for_any_standard) {
  const SEExtShading overhang = SlabDevice(1);
  const auto sd = [&] { return overhang.CalShadeCoef(SEExtShading::kMethodPublic, 2, 1, 1, kSouth, SEExtShading::kSummer); };
  std::string withBound = kTableStd;
  withBound.replace(withBound.find("计算方法=1\n"), std::string("计算方法=1\n").size(), "计算方法=1\n第二系数表HDD18下限=3500\n");
  ASSERT_TRUE(m_std.Load(withBound));
  ASSERT_EQ(CVesStdSetting::g_stdSet.GetSecondScAbHdd18(), std::optional<double>(3500));
  m_ws.SetStdName("另一标准.std");
  struct Case {
    const char* city;
    const char* recordHdd18; // the climate record's figure ("" none)
    double sd;
  };
  const Case cases[] = {
      {"某省-甲市", "", 0.1},     // outdoor row 3799 >= 3500: the second
      {"某省-丙市", "3500", 0.1}, // no outdoor row: the record's 3500, at the bound
      {"某省-丙市", "3499", 0.6}, // the record below the bound
      {"某省-丙市", "", 0.6},     // no figure at all: the first
  };
  for (const Case& c : cases) {
    m_ws.m_curEnvSetting.SetCityText(c.city);
    m_ws.m_curEnvSetting.GetQXCS().m_sHDD18 = c.recordHdd18;
    EXPECT_NEAR(sd(), c.sd, kTol) << c.city << " " << c.recordHdd18;
  }
  // Without the key another standard keeps the first table, and the 2010 standard its 3800 from the
  // outdoor table alone (a record's figure does not count there).
  ASSERT_TRUE(m_std.Load(kTableStd));
  m_ws.m_curEnvSetting.SetCityText("某省-甲市");
  EXPECT_NEAR(sd(), 0.6, kTol);
  m_ws.SetStdName("严寒和寒冷区居建2010.std");
  m_ws.m_curEnvSetting.SetCityText("某省-丙市");
  m_ws.m_curEnvSetting.GetQXCS().m_sHDD18 = "5000";
  EXPECT_NEAR(sd(), 0.6, kTol);
}

TEST(ExtShadingTable, polynomial_results_are_kept_between_0_and_1) {
  StdScope std;
  ASSERT_TRUE(std.Load("[外遮阳计算]\n计算方法=1\n水平式a=1,1,1,1\n水平式b=1,1,1,1\n"
                       "垂直式a=-2,-2,-2,-2\n垂直式b=-2,-2,-2,-2\n"));
  EXPECT_NEAR(SlabDevice(1).CalShadeCoef(1, 1, kSouth, SEExtShading::kSummer), 1.0, kTol);   // 3 -> 1
  EXPECT_NEAR(SlabDevice(0, 0, 1).CalShadeCoef(1, 1, kSouth, SEExtShading::kSummer), 0.0, kTol); // -3 -> 0
  // A block the file left empty (the baffle's) shades nothing.
  EXPECT_NEAR(SlabDevice(0, 0, 0, 0, 0.5).CalShadeCoef(1, 1, kSouth, SEExtShading::kSummer), 1.0, kTol);
}

// ---- parts of the coefficient ----

TEST(ExtShadingParts, overhang_fins_and_the_rest_and_a_deep_overhang) {
  StdScope std;
  ASSERT_TRUE(std.Load("[标准概况]\n上级标准=GB50189-2005\n地理范围=夏热冬冷\n"));
  // South, region 2: overhang 0.68, fins (0.42, -0.80) 0.62 at PF 1.
  const SEExtShading both = SlabDevice(1, 0, 1);
  EXPECT_NEAR(both.GetHSc(1, 1, kSouth), 0.68, kTol);
  EXPECT_NEAR(both.GetVSc(1, 1, kSouth), 0.62, kTol);
  EXPECT_NEAR(both.GetOSc(1, 1, kSouth), 1.0, kTol);
  EXPECT_NEAR(SEExtShading().GetHSc(1, 1, kSouth), 1.0, kTol);
  // A louvre's part follows its blades: horizontal blades are all overhang.
  const SEExtShading louvre = LouvreDevice(0, 1, 2, 0);
  EXPECT_NEAR(louvre.GetVSc(1, 1, kSouth), 1.0, kTol);
  EXPECT_NEAR(louvre.GetHSc(1, 1, kSouth), louvre.CalShadeCoef(1, 1, kSouth, SEExtShading::kAnnual), kTol);

  // An overhang that shades the window whole (a table with SD = 1 - PF) leaves nothing to divide
  // by: the rest counts as 1, never infinity or NaN.
  ASSERT_TRUE(std.Load("[外遮阳计算]\n水平式a=0,0,0,0\n水平式b=-1,-1,-1,-1\n"));
  const SEExtShading deep = SlabDevice(2, 0, 0, 0, 0.5);
  EXPECT_NEAR(deep.GetHSc(1, 1, kSouth), 0.0, kTol);
  EXPECT_EQ(deep.GetOSc(1, 1, kSouth), 1.0);
}

TEST(ExtShadingParts, a_louvre_becomes_an_equivalent_slab) {
  SESlabShading slab;
  slab.Ev = 0.3; // kept
  EXPECT_EQ(SEExtShading::ConvertShading(LouvreDevice(0, 0.4, 0.6, 0.1, 250).Shutter, slab), 1);
  EXPECT_DOUBLE_EQ(slab.Ah, 0.4);
  EXPECT_DOUBLE_EQ(slab.Av, 0.0);
  EXPECT_DOUBLE_EQ(slab.Dh, 0.1);
  EXPECT_DOUBLE_EQ(slab.nStar, 0.25);
  EXPECT_DOUBLE_EQ(slab.Ev, 0.3);
  EXPECT_EQ(SEExtShading::ConvertShading(LouvreDevice(1, 0.4, 0.6, 0.1).Shutter, slab), 1);
  EXPECT_DOUBLE_EQ(slab.Ah, 0.0);
  EXPECT_DOUBLE_EQ(slab.Av, 0.4);
  EXPECT_DOUBLE_EQ(slab.nStar, 0.0);
  EXPECT_EQ(SEExtShading::ConvertShading(LouvreDevice(2, 0.4, 0.6, 0.1).Shutter, slab), 0);

  double w = 2, h = 3;
  EXPECT_TRUE(LouvreDevice(0, 0.4, 0.6, 0.1).Convert2SlabShd(slab, w, h));
  EXPECT_DOUBLE_EQ(h, 0.6); // horizontal blades: the spacing is the height
  EXPECT_DOUBLE_EQ(w, 2.0);
  EXPECT_TRUE(LouvreDevice(1, 0.4, 0.6, 0.1).Convert2SlabShd(slab, w, h));
  EXPECT_DOUBLE_EQ(w, 0.6);
  EXPECT_FALSE(SEExtShading(SEExtShading::kUserInput).Convert2SlabShd(slab, w, h));
}

// ---- user coefficients, setters, comparison, tips ----

TEST(ExtShadingUser, seasons_and_the_no_winter_shading_flag) {
  StdScope std;
  ASSERT_TRUE(std.Load("[标准概况]\n上级标准=GB50189-2005\n"));
  SEUserInputShading user;
  ASSERT_TRUE(user.SetSummerSC(0.6));
  ASSERT_TRUE(user.SetWinterSC(0.8));
  const SEExtShading device(user);
  auto sd = [&](Season s) { return device.CalShadeCoef(1, 1, kSouth, s); };
  EXPECT_NEAR(sd(SEExtShading::kAnnual), 0.7, kTol);
  EXPECT_NEAR(sd(SEExtShading::kSummer), 0.6, kTol);
  EXPECT_NEAR(sd(SEExtShading::kWinter), 0.8, kTol);
  EXPECT_NEAR(sd(static_cast<Season>(7)), 1.0, kTol);
  CVesStdSetting::g_stdSet.SetOtherFlag(0x4000, 1); // the standard counts no winter shading
  EXPECT_NEAR(sd(SEExtShading::kWinter), 1.0, kTol);
  EXPECT_NEAR(sd(SEExtShading::kAnnual), 0.8, kTol);
  EXPECT_NEAR(device.UserInput.GetWinterSC_Value(), 0.8, kTol);
}

TEST(ExtShadingUser, setters_round_to_thousandths_and_devices_compare_to_three_decimals) {
  struct Case {
    double value;
    bool taken;
  };
  const Case cases[] = {{1.0004, true}, {1.0006, false}, {-0.0004, true}, {-0.0006, false}, {0.5, true},
                        {std::numeric_limits<double>::quiet_NaN(), false}};
  for (const Case& c : cases) {
    SUserInputShading u;
    u.SummerSC = u.WinterSC = u.Transparency = 0.25;
    EXPECT_EQ(u.SetSummerSC(c.value), c.taken) << c.value;
    EXPECT_EQ(u.SetWinterSC(c.value), c.taken) << c.value;
    EXPECT_EQ(u.SetTransparency(c.value), c.taken) << c.value;
    if (c.taken)
      EXPECT_EQ(u.GetSummerSC(), c.value) << "kept as given, unrounded";
    else
      EXPECT_EQ(u.GetSummerSC(), 0.25) << c.value;
  }

  const SEExtShading a = SlabDevice(1.0);
  EXPECT_TRUE(a.Equal(SlabDevice(1.0004)));
  EXPECT_FALSE(a.Equal(SlabDevice(1.0006)));
  SEExtShading moving = a;
  moving.Acti = 1;
  EXPECT_FALSE(a.Equal(moving));
  // Only this device's kind decides: a device without kind equals only another without kind.
  EXPECT_TRUE(SEExtShading().Equal(SEExtShading()));
  EXPECT_FALSE(SEExtShading().Equal(a));
  EXPECT_TRUE(LouvreDevice(0, 0.2, 0.4, 0.1).Equal(LouvreDevice(0, 0.2004, 0.4, 0.1)));
  EXPECT_FALSE(LouvreDevice(0, 0.2, 0.4, 0.1).Equal(LouvreDevice(1, 0.2, 0.4, 0.1)));
  EXPECT_FALSE(LouvreDevice(0, 0.2, 0.4, 0.1, 3).Equal(LouvreDevice(0, 0.2, 0.4, 0.1, 4)));
  SEUserInputShading u1, u2;
  u1.Desc = "甲";
  u2.Desc = "乙";
  EXPECT_FALSE(SEExtShading(u1).Equal(SEExtShading(u2)));
}

TEST(ExtShadingTips, rows_by_kind) {
  auto rows = [](const SEExtShading& d) {
    XList<SObjectTipEx> tips{1};
    tips.Append(new SObjectTipEx("old", "", "")); // emptied first
    d.GetObjTips(tips);
    std::string text;
    for (int i = 0; i < tips.Length(); ++i)
      text += tips[i].label + "=" + tips[i].value + tips[i].unit + ";";
    return text;
  };
  SEExtShading slab = SlabDevice(0.6, 0.1, 0.3, 0.05, 0.2, 0.25);
  slab.Acti = 1;
  EXPECT_EQ(rows(slab), "遮阳类型=平板遮阳;水平外挑=0.60m;距窗上沿=0.10m;垂直外挑=0.30m;垂直距边=0.05m;"
                        "挡板高度=0.20m;挡板透光率=0.25;是否活动遮阳=是;");
  EXPECT_EQ(rows(LouvreDevice(1, 0.2, 0.4, 0.1)),
            "遮阳类型=百叶遮阳;百叶方向=垂直;外挑长度=0.20m;百叶间距=0.40m;下垂距离=0.10m;");
  SEUserInputShading user;
  user.SummerSC = 0.6;
  user.WinterSC = 0.8;
  user.Desc = "卷帘";
  EXPECT_EQ(rows(SEExtShading(user)), "遮阳类型=;夏季遮阳系数=0.600;冬季遮阳系数=0.800;平均遮阳系数=0.700;备    注=卷帘;");
  EXPECT_EQ(rows(SEExtShading()), "遮阳类型=;");
}

// ---- bad input ----

TEST(ExtShadingBadInput, negative_or_non_numeric_lengths_count_as_absent) {
  StdScope std;
  ASSERT_TRUE(std.Load("[标准概况]\n上级标准=GB50189-2005\n"));
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    SEExtShading device;
    double width, height;
    double sd;
  };
  const Case cases[] = {
      {"negative overhang", SlabDevice(-1), 1, 1, 1.0},
      {"overhang no number", SlabDevice(nan), 1, 1, 1.0},
      {"infinite overhang", SlabDevice(inf), 1, 1, 1.0},
      {"Eh no number counts 0", SlabDevice(1, nan), 1, 1, 0.68},
      {"negative Eh counts 0", SlabDevice(1, -0.5), 1, 1, 0.68},
      {"height no number", SlabDevice(1), 1, nan, 1.0},
      {"transmittance no number counts 0", SlabDevice(0, 0.1, 0, 0.1, 1.5, nan), 1, 1.2, 0.0},
      {"louvre spacing no number", LouvreDevice(0, 0.2, nan, 0.1), 1, 1, 1.0},
  };
  for (const Case& c : cases) {
    const double sd = c.device.CalShadeCoef(SEExtShading::kMethodPublic, 2, c.width, c.height, kSouth,
                                            SEExtShading::kSummer);
    EXPECT_FALSE(std::isnan(sd)) << c.what;
    EXPECT_NEAR(sd, c.sd, kTol) << c.what;
  }
  // A window without area has no share for the baffle to shadow (not a division by 0).
  EXPECT_EQ(SlabDevice(0.5, 0, 0, 0, 0.5).CalShadowRatio(0, 1, kSouth, 1), 0.0);
  EXPECT_EQ(SlabDevice(0.5, 0, 0, 0, 0.5).CalShadowRatio(1e-4, 1e-3, kSouth, 1), 0.0);
  EXPECT_EQ(SEExtShading(SEExtShading::kUserInput).CalShadowRatio(1, 1, kSouth, 1), 0.0);
}

} // namespace
