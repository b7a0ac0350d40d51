// MatRectDrawingTest.cpp - drawing material rectangles: the drag's table of directions, sides and
// toggles, and JCLK through scripted answers (numbers taken per pass, the dialog's side kinds,
// a refused overlap, a negative thickness, the values kept in the settings store and read back, and
// the look-up of a stored material key).
#include "CDlgCreateMatRect.h"
#include "CJigCreateMatRect.h"
#include "MatRectTestUtil.h"
#include "MaterialRect.h"

#include "support/ScopedGlobals.h"

#include "draftkernel/CRegProperty.h"

#include "cad/AcRxDynamicLinker.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

class MatRectDrawingCmd : public MatRectDrawing {
protected:
  void SetUp() override {
    MatRectDrawing::SetUp();
    file = ::testing::TempDir() + "jclk-settings-" + std::to_string(::getpid()) + ".ini";
    std::remove(file.c_str());
    settings = std::make_unique<ScopedUserSettingsFile>(file);
    ResetMatRectNumber();
    CJigCreateMatRect::ResetSettings();
  }
  void TearDown() override {
    settings.reset();
    std::remove(file.c_str());
    ResetMatRectNumber();
    CJigCreateMatRect::ResetSettings();
    MatRectDrawing::TearDown();
  }
  static std::string Run(const char* answers) {
    EdScriptResponder script(answers);
    EdResponderScope scope(&script);
    AdsOutCapture out;
    CmdJCLK();
    return out.Text();
  }
  std::string file;
  std::unique_ptr<ScopedUserSettingsFile> settings;
};

} // namespace

