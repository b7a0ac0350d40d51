// AllEnergySetDlgTest.cpp - the whole-energy settings dialogs driven by scripts: the labels by source
// type, the grade combo, the solar enable rule, "应用" before Cancel, and the LISP query.
#include "systems/CAllEnergySetDlg.h"

#include "app/CurWorkSet.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcRxDynamicLinker.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

namespace {

// Drives the whole-energy settings dialogs by script and checks both what they show and what they
// leave in the work set. Before each fixture test the fixture's own m_ws becomes the current work
// set, so the values a test puts there are what the dialog opens with and where OK writes. Run
// plays a script into DoModal and returns its result; the test then reads the dialog's sheet for
// labels and selections, and m_ws for stored values. The last test stands apart from the fixture
// and checks a query whose answer depends on a loaded module.
class AllEnergyTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
  }
  // The current work set is a global pointer; without this it would still point at m_ws after the
  // fixture is destroyed.
  void TearDown() override { SetCurWorkSet(m_previous); }

  // With errors null, a refused script line fails the test; with a pointer, the count goes to the
  // caller, who must check it. The responder scope has to be open before DoModal, since the dialog
  // takes its actions from there.
  template <class Dlg> int Run(Dlg& dlg, const std::string& script, int* errors = nullptr) {
    AdsOutCapture quiet;
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    const int result = dlg.DoModal();
    if (errors)
      *errors = responder.Errors();
    else
      EXPECT_EQ(responder.Errors(), 0) << script << quiet.Text();
    return result;
  }

  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
};

} // namespace

TEST_F(AllEnergyTest, source_types_relabel_their_values_and_ok_stores_them) {
  m_ws.m_dornOptions.SimuParaDesin.HST = 0;
  m_ws.m_dornOptions.SimuParaRef.CST = 0;
  CAllEnergySetDlg dlg;
  // Only the design heat source and the reference cold source change, so the other two labels
  // below prove that each side is relabelled on its own.
  EXPECT_EQ(Run(dlg, "select 10230 热泵\nselect 10225 单元机组\ntype 271 3.2\nOK\n"), IDOK);
  const CPageColdHeatSource& page = dlg.Sheet().m_coldHeat;
  EXPECT_EQ(page.m_sHeatLabel, "能效性能(COP/EER/IPLV)");
  EXPECT_EQ(page.m_sColdLabelRef, "能效比");
  EXPECT_EQ(page.m_sColdLabel, "性能系数COP");
  EXPECT_EQ(page.m_sHeatLabelRef, "锅炉热效率");
  EXPECT_EQ(m_ws.m_dornOptions.SimuParaDesin.HST, 1);
  EXPECT_DOUBLE_EQ(m_ws.m_dornOptions.SimuParaDesin.BE, 3.2);
  EXPECT_EQ(m_ws.m_dornOptions.SimuParaRef.CST, 1);
}

TEST_F(AllEnergyTest, applied_values_stay_after_cancel_and_cancel_alone_writes_nothing) {
  {
    CAllEnergySetDlg dlg;
    EXPECT_EQ(Run(dlg, "select 10230 热泵\nCancel\n"), IDCANCEL);
    EXPECT_EQ(m_ws.m_dornOptions.SimuParaDesin.HST, 0);
  }
  CAllEnergySetDlg dlg;
  // The heat pump chosen before the press is already stored when Cancel comes; the choice in 10224
  // made after it is dropped.
  EXPECT_EQ(Run(dlg, "select 10230 热泵\npress 10188\nselect 10224 热泵\nCancel\n"), IDCANCEL);
  EXPECT_EQ(m_ws.m_dornOptions.SimuParaDesin.HST, 1);
  EXPECT_EQ(m_ws.m_dornOptions.SimuParaRef.HST, 0);
}

TEST_F(AllEnergyTest, the_grade_and_the_solar_rule_of_the_hot_water_page) {
  m_ws.m_dornOptions.ParaOther.nHeatWaterElecEnergyCoLevel = 5;
  m_ws.m_dornOptions.ParaOther.nSolarEnergyAssuranceRatio = 0.7f;
  {
    CAllEnergySetDlg dlg;
    EXPECT_EQ(Run(dlg, "page 2\nCancel\n"), IDCANCEL);
    // The record counts grades from 1 and the combo from 0: grade 5 is index 4, and index 0 is
    // stored as grade 1 further down.
    EXPECT_EQ(dlg.Sheet().m_hotWater.m_iGrade, 4) << "grade 5 opens with \"5\" selected";
  }
  CAllEnergySetDlg dlg;
  int errors = 0;
  // Item 0 is grade "1". Solar heating not ticked: its edits are disabled, typing into them is refused.
  EXPECT_EQ(Run(dlg, "page 2\nselect 10204 0\ntype 10047 0.9\ntype 10043 12\nOK\n", &errors), IDOK);
  // The one refused line is the 0.9 for 10047. The script carries on after it, so the 12 typed
  // next is still stored and the ratio keeps its 0.7.
  EXPECT_EQ(errors, 1);
  const CDornParaOther& r = m_ws.m_dornOptions.ParaOther;
  EXPECT_EQ(r.nHeatWaterElecEnergyCoLevel, 1);
  EXPECT_FLOAT_EQ(r.nSolarEnergyAssuranceRatio, 0.7f);
  EXPECT_FLOAT_EQ(r.nHeatWaterRation, 12.f);
  // Ticked, the edit takes the value.
  CAllEnergySetDlg ticked;
  EXPECT_EQ(Run(ticked, "page 2\ncheck 10192 1\ntype 10047 0.9\nOK\n"), IDOK);
  EXPECT_EQ(m_ws.m_dornOptions.ParaOther.bUseSolarEnergy, 1);
  EXPECT_FLOAT_EQ(m_ws.m_dornOptions.ParaOther.nSolarEnergyAssuranceRatio, 0.9f);
}

TEST_F(AllEnergyTest, rsdl_edits_the_hot_water_and_lift_record) {
  CAllEnergySetDlg2 dlg;
  EXPECT_EQ(Run(dlg, "type 10043 25\nOK\n"), IDOK);
  EXPECT_FLOAT_EQ(m_ws.m_dornOptions.HotWaterElevator.nHeatWaterRation, 25.f);
  // In the hot water page 10043 wrote to ParaOther; here the same number writes to
  // HotWaterElevator, and ParaOther must keep its own ration.
  EXPECT_FLOAT_EQ(m_ws.m_dornOptions.ParaOther.nHeatWaterRation, 10.f);
}

TEST(IsLoadForYear, is_true_only_while_a_lisp_function_answers_a_non_zero_integer) {
  EXPECT_FALSE(IsLoadForYear());
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  acDocManager->setCurDocument(doc);
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(OPTIONS_TEST_ENGINES, false));
  }
  EXPECT_TRUE(IsLoadForYear());
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(OPTIONS_TEST_ENGINES));
  // The answer has to fall back to false after the unload, so it cannot be remembered from the
  // call before.
  EXPECT_FALSE(IsLoadForYear());
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}
