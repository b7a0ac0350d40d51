// TPeriodicThermalTest.cpp - attenuation, delay and summer inner surface temperatures of constructions.
//
// The oracle is the GB 50176-93 method written out by hand for two walls, layer by layer, from the
// published closed forms: ν0 = 0.9·e^(ΣD/√2)·Π(S_k + Y_k-1)/(S_k + Y_k)·(Y_e + αe)/αe and
// ξ0 = [40.5·ΣD − arctan(αi/(αi + Yi·√2)) + arctan(Rk·Yki/(Rk·Yki + √2)) + arctan(Ye/(Ye + αe·√2))]/15.
#include "library/TPeriodicThermal.h"

#include "LibraryTestUtil.h"
#include "library/TMatLib.h"
#include "library/TPath.h"

#include "CHeatInsulationRes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kAi = 8.7, kAe = 19.0;
// Materials keep their values in single precision, as the library tables do: one relative
// tolerance for every comparison with the hand-written method.
constexpr double kTol = 1e-6;
const double kSqrt2 = std::numbers::sqrt2;
double Deg(double rad) { return rad * 180.0 / std::numbers::pi; }
// Coefficient of a thin layer's far surface (D < 1).
double Thin(double r, double s, double y) { return (r * s * s + y) / (1 + r * y); }

// A material of the given conductivity (W/(m·K)) and heat storage coefficient (W/(m²·K)).
TMaterial* Mat(const std::string& id, double lambda, double s) {
  TMaterial* m = MakeMat(id, "m" + id, 1000, lambda);
  m->SetHeatStoreCoef(s);
  return m;
}

// A construction of the library's materials (layers outer first, "id*mm").
struct Wall {
  TMatLib lib{"材料库"};
  std::unique_ptr<TMatStruct> st;
  Wall(std::initializer_list<TMaterial*> mats, const std::string& makeUp) {
    for (TMaterial* m : mats)
      lib.Append(m, TPath(), false);
    st.reset(MakeStruct("1", "墙", makeUp));
    st->FindMatPtrIn(lib, false);
  }
};

// GB 50176-93 Appendix 4 values: cement mortar λ 0.93 S 11.37; clay brick masonry λ 0.81 S 10.63;
// lime mortar λ 0.81 S 10.07; expanded polystyrene λ 0.042 S 0.36; gypsum board λ 0.33 S 5.28.
Wall HeavyWall() {
  // outer 20 cement mortar, 240 brick, 20 lime mortar inner
  return Wall({Mat("1", 0.93, 11.37), Mat("2", 0.81, 10.63), Mat("3", 0.81, 10.07)}, "1*20,2*240,3*20");
}
Wall LightWall() {
  // outer 20 cement mortar, 80 EPS, 50 mm air gap (R 0.18, S below 0.21), 12 gypsum board inner
  return Wall({Mat("1", 0.93, 11.37), Mat("4", 0.042, 0.36), Mat("5", 0.05 / 0.18, 0.2), Mat("6", 0.33, 5.28)},
              "1*20,4*80,5*50,6*12");
}

} // namespace

TEST(TPeriodicThermal, HeavyWallReproducesTheWorkedExample) {
  Wall w = HeavyWall();
  TPeriodicThermal p(*w.st);
  // Layers from inside: 1 lime mortar, 2 brick (D ≥ 1), 3 cement mortar.
  const double r1 = 0.02 / 0.81, s1 = 10.07, r2 = 0.24 / 0.81, s2 = 10.63, r3 = 0.02 / 0.93, s3 = 11.37;
  const double sumD = r1 * s1 + r2 * s2 + r3 * s3;
  ASSERT_GE(r2 * s2, 1.0);
  const double y1 = Thin(r1, s1, kAi), y2 = s2, y3 = Thin(r3, s3, y2);
  const double v0 = 0.9 * std::exp(sumD / kSqrt2) * (s1 + kAi) / (s1 + y1) * (s2 + y1) / (s2 + y2) *
                    (s3 + y2) / (s3 + y3) * (y3 + kAe) / kAe;
  const double yi = Thin(r1, s1, s2); // from the brick's S inward
  const double xi0 =
      (40.5 * sumD - Deg(std::atan(kAi / (kAi + yi * kSqrt2))) + Deg(std::atan(y3 / (y3 + kAe * kSqrt2)))) / 15;
  EXPECT_NEAR(p.GetYi(), yi, kTol * 10);
  EXPECT_NEAR(p.CalcV(), v0, kTol * v0);
  EXPECT_NEAR(p.CalcDelay(), xi0, kTol * 10);
  EXPECT_NEAR(p.CalcVi(), 0.95 * (yi + kAi) / kAi, kTol * 10);
  EXPECT_NEAR(p.CalcDelay_i(), Deg(std::atan(yi / (yi + kAi * kSqrt2))) / 15, kTol * 10);
  // Plausible magnitudes for 280 mm of plastered brick: ν0 in the tens, ξ0 of 8 to 11 hours.
  EXPECT_GT(v0, 10);
  EXPECT_LT(v0, 30);
  EXPECT_NEAR(xi0, 9.5, 1.5);
}

