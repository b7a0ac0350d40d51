// EnclosureWaveTest.cpp - the attenuation and delay of the outdoor temperature wave through an
// element's construction, with the summer surface resistances.
//
// Oracle: the GB 50176 closed forms written out for one layer that is thick (D >= 1, so Y = S on
// both faces): ν = 0.9·e^(D/√2)·(S + αi)/(S + S)·(S + αe)/αe and
// ξ = [40.5·D − arctan(αi/(αi + S·√2)) + arctan(S/(S + αe·√2))]/15 (degrees), with αi = 1/0.11
// and αe = 1/0.05 for an exterior wall in summer.
#include "model/SEWall.h"

#include "core/library/LibraryTestUtil.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TPath.h"
#include "settings/TWorkSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A wall whose constructions come from a given working set (null: none).
class WaveWall : public SEWall {
public:
  explicit WaveWall(TWorkSet* ws) : m_ws(ws) {}
  TWorkSet* GetWorkSet() const override { return m_ws; }

private:
  TWorkSet* m_ws;
};

double Deg(double rad) { return rad * 180.0 / std::numbers::pi; }

TEST(EnclosureWave, one_thick_layer_against_the_closed_forms) {
  struct Case {
    double lambda, s, mm; // W/(m·K), W/(m²·K), thickness
  };
  // Brick-like, concrete-like and a thick light block; every D is at least 1.
  const Case cases[] = {{0.81, 10.63, 240}, {1.74, 17.2, 200}, {0.2, 3.6, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mm);
    TMatLib lib("材料库"); // outlives the construction that points into it
    TWorkSet ws;
    WaveWall w(&ws);
    w.SetEnclosureType(SEEnclosure::kExtWall);
    TMatStruct* st = w.GetApplyStruct();
    ASSERT_NE(st, nullptr);
    TMaterial* m = MakeMat("1", "m1", 1000, c.lambda);
    m->SetHeatStoreCoef(c.s);
    lib.Append(m, TPath(), false);
    st->GetLayers().Init("1*" + std::to_string(static_cast<int>(c.mm)));
    st->FindMatPtrIn(lib, false);

    const double r = c.mm / 1000.0 / c.lambda, d = r * c.s;
    ASSERT_GE(d, 1.0);
    const double ai = 1 / 0.11, ae = 1 / 0.05, sq2 = std::numbers::sqrt2;
    const double v = 0.9 * std::exp(d / sq2) * (c.s + ai) / (c.s + c.s) * (c.s + ae) / ae;
    const double xi = (40.5 * d - Deg(std::atan(ai / (ai + c.s * sq2))) + Deg(std::atan(c.s / (c.s + ae * sq2)))) / 15;
    // Materials keep single precision, as the library tables do.
    EXPECT_NEAR(w.CalEnclosureV(), v, 1e-6 * v);
    EXPECT_NEAR(w.CalEnclosureE(), xi, 1e-5);
  }
}

TEST(EnclosureWave, without_construction_both_are_zero) {
  WaveWall none(nullptr);
  none.SetEnclosureType(SEEnclosure::kExtWall);
  EXPECT_EQ(none.CalEnclosureV(), 0.0);
  EXPECT_EQ(none.CalEnclosureE(), 0.0);
  TWorkSet ws; // a kind whose group the library lacks
  WaveWall noGroup(&ws);
  noGroup.SetEnclosureType(SEEnclosure::kBalconyAdjWall);
  EXPECT_EQ(noGroup.CalEnclosureV(), 0.0);
  EXPECT_EQ(noGroup.CalEnclosureE(), 0.0);
}

} // namespace
