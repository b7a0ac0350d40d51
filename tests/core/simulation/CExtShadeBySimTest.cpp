// CExtShadeBySimTest.cpp - the shading coefficient of the three simulation runs, the options of the
// runs read from the settings file, and the coefficient text written to a window.
#include "simulation/CExtShadeBySim.h"

#include "core/app/AppTestUtil.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Res = CExtShadeBySim::Res;
using ResEx = CExtShadeBySim::ResEx;

Res Q(double q1, double q2, double q3) {
  Res r;
  r.Set_q(1, q1);
  r.Set_q(2, q2);
  r.Set_q(3, q3);
  r.Set_q(4, 99); // no fourth run
  r.Set_q(0, 99);
  return r;
}

TEST(CExtShadeBySim, coefficient_is_the_share_of_the_solar_effect_left) {
  const struct {
    double q1, q2, q3, sd;
  } cases[] = {
      {10, 8, 5, 0.6},          // (8 − 5) ÷ (10 − 5)
      {5, 8, 5, 1.0},           // no solar effect: 1
      {5.0005, 3, 5, 1.0},      // below 0.001 apart
      {10, 12, 5, 1.4},         // shading that adds to the index is kept above 1
      {-2, -4, -12, 0.8},       // heating indices may be negative; the share is the same
  };
  for (const auto& c : cases) {
    const Res r = Q(c.q1, c.q2, c.q3);
    EXPECT_DOUBLE_EQ(r.q1, c.q1);
    EXPECT_NEAR(r.CalcSd_c(), c.sd, 1e-12) << c.q1 << " " << c.q2 << " " << c.q3;
    EXPECT_EQ(r.CalcSd_h(), r.CalcSd_c());
  }
  const ResEx zero;
  EXPECT_EQ(zero.c.CalcSd_c(), 1.0);
  EXPECT_EQ(zero.h.q1 + zero.h.q2 + zero.h.q3, 0.0);
}

class ExtShadeSimOptions : public ::testing::Test {
protected:
  void Write(const std::string& utf8) {
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(utf8, bytes));
    ASSERT_TRUE(WriteFileAtomic(m_dir.Path() + "extshade.ini", bytes));
  }
  std::string Path() const { return m_dir.Path() + "extshade.ini"; }
  ScopedValue<SExtShadeSimOption> m_run1{g_ExtShadeSimOption[0]};
  ScopedValue<SExtShadeSimOption> m_run2{g_ExtShadeSimOption[1]};
  ScopedValue<SExtShadeSimOption> m_run3{g_ExtShadeSimOption[2]};
  CScratchFolder m_dir;
};

TEST_F(ExtShadeSimOptions, defaults_then_the_keys_each_section_gives) {
  for (int run = 1; run <= 3; ++run)
    EXPECT_EQ(g_ExtShadeSimOption[run - 1], DefaultExtShadeSimOption(run)) << run;
  EXPECT_EQ(g_ExtShadeSimOption[0].m_iEnvShade, 0);
  EXPECT_EQ(g_ExtShadeSimOption[1].m_iEnvShade, 1);
  EXPECT_EQ(g_ExtShadeSimOption[2].m_fWinSelfShade, 0.0f);
  EXPECT_EQ(g_ExtShadeSimOption[0].m_fWinSelfShade, -1.0f);

  Write("[无外遮阳]\n环境遮挡=1\n太阳辐射吸收系数=0.7\n地面边界=0\n屋顶边界=\n"
        "[无窗日射]\n外窗自遮阳=\n内墙边界=是\n");
  ReadExtShadeIniFrom(Path());
  const SExtShadeSimOption& r1 = g_ExtShadeSimOption[0];
  EXPECT_EQ(r1.m_iEnvShade, 1);
  EXPECT_FLOAT_EQ(r1.m_fSolarAbsorb, 0.7f);
  EXPECT_TRUE(r1.m_bGroundBound) << "any text switches a boundary on, \"0\" included";
  EXPECT_FALSE(r1.m_bRoofBound) << "an empty value leaves it off";
  EXPECT_EQ(r1.m_fWinSelfShade, -1.0f) << "an absent key keeps its value";
  EXPECT_EQ(g_ExtShadeSimOption[1], DefaultExtShadeSimOption(2)) << "no section: kept";
  EXPECT_EQ(g_ExtShadeSimOption[2].m_fWinSelfShade, -1.0f) << "empty decimal: -1";
  EXPECT_TRUE(g_ExtShadeSimOption[2].m_bInnerWallBound);

  // A file that cannot be read keeps the records.
  const SExtShadeSimOption before = g_ExtShadeSimOption[0];
  ReadExtShadeIniFrom(m_dir.Path() + "missing.ini");
  EXPECT_EQ(g_ExtShadeSimOption[0], before);
}

ResEx Summer(double sd) {
  ResEx r;
  r.c = Q(1, sd, 0);
  r.h = Q(1, 0.5, 0); // the winter coefficient is not written
  return r;
}

TEST(EnvShadeSimText, storeys_and_classes_of_one_window) {
  using Map = std::map<int, std::map<int, ResEx>>;
  const struct {
    Map map;
    const char* text;
  } cases[] = {
      {Map{{1, {{1, Summer(0.734)}}}}, "0.734"},
      {Map{{1, {{1, Summer(0.73449)}}}}, "0.734"},
      {Map{{1, {{0, Summer(0.6)}, {1, Summer(0.6)}}}, {2, {{0, Summer(0.8)}, {1, Summer(1)}}}},
       "1层:(东:0.6;南:0.6)|2层:(东:0.8;南:1)"},
      {Map{{1, {{2, Summer(0.5)}}}, {3, {{3, Summer(0.25)}}}}, "1层:0.5|3层:0.25"},
      {Map{{2, {{3, Summer(0.9)}, {4, Summer(0.7)}}}}, "(北:0.9;4:0.7)"}, // class 4 by its number
  };
  for (const auto& c : cases)
    EXPECT_EQ(EnvShadeSimText(c.map), c.text);
}

} // namespace
