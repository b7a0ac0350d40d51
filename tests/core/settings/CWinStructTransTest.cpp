// CWinStructTransTest.cpp - the window make-up from frame and glass: K and SC by area share, the
// glass SC back from a window SC, the material tables and the XML form.
#include "core/CoreTestContext.h"
#include "core/settings/ProjectTestUtil.h"

#include "draftkernel/CMarkup.h"
#include "library/TMatStruct.h"
#include "settings/CWinStructTrans.h"

#include <gtest/gtest.h>

// Default make-up: 85 % of 3 mm clear glass (K 5.8, SC 1.0) and 15 % of a plain metal frame
// (K 10.8, SC 0.15): K = 0.85·5.8 + 0.15·10.8 = 6.55, SC = 0.85 + 0.15·0.15 = 0.8725.
TEST(CWinStructTrans, WindowValuesAreAreaWeighted) {
  CWinStructTrans w(5, 0.8);
  EXPECT_EQ(w.m_id, 5);
  EXPECT_DOUBLE_EQ(w.m_dTrans, 0.8);
  EXPECT_NEAR(w.CalcUValue(), 6.55, 1e-12);
  EXPECT_NEAR(w.CalcScValue(), 0.8725, 1e-12);
  ASSERT_TRUE(w.SetFrameMat("塑料型材"));
  ASSERT_TRUE(w.SetWinMat("6mm高透光Low-E+12mm空气+6透明"));
  EXPECT_NEAR(w.CalcUValue(), 0.75 * 1.9 + 0.25 * 2.7, 1e-12);
  EXPECT_NEAR(w.CalcScValue(), 0.75 * 0.62, 1e-12);
  EXPECT_EQ(w.m_iGlassLayerNum, 2);
  EXPECT_DOUBLE_EQ(w.m_dTrans, 0.72);
}

TEST(CWinStructTrans, GlassShadingCoefficientBackFromTheWindow) {
  struct Case {
    double w, r, s, glass;
  } cases[] = {
      {0.5, 0.2, 0, 0.625},
      {0.9, 0.2, 0, 1.0}, // 1.125 is capped
      {0.7, 1.0, 0.15, 0.7},
      {0.8725, 0.15, 0.15, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CalcGlassSelfSC(c.w, c.r, c.s), c.glass, 1e-12) << c.w << " " << c.r;
  EXPECT_NEAR(CalcWinSelfSC(CalcGlassSelfSC(0.6, 0.25, 0.1), 0.25, 0.1), 0.6, 1e-12);
}

TEST(CWinStructTrans, MaterialTables) {
  std::vector<std::string> glass{"已有"};
  CWinStructTrans::GetWinMatList(glass);
  ASSERT_EQ(glass.size(), 83u); // appended, not replaced
  EXPECT_EQ(glass[4], "—————————————————"); // seventeen U+2014
  EXPECT_EQ(glass[82], "6mm＋PR70＋12A＋6mm中空内贴膜玻璃");
  std::vector<std::string> frames;
  CWinStructTrans::GetFrameMatList(frames);
  EXPECT_EQ(frames, (std::vector<std::string>{"非隔热金属型材", "隔热金属型材", "塑料型材", "隔热金属型材多腔密封",
                                              "多腔塑料型材"}));

  CWinStructTrans w;
  EXPECT_FALSE(w.SetWinMat("6mm+RE20NEARL贴膜玻璃")); // ASCII plus: no such row
  EXPECT_EQ(w.m_sWinMat, "6mm+RE20NEARL贴膜玻璃");
  EXPECT_DOUBLE_EQ(w.m_dWinK, 5.8);
  EXPECT_TRUE(w.SetWinMat("6mm＋RE20NEARL贴膜玻璃"));
  EXPECT_DOUBLE_EQ(w.m_dWinK, 5.6);
  EXPECT_TRUE(w.SetWinMat(glass[4])); // a separator row is found like any other
  EXPECT_DOUBLE_EQ(w.m_dWinK, 6.4);
  EXPECT_FALSE(w.SetFrameMat("木框"));
  EXPECT_DOUBLE_EQ(w.m_dFrameK, 10.8);
}

TEST(CWinStructTrans, XmlRoundTripsAndMissingElementsKeepDefaults) {
  CWinStructTrans w(8, 0.7);
  w.SetFrameMat("多腔塑料型材");
  w.SetWinMat("6mm中透光Low-E+12mm氩气+6透明");
  CMarkup out;
  out.AddElem("W");
  w.SaveTo(out);
  EXPECT_NE(out.GetDoc().find("<WimK>1.4</WimK>"), std::string::npos);
  CMarkup in(out.GetDoc());
  ASSERT_TRUE(in.FindElem("W"));
  CWinStructTrans back;
  back.LoadFrom(in);
  EXPECT_EQ(back.m_id, 8);
  EXPECT_EQ(back.m_sFrameMat, "多腔塑料型材");
  EXPECT_EQ(back.m_sWinMat, "6mm中透光Low-E+12mm氩气+6透明");
  EXPECT_DOUBLE_EQ(back.CalcUValue(), w.CalcUValue());
  EXPECT_DOUBLE_EQ(back.CalcScValue(), w.CalcScValue());
  EXPECT_EQ(back.m_iGlassLayerNum, 2);

  CMarkup partial("<W><ID>3</ID><WinSc>0.5</WinSc></W>");
  ASSERT_TRUE(partial.FindElem("W"));
  back.LoadFrom(partial);
  EXPECT_EQ(back.m_id, 3);
  EXPECT_DOUBLE_EQ(back.m_dWinSc, 0.5);
  EXPECT_DOUBLE_EQ(back.m_dFrameK, 10.8);
  EXPECT_EQ(back.m_sFrameMat, "非隔热金属型材");
}

// A window construction's glass SC comes from the project's make-up of its id.
TEST(CWinStructTrans, ConstructionGlassShadingCoefficientFromTheProjectMakeUp) {
  TMatStruct win;
  win.SetUsageName("外窗");
  win.SetIdText("41");
  win.SetSC(0.5);
  EXPECT_DOUBLE_EQ(win.GetGlassSC(), 0.5); // no make-up
  CCurEnvSetting env;
  CurrentProject project(env);
  static CWinStructTrans makeUp(41, 0.8);
  makeUp.m_dFrameAreaRatio = 0.2;
  makeUp.m_dFrameSc = 0;
  TestSettings().winStructTrans = [](long id) -> const CWinStructTrans* { return id == 41 ? &makeUp : nullptr; };
  EXPECT_NEAR(win.GetGlassSC(), 0.625, 1e-12);
}