TEST_F(MatRectDrawingCmd, the_drag_lays_the_thickness_on_the_switched_side_of_the_dominant_direction) {
  struct Case {
    double dx, dy, thickness;
    int toggles;
    Edges want;
  };
  const Case cases[] = {
      {300, 40, 100, 0, {0, 0, 300, 100}},     // lower side on the line through the start
      {300, 40, 100, 1, {0, -100, 300, 0}},    // below
      {300, 40, 100, 2, {0, 0, 300, 100}},     // toggled twice: back
      {-50, 50, 100, 0, {0, 0, 100, 50}},      // a tie is vertical: right of the line
      {-50, 50, 100, 1, {-100, 0, 0, 50}},     // left of it
      {0, -200, 30, 0, {0, -200, 30, 0}},
      {-400, 10, 20, 0, {-400, 0, 0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + " toggles " + std::to_string(c.toggles));
    CJigCreateMatRect::ResetSettings();
    CJigCreateMatRect::SetRectThickness(c.thickness);
    for (int i = 0; i < c.toggles; ++i)
      CJigCreateMatRect::ToggleRectSide();
    TDbRect rect;
    CJigCreateMatRect jig(&rect);
    jig.m_basePoint = XPoint(0, 0);
    EdScriptResponder script(std::to_string(c.dx) + "," + std::to_string(c.dy) + "\n");
    EdResponderScope scope(&script);
    AdsOutCapture quiet;
    ASSERT_EQ(jig.DoIt("\n 选择终点"), RTNORM);
    const XPoint centre = rect.GetCenter();
    EXPECT_NEAR(centre.x - rect.GetSizeX() / 2, c.want.x0, 1e-9);
    EXPECT_NEAR(centre.y - rect.GetSizeY() / 2, c.want.y0, 1e-9);
    EXPECT_NEAR(centre.x + rect.GetSizeX() / 2, c.want.x1, 1e-9);
    EXPECT_NEAR(centre.y + rect.GetSizeY() / 2, c.want.y1, 1e-9);
  }
}

TEST_F(MatRectDrawingCmd, jclk_draws_numbered_rectangles_refuses_an_overlap_and_keeps_its_values) {
  const std::string out = Run("0,0\n1000,0\n0,100\n1000,100\n0,50\n500,50\n^C\n");
  EXPECT_NE(out.find("\n 不能与其它材料块重叠!"), std::string::npos) << out;
  const auto ids = AllRects();
  ASSERT_EQ(ids.size(), 2u) << out;
  const auto a = ReadRect(ids[0]);
  const auto b = ReadRect(ids[1]);
  EXPECT_EQ(a->GetBlockIndex(), 0u);
  EXPECT_EQ(b->GetBlockIndex(), 1u);
  EXPECT_EQ(EdgesOf(ids[0]).y1, 100.0);
  EXPECT_EQ(EdgesOf(ids[1]).y0, 100.0);
  EXPECT_EQ(EdgesOf(ids[1]).x1, 1000.0);
  // The dialog's kinds: left 2, right 3, top 0, bottom 1; the shared side of the two is material.
  EXPECT_EQ(a->GetLeftBound().m_nKind, 2);
  EXPECT_EQ(a->GetRightBound().m_nKind, 3);
  EXPECT_EQ(a->GetBottomBound().m_nKind, 1);
  EXPECT_EQ(a->GetTopBound().m_nKind, 0);
  EXPECT_EQ(b->GetBottomBound().m_nKind, 0);
  EXPECT_EQ(a->GetConductivity(), 1.0);
  EXPECT_EQ(a->GetMatName(), "1");
  EXPECT_EQ(a->GetRectStyle(), TDbRect::kMaterial);
  // Four passes took a number each: the next JCLK proposes 4.
  EXPECT_EQ(TakeMatRectNumber(), 4u);

  // Saved after each rectangle placed, and read back by the next dialog.
  const ArchReg::CRegProperty reg(DialogSettingsKey("CDlgCreateMatRect"));
  std::string tick;
  int left = -1;
  EXPECT_TRUE(reg.Read("Tick", tick));
  EXPECT_EQ(tick, "100");
  EXPECT_TRUE(reg.Read("CLeft", left));
  EXPECT_EQ(left, 2);
  ArchReg::CRegProperty(DialogSettingsKey("CDlgCreateMatRect")).Write("Tick", "40");
  ArchReg::CRegProperty(DialogSettingsKey("CDlgCreateMatRect")).Write("CTop", 3);
  CDlgCreateMatRect dlg;
  ASSERT_TRUE(dlg.Create());
  EXPECT_EQ(dlg.m_sThickness, "40");
  EXPECT_EQ(dlg.m_nTop, 3);
  dlg.DestroyWindow();
}

TEST_F(MatRectDrawingCmd, a_negative_thickness_or_one_that_is_not_a_number_draws_nothing) {
  ArchReg::CRegProperty reg(DialogSettingsKey("CDlgCreateMatRect"));
  for (const char* name : {"Tick", "MatID", "MatPattern", "Conductivity"})
    reg.Write(name, "1");
  for (const char* name : {"CLeft", "CRight", "CTop", "CBottom"})
    reg.Write(name, 1);
  reg.Write("Tick", "-5");
  std::string out = Run("1,1\n^C\n");
  EXPECT_EQ(AllRects().size(), 0u);
  size_t told = 0;
  for (size_t at = out.find("厚度不能小于0"); at != std::string::npos; at = out.find("厚度不能小于0", at + 1))
    ++told;
  EXPECT_EQ(told, 2u) << out;

  // A typed value that is not one number: named, nothing drawn (never a thickness of 0 or of the
  // leading digits).
  const struct {
    const char* key;
    const char* text;
    const char* refusal;
  } cases[] = {{"Tick", "abc", "厚度“abc”不是数值"},
               {"Tick", "1,5", "厚度“1,5”数值后有多余字符"},
               {"Tick", "nan", "厚度“nan”不是有限数值"},
               {"Tick", "1e400", "厚度“1e400”不是有限数值"},
               {"Tick", "30度", "厚度“30度”数值后有多余字符"},
               {"Conductivity", "0,8", "导热系数(W/m.K)“0,8”数值后有多余字符"}};
  for (const auto& c : cases) {
    reg.Write("Tick", "20");
    reg.Write("Conductivity", "1");
    reg.Write(c.key, c.text);
    out = Run("0,0\n500,0\n^C\n");
    EXPECT_EQ(AllRects().size(), 0u) << c.text << out;
    EXPECT_NE(out.find(std::string(c.refusal) + "，请修改后继续"), std::string::npos) << out;
  }
  // An empty text (the registry's empty value gives the default, so it is typed here) and a number.
  CDlgCreateMatRect typed;
  typed.m_sThickness = "";
  typed.m_sNumber = "1.5";
  EXPECT_EQ(typed.Refusal(), "厚度“”不是数值；矩形编号“1.5”不是整数");
  reg.Write("Tick", " 20 ");
  reg.Write("Conductivity", "1");
  out = Run("0,0\n500,0\n^C\n");
  ASSERT_EQ(AllRects().size(), 1u) << out;
  EXPECT_EQ(EdgesOf(AllRects()[0]).y1 - EdgesOf(AllRects()[0]).y0, 20.0);
}

TEST_F(MatRectDrawingCmd, a_stored_key_with_an_id_is_looked_up_when_the_dialog_opens) {
  AdsOutCapture quiet;
  ASSERT_TRUE(acrxDynamicLinker->loadModule(MAT_LOOKUP_PLUGIN, false));
  ArchReg::CRegProperty reg(DialogSettingsKey("CDlgCreateMatRect"));
  for (const char* name : {"Tick", "MatPattern", "Conductivity"})
    reg.Write(name, "1");
  for (const char* name : {"CLeft", "CRight", "CTop", "CBottom"})
    reg.Write(name, 1);
  for (const char* key : {"M3#加气混凝土", "#加气混凝土"}) {
    SCOPED_TRACE(key);
    reg.Write("MatID", key);
    CDlgCreateMatRect dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.m_sMatId, key);
    EXPECT_EQ(dlg.m_sHeatStore, key[0] == '#' ? "" : "3.59");
    dlg.DestroyWindow();
  }
  acrxDynamicLinker->unloadModule(MAT_LOOKUP_PLUGIN);
}