TEST(TPeriodicThermal, LightWallWithAnAirGapReproducesTheWorkedExample) {
  Wall w = LightWall();
  TPeriodicThermal p(*w.st);
  // Layers from inside: 1 gypsum, 2 air gap (S taken as 0), 3 EPS, 4 cement mortar; all D < 1.
  const double r1 = 0.012 / 0.33, s1 = 5.28, r2 = 0.18, r3 = 0.08 / 0.042, s3 = 0.36, r4 = 0.02 / 0.93,
               s4 = 11.37;
  const double sumD = r1 * s1 + r3 * s3 + r4 * s4;
  const double y1 = Thin(r1, s1, kAi), y2 = y1 / (1 + r2 * y1), y3 = Thin(r3, s3, y2), y4 = Thin(r4, s4, y3);
  const double v0 = 0.9 * std::exp(sumD / kSqrt2) * (s1 + kAi) / (s1 + y1) * (0 + y1) / (0 + y2) * (s3 + y2) /
                    (s3 + y3) * (s4 + y3) / (s4 + y4) * (y4 + kAe) / kAe;
  // From the outer surface inward: no layer reaches D 1, so Yi starts from αe.
  const double o4 = Thin(r4, s4, kAe), o3 = Thin(r3, s3, o4), o2 = o3 / (1 + r2 * o3), yi = Thin(r1, s1, o2);
  const double yki = o3 * y1 / (o3 + y1); // the air gap's two sides in series
  const double xi0 = (40.5 * sumD - Deg(std::atan(kAi / (kAi + yi * kSqrt2))) +
                      Deg(std::atan(r2 * yki / (r2 * yki + kSqrt2))) + Deg(std::atan(y4 / (y4 + kAe * kSqrt2)))) /
                     15;
  EXPECT_NEAR(p.GetYi(), yi, kTol * 10);
  EXPECT_NEAR(p.CalcV(), v0, kTol * v0);
  EXPECT_NEAR(p.CalcDelay(), xi0, kTol * 10);
  // With little mass the wave comes through far sooner than through the brick wall.
  Wall heavy = HeavyWall();
  EXPECT_LT(xi0 + 3.0, TPeriodicThermal(*heavy.st).CalcDelay());
}

TEST(TPeriodicThermal, InnerSurfaceCoefficientCases) {
  // A single thick layer (D ≥ 1) is its own inner surface: Yi = S.
  Wall thick({Mat("1", 0.5, 10.0)}, "1*200");
  EXPECT_DOUBLE_EQ(TPeriodicThermal(*thick.st).GetYi(), 10.0);
  // No layer: the outer coefficient, and ν0 from the surface terms alone.
  Wall none({Mat("1", 0.5, 10.0)}, "");
  TPeriodicThermal empty(*none.st);
  EXPECT_DOUBLE_EQ(empty.GetYi(), kAe);
  EXPECT_NEAR(empty.CalcV(), (kAi + kAe) * 0.9 / kAe, 1e-12);
  // Layers without a material take no part.
  Wall missing({Mat("1", 0.5, 10.0)}, "9*100,1*200");
  EXPECT_DOUBLE_EQ(TPeriodicThermal(*missing.st).GetYi(), 10.0);
}

TEST(TPeriodicThermal, SurfaceResistanceFormsUseTheGivenCoefficients) {
  Wall w = HeavyWall();
  TPeriodicThermal p(*w.st);
  // With the method's own resistances the forms agree with the fixed-coefficient ones.
  EXPECT_NEAR(p.CalMatV_Scale(1 / kAi, 1 / kAe), p.CalcV(), 1e-9);
  EXPECT_NEAR(p.CalMatE_Hour(1 / kAi, 1 / kAe), p.CalcDelay(), 1e-9);
  // A zero resistance never divides: the outer coefficient falls back to 1.0, the inner to 0.
  EXPECT_TRUE(std::isfinite(p.CalMatV_Scale(0, 0)));
  EXPECT_TRUE(std::isfinite(p.CalMatE_Hour(0, 0)));
}

