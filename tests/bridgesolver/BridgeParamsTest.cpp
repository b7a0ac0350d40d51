// BridgeParamsTest.cpp - the calculation parameters: defaults, the independence of the two air
// sets, and the settings file section [热桥模型] read in file order with exact keys.
#include "BridgeParams.h"

#include "support/ScopedGlobals.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// An installation root of its own holding "sys\vesk.ini" with the given text (UTF-8; stored in
// code page 936 as the suite's settings files are). No text: no file.
class BridgeSettings : public ::testing::Test {
protected:
  void SetUp() override { ResetBridgeParams(); }
  void TearDown() override {
    ResetBridgeParams();
    root.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void Install(const char* text) {
    root.reset(); // the previous root goes back before the next is set
    folder = std::filesystem::path(GetTempFolder()) / ("bridge-params-" + std::to_string(getpid()) + "-" +
                                                       std::to_string(++counter));
    std::filesystem::create_directories(folder / "sys");
    if (text) {
      std::string bytes;
      ASSERT_TRUE(Cp936FromUtf8(text, bytes));
      ASSERT_TRUE(WriteFileAtomic((folder / "sys" / "vesk.ini").string(), bytes));
    }
    root = std::make_unique<ScopedAppRoot>(folder.string());
  }
  std::filesystem::path folder;
  std::unique_ptr<ScopedAppRoot> root;
  static inline int counter = 0;
};

// Both air sets as the program starts, before a test or the module's load message resets them
// (the values are constants, in place before any code of the program runs).
const SAirValues g_runSetAtStart = CBorderOfAirPara::Values();
const SAirValues g_kqcsSetAtStart = {CDlgBorderOfMatRect::m_dInCoef, CDlgBorderOfMatRect::m_dInTemp,
                                     CDlgBorderOfMatRect::m_dOutCoef, CDlgBorderOfMatRect::m_dOutTemp};

} // namespace

TEST(BridgeParamsAtStart, both_air_sets_hold_the_defaults_before_anything_resets_them) {
  for (const SAirValues& set : {g_runSetAtStart, g_kqcsSetAtStart}) {
    EXPECT_EQ(set.inCoef, 8.7);
    EXPECT_EQ(set.inTemp, 18.0);
    EXPECT_EQ(set.outCoef, 23.0);
    EXPECT_EQ(set.outTemp, -10.0);
  }
}

TEST_F(BridgeSettings, baseline_ranges_follow_the_section_in_file_order) {
  struct Case {
    const char* ini;
    double lower, upper;
  } cases[] = {
      {"[热桥模型]\nBaselineBorder=250\nUpBorder=400\n", 250, 400},
      {"[热桥模型]\nUpBorder=400\nBaselineBorder=250\n", 250, 250},
      {"[热桥模型]\nDownBorder=120\nUpBorder=80.5\n", 120, 80.5},
      // Keys are compared exactly: other spellings are not the keys.
      {"[热桥模型]\ndownborder=120\nBASELINEBORDER=9\n", 300, 300},
      // A value that is not one number is named and the border stays as it was: never 0 or the
      // number its leading digits spell.
      {"[热桥模型]\nDownBorder=abc\n", 300, 300},
      {"[热桥模型]\nDownBorder=1,5\nUpBorder=400\n", 300, 400},
      {"[热桥模型]\nBaselineBorder=250x\n", 300, 300},
      {"[热桥模型]\nUpBorder=nan\n", 300, 300},
      {"[热桥模型]\nUpBorder=1e400\n", 300, 300},
      {"[其他]\nDownBorder=120\n", 300, 300},
      {nullptr, 300, 300},
  };
  for (const Case& c : cases) {
    Install(c.ini);
    double lower = 300, upper = 300;
    ReadBaselineBorders(lower, upper);
    EXPECT_EQ(lower, c.lower) << (c.ini ? c.ini : "no file");
    EXPECT_EQ(upper, c.upper) << (c.ini ? c.ini : "no file");
  }
}

TEST_F(BridgeSettings, the_first_baseline_dialog_reads_the_file_and_later_ones_keep_typed_ranges) {
  Install("[热桥模型]\nBaselineBorder=250\n");
  {
    CDlgBaselinePara first;
    EXPECT_EQ(CDlgBaselinePara::m_dLowerRange, 250);
    EXPECT_EQ(CDlgBaselinePara::m_dUpperRange, 250);
  }
  CDlgBaselinePara::m_dLowerRange = 75;
  CDlgBaselinePara second;
  EXPECT_EQ(CDlgBaselinePara::m_dLowerRange, 75);
}

TEST_F(BridgeSettings, pscale_is_the_first_key_of_the_section) {
  Install("[热桥模型]\nPScale=20\nPScale=50\n");
  double scale = -1;
  EXPECT_TRUE(GetPScale(scale));
  EXPECT_EQ(scale, 20);
  Install("[热桥模型]\nUpBorder=400\n");
  scale = -1;
  EXPECT_FALSE(GetPScale(scale));
  EXPECT_EQ(scale, -1) << "untouched when missing";
  Install(nullptr);
  EXPECT_FALSE(GetPScale(scale));
  // A scale that is not one number is none given, named.
  for (const char* text : {"abc", "1,5", "20x", "nan", "1e400", ""}) {
    Install((std::string("[热桥模型]\nPScale=") + text + "\n").c_str());
    AdsOutCapture out;
    scale = -1;
    EXPECT_FALSE(GetPScale(scale)) << text;
    EXPECT_EQ(scale, -1) << text;
    EXPECT_NE(out.Text().find(std::string("PScale“") + text + "”"), std::string::npos) << out.Text();
  }
}

