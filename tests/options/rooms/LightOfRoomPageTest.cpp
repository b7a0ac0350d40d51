// LightOfRoomPageTest.cpp - what the whole-energy lighting page loads from a room type and stores
// into it.
#include "rooms/CLightOfRoomPage.h"

#include "records/CPrRoomType.h"

#include "options/project/OptionsTestSupport.h"

#include "support/ScopedGlobals.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

namespace {

TEST(LightOfRoomPage, loads_densities_illuminance_and_the_same_as_reference_box) {
  CPrRoomType type;
  type.Light = 9.0;
  type.SetIlluminace(300.5f);
  type.SetEffOfLight(80);
  CLightOfRoomPage page;
  page.SetData(type);
  EXPECT_EQ(page.m_sRefDensity, "9");
  EXPECT_EQ(page.m_sDesignDensity, "9") << "no design value: the reference density";
  EXPECT_EQ(page.m_sIlluminance, "300.5");
  EXPECT_EQ(page.m_fEfficacy, 80.0f);
  EXPECT_TRUE(page.m_bSameAsRef);

  type.SetLightQDesign(7.126);
  page.SetData(type);
  EXPECT_EQ(page.m_sDesignDensity, "7.13");
  EXPECT_FALSE(page.m_bSameAsRef);
}

TEST(LightOfRoomPage, stores_typed_values_and_clears_the_design_value_when_same_as_reference) {
  CPrRoomType type;
  type.SetLightQDesign(7);
  CLightOfRoomPage page;
  page.SetData(type);
  page.m_sRefDensity = "9.5";
  page.m_sDesignDensity = "6";
  page.m_sIlluminance = "500";
  page.m_fEfficacy = 90;
  page.GetData(type);
  EXPECT_DOUBLE_EQ(type.Light, 9.5);
  EXPECT_DOUBLE_EQ(type.GetLightQ(true), 6);
  EXPECT_EQ(type.GetIlluminace(), 500.0f);
  EXPECT_EQ(type.GetEffOfLight(), 90.0f);

  page.m_bSameAsRef = true;
  page.m_sRefDensity = "abc"; // not a number: refused, nothing stored
  std::string refusal;
  EXPECT_FALSE(page.GetData(type, &refusal));
  EXPECT_EQ(refusal, "参照建筑照明功率密度“abc”不是数值");
  EXPECT_TRUE(type.HasLightQDesign());
  EXPECT_DOUBLE_EQ(type.Light, 9.5);
  page.m_sRefDensity = " 8 ";
  EXPECT_TRUE(page.GetData(type));
  EXPECT_FALSE(type.HasLightQDesign());
  EXPECT_DOUBLE_EQ(type.Light, 8);
}

TEST(LightOfRoomPage, only_user_types_edit_the_reference_density) {
  CPrRoomType user;
  CPrRoomType fixed;
  fixed.IsCustom = 0;
  CLightOfRoomPage page;
  EXPECT_FALSE(page.RefDensityEditable());
  page.SetRoomType(&user);
  EXPECT_TRUE(page.RefDensityEditable());
  page.SetRoomType(&fixed);
  EXPECT_FALSE(page.RefDensityEditable());
}

} // namespace

namespace {

// The lighting table document is installation data that is not shipped: the browser records the
// missing page.
TEST(ShowHtmDlg, navigates_to_the_lighting_table_and_records_a_missing_document) {
  optionstest::TempFolder root;
  ScopedAppRoot scope(root.Path() + "/");
  AdsOutCapture quiet;
  CUiTextLines lines("Cancel\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope responderScope(&responder);
  CShowHtmDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_NE(dlg.Browser().GetLocationURL().find("LightStd.mht"), std::string::npos) << dlg.Browser().GetLocationURL();
  EXPECT_TRUE(dlg.Browser().LastNavigationFailed());
}

} // namespace