TEST(TPeriodicThermal, RecordedTermsReplaceComputedOnes) {
  Wall w = HeavyWall();
  TPeriodicThermal p(*w.st);
  const double plain = p.CalcV();
  CHeatInsulationRes::m_bOn = true;
  g_HIRes.Reset();
  g_HIRes.SetValue("R1", 0.5); // the innermost layer made thicker by a stored value
  const double replayed = p.CalcV();
  const bool recordedD = g_HIRes.HasKey("D");
  const bool recordedV = g_HIRes.HasKey("νo");
  g_HIRes.Reset();
  CHeatInsulationRes::m_bOn = false;
  EXPECT_GT(replayed, plain);
  EXPECT_TRUE(recordedD);
  EXPECT_TRUE(recordedV);
}

TEST(TPeriodicThermal, PhaseDifferenceOnTheDayCircle) {
  struct Case {
    double a, b, diff;
  } cases[] = {{23.5, 0.5, 1.0}, {0.5, 23.5, 1.0}, {9.0, 16.0, 7.0}, {30.0, 5.0, 1.0}, {13.004, 13.0, 0.0},
               {12.0, 0.0, 12.0}};
  for (const Case& c : cases)
    EXPECT_NEAR(TPeriodicThermal::PhaseDifference(c.a, c.b), c.diff, 1e-9) << c.a << " " << c.b;
  EXPECT_EQ(TPeriodicThermal::SolAirMaxTime(Vesk::kEast), 9.0);
  EXPECT_EQ(TPeriodicThermal::SolAirMaxTime(Vesk::kWest), 16.0);
  EXPECT_EQ(TPeriodicThermal::SolAirMaxTime(Vesk::kNorth), 13.0);
  EXPECT_EQ(TPeriodicThermal::SolAirMaxTime(Vesk::kUp), 13.0);
}

TEST(TPeriodicThermal, SummerInnerSurfaceTemperatures) {
  Wall w = HeavyWall();
  TPeriodicThermal p(*w.st);
  SSummerClimate c;
  c.dOutAvgT = 30.0;
  c.dOutMaxT = 36.0;
  c.dRho = 0.7;
  c.dKSummer = 2.0;
  c.calcTsa = [](Vesk::OrientType, double rho) { return 30.0 + 20.0 * rho; };
  c.calcAtsa = [](Vesk::OrientType, double rho, bool) { return 10.0 + 20.0 * rho; };
  // θi_avg = t_i + (t_sa − t_i)·K/αi with t_i = t_e + 1.5.
  const double ti = 31.5, tsa = 44.0;
  EXPECT_NEAR(p.CalcInnerSurfAvgT(Vesk::kWest, c), ti + (tsa - ti) * 2.0 / kAi, 1e-9);
  // θi_max − θi_avg = (At_sa/ν0 + At_i/νi)·β, with β from the superposition table.
  const double a = 24.0 / p.CalcV(), b = 4.5 / p.CalcVi();
  CHeatInsulationRes::m_bOn = true;
  g_HIRes.Reset();
  const double max = p.CalcInnerSurfMaxT(Vesk::kWest, c);
  const double beta = g_HIRes.GetValue("β");
  const double avg = g_HIRes.GetValue("θi_avg");
  const double phase = g_HIRes.GetValue("(φt_sa+δo)-(φt_i+δi)");
  g_HIRes.Reset();
  CHeatInsulationRes::m_bOn = false;
  EXPECT_NEAR(max, avg + (a + b) * beta, 1e-9);
  EXPECT_GT(beta, 0.0);
  EXPECT_LE(beta, 1.0);
  EXPECT_NEAR(phase, TPeriodicThermal::PhaseDifference(16.0 + p.CalcDelay(), 16.0 + p.CalcDelay_i()), 1e-9);
  EXPECT_NEAR(TPeriodicThermal::Belta(0.7, 2.0, 40.0), 8.7 * 0.7 / 80.0, 1e-12);
  EXPECT_EQ(TPeriodicThermal::Belta(0.7, 0.0, 40.0), 0.0);
}