TEST_F(BridgeSettings, the_shipped_settings_file_names_the_four_keys_without_setting_them) {
  ScopedAppRoot shipped(VESK_DATA_DIR);
  double lower = 300, upper = 300, scale = -1;
  ReadBaselineBorders(lower, upper);
  EXPECT_EQ(lower, 300);
  EXPECT_EQ(upper, 300);
  EXPECT_FALSE(GetPScale(scale));
  std::string text;
  ASSERT_TRUE(ReadFileBytes(std::string(VESK_DATA_DIR) + "/sys/vesk.ini", text));
  const std::string utf8 = Utf8FromCp936(text);
  EXPECT_NE(utf8.find("[热桥模型]"), std::string::npos);
  for (const char* key : {";DownBorder=", ";UpBorder=", ";BaselineBorder=", ";PScale="})
    EXPECT_NE(utf8.find(key), std::string::npos) << key;
}

TEST_F(BridgeSettings, the_two_air_sets_start_alike_and_stay_apart) {
  EXPECT_EQ(CBorderOfAirPara::m_dInCoef, 8.7);
  EXPECT_EQ(CBorderOfAirPara::m_dInTemp, 18.0);
  EXPECT_EQ(CBorderOfAirPara::m_dOutCoef, 23.0);
  EXPECT_EQ(CBorderOfAirPara::m_dOutTemp, -10.0);
  EXPECT_EQ(CDlgBorderOfMatRect::m_dInCoef, 8.7);
  EXPECT_EQ(CDlgBorderOfMatRect::m_dInTemp, 18.0);
  EXPECT_EQ(CDlgBorderOfMatRect::m_dOutCoef, 23.0);
  EXPECT_EQ(CDlgBorderOfMatRect::m_dOutTemp, -10.0);
  EXPECT_EQ(CDlgTempFieldCalcPara::m_nSolveType, 2);
  EXPECT_EQ(CDlgTempFieldCalcPara::m_bOutMinTemp, 1);
  EXPECT_EQ(CDlgTempFieldCalcPara::m_bOutGraphic, 0);
  EXPECT_EQ(CDlgTempFieldCalcPara::m_bOutPicture, 1);
  EXPECT_EQ(CDlgLinearHeatTranPara::m_bOutField, 0);
  EXPECT_EQ(CDlgLinearHeatTranPara::m_bCalcPsi, 1);
  // The run set is one set behind both dialogs; the KQCS set is its own.
  CDlgTempFieldCalcPara field;
  CDlgLinearHeatTranPara linear;
  field.m_dInTemp = 20.0;
  EXPECT_EQ(linear.m_dInTemp, 20.0);
  EXPECT_EQ(CDlgBorderOfMatRect::m_dInTemp, 18.0);
  CDlgTempFieldCalcPara::m_nSolveType = 0;
  EXPECT_EQ(CDlgLinearHeatTranPara::m_nSolveType, 2);
  EXPECT_EQ(linear.m_bParallel, 0);
  EXPECT_TRUE(linear.m_sParallelType.empty());
  EXPECT_EQ(field.GetFeature(), 7);
}

namespace {

// Shows a dialog modal with the script's actions; what DoModal returned.
template <class D> int ShowWith(D& dlg, const char* script) {
  CUiTextLines lines(script);
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  MessageBoxRecorder boxes;
  return dlg.DoModal();
}

} // namespace

TEST_F(BridgeSettings, the_dialogs_show_and_take_their_values) {
  CDlgTempFieldCalcPara field;
  EXPECT_EQ(ShowWith(field, "type 3061 20\nselect 3066 0\ncheck 3068 0\nOK\n"), IDOK);
  EXPECT_EQ(CBorderOfAirPara::m_dInTemp, 20.0);
  EXPECT_EQ(CDlgTempFieldCalcPara::m_nSolveType, 0);
  EXPECT_EQ(CDlgTempFieldCalcPara::m_bOutPicture, 0);
  // The linear heat-transfer dialog shows the run set as the field dialog left it.
  CDlgLinearHeatTranPara linear;
  EXPECT_EQ(ShowWith(linear, "check 3074 1\nOK\n"), IDOK);
  EXPECT_EQ(CBorderOfAirPara::m_dInTemp, 20.0);
  EXPECT_EQ(CDlgLinearHeatTranPara::m_nSolveType, 2);
  EXPECT_EQ(linear.m_bParallel, 1);
  // A text that is not a number is refused and the dialog stays open (here: until cancelled).
  CDlgBaselinePara baseline;
  EXPECT_EQ(ShowWith(baseline, "type 3072 abc\nOK\nCancel\n"), IDCANCEL);
  EXPECT_EQ(CDlgBaselinePara::m_dLowerRange, 300.0);
  EXPECT_EQ(ShowWith(baseline, "type 3072 120\ntype 3073 80\nOK\n"), IDOK);
  EXPECT_EQ(CDlgBaselinePara::m_dLowerRange, 120.0);
  EXPECT_EQ(CDlgBaselinePara::m_dUpperRange, 80.0);
}
