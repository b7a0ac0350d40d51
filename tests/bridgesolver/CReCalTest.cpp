// CReCalTest.cpp - the recalculation dialog: output switches hidden, picture on, drawing off, and
// Cancel keeps the air values.
#include "CReCal.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

namespace {

// Keeps the visibility of the controls when OK is pressed.
class ReCalProbe : public CReCal {
public:
  // Each starts at the opposite of what the test expects, or at -1, so a dialog whose OnOK never
  // ran cannot pass.
  bool groupVisible = true, graphicVisible = true, pictureVisible = true, okVisible = false;
  int graphicChecked = -1, pictureChecked = -1;
  // Reads the controls before handing on to CReCal::OnOK, because that call ends the dialog and
  // the controls are to be seen as the user had them.
  void OnOK() override {
    groupVisible = GetDlgItem(IDC_OUTPUT_GROUP)->IsWindowVisible();
    graphicVisible = GetDlgItem(IDC_GRAPHIC)->IsWindowVisible();
    pictureVisible = GetDlgItem(IDC_PICTURE)->IsWindowVisible();
    okVisible = GetDlgItem(IDOK)->IsWindowVisible();
    graphicChecked = IsDlgButtonChecked(IDC_GRAPHIC);
    pictureChecked = IsDlgButtonChecked(IDC_PICTURE);
    CReCal::OnOK();
  }
};

// The output switches and air values are statics shared with the temperature-field dialog, so they
// are saved and put back around each test.
class ReCalTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_graphic = CDlgTempFieldCalcPara::m_bOutGraphic;
    m_picture = CDlgTempFieldCalcPara::m_bOutPicture;
    m_inTemp = CBorderOfAirPara::m_dInTemp;
  }
  void TearDown() override {
    CDlgTempFieldCalcPara::m_bOutGraphic = m_graphic;
    CDlgTempFieldCalcPara::m_bOutPicture = m_picture;
    CBorderOfAirPara::m_dInTemp = m_inTemp;
  }
  // The script, responder and scope are locals that outlive DoModal, so the scripted actions stay
  // in force for the whole modal run and end with it.
  static int Show(CReCal& dlg, const char* script) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    MessageBoxRecorder boxes;
    return dlg.DoModal();
  }
  int m_graphic = 0, m_picture = 0;
  double m_inTemp = 0.0;
};

TEST_F(ReCalTest, OutputSwitchesHiddenPictureOnDrawingOff) {
  // Both switches are set against the expected outcome, so the result must come from the dialog
  // and not from what was already there.
  CDlgTempFieldCalcPara::m_bOutGraphic = 1;
  CDlgTempFieldCalcPara::m_bOutPicture = 0;
  ReCalProbe dlg;
  EXPECT_EQ(Show(dlg, "OK\n"), IDOK);
  EXPECT_FALSE(dlg.groupVisible);
  EXPECT_FALSE(dlg.graphicVisible);
  EXPECT_FALSE(dlg.pictureVisible);
  EXPECT_TRUE(dlg.okVisible);
  EXPECT_EQ(dlg.graphicChecked, 0);
  EXPECT_EQ(dlg.pictureChecked, 1);
  // After OK the forced choices are also in the shared statics, not just in the check boxes.
  EXPECT_EQ(CDlgTempFieldCalcPara::m_bOutGraphic, 0);
  EXPECT_EQ(CDlgTempFieldCalcPara::m_bOutPicture, 1);
}

TEST_F(ReCalTest, OkTakesOtherAirValuesAndCancelKeepsThem) {
  CBorderOfAirPara::m_dInTemp = 18.0;
  CReCal cancelled;
  // The typed 25 reaches the static only through OK; Cancel drops it and 18 remains.
  EXPECT_EQ(Show(cancelled, "type 3061 25\nCancel\n"), IDCANCEL);
  EXPECT_EQ(CBorderOfAirPara::m_dInTemp, 18.0);
  CReCal taken;
  EXPECT_EQ(Show(taken, "type 3061 25\nOK\n"), IDOK);
  EXPECT_EQ(CBorderOfAirPara::m_dInTemp, 25.0);
}

} // namespace
