// EvalReportCommandTest.cpp - the evaluation report command's dialog through a scripted responder
// (the goals without a template choice, the simplified mode stored at the click), the report-item
// tree rebuilt from the shipped "dorn.ini", and the evaluation report template by project type.
#include "energy/EvalReportCommand.h"

#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "model/ModelSetupSettings.h"
#include "settings/CDornRptItem.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets its own working set, installed as the current one, while the process-wide output
// choice and TARN flag are saved and put back, so no test sees what another one left. m_root is
// declared before m_ws, so the application root is set before the working set is constructed and
// outlives it.
class EvalReportTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    m_previous = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
    m_output = g_nEvalReportOutput;
    m_tarn = veskSet.IsTARN();
  }
  // Undoes SetUp in reverse order. The current working set has to go back to the previous one
  // here, because m_ws dies with the fixture and the global pointer would otherwise dangle.
  void TearDown() override {
    veskSet.SetTARN(m_tarn);
    g_nEvalReportOutput = m_output;
    SetCurWorkSet(m_previous);
    WriterTest::TearDown();
  }
  // Runs the dialog on the script; the number of actions the dialog refused.
  int Run(const char* script, int& result) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    // Declared after the responder, so the scope ends before the responder it points to is
    // destroyed.
    CUiResponderScope scope(&responder);
    AdsOutCapture quiet;
    CEvalReportDlg dlg;
    result = dlg.DoModal();
    // Copied out because the dialog is local; tests can then compare the dialog's own choice with
    // the global that OK stores.
    m_dlgOutput = dlg.m_iOutput;
    return responder.Errors();
  }

  ScopedAppRoot m_root{(std::string(VESK_SOURCE_DIR) + "/data")}; // the shipped "dorn.ini" and templates
  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
  int m_output = 0;
  int m_tarn = 0;
  int m_dlgOutput = -1;
};

} // namespace

TEST_F(EvalReportTest, saving_rate_goals_offer_only_the_calculation_book) {
  veskSet.SetTARN(1);
  for (auto goal : {CDornCalcOpt::AcSysSavingGoal, CDornCalcOpt::EnvelopeSavingGoal}) {
    m_ws.m_dornOptions.CalcOpt.CalGoal = goal;
    g_nEvalReportOutput = 1; // remembered, but not offered
    int result = 0;
    // Pressing 242 is the one refused action; the script still goes on to OK.
    EXPECT_EQ(Run("press 242\nOK\n", result), 1) << goal; // the template choice is disabled
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_dlgOutput, 0);
    EXPECT_EQ(g_nEvalReportOutput, 0);
  }
  // The counter-case: the loop left the global at 0, so the 1 expected below can only come from
  // pressing 242 under this goal.
  m_ws.m_dornOptions.CalcOpt.CalGoal = CDornCalcOpt::LabelGoal;
  int result = 0;
  EXPECT_EQ(Run("press 242\nOK\n", result), 0);
  EXPECT_EQ(g_nEvalReportOutput, 1);
}

TEST_F(EvalReportTest, simplified_mode_is_stored_at_the_click_and_only_for_the_book) {
  m_ws.GetDornRptItem().SetMode(0);
  int result = 0;
  EXPECT_EQ(Run("press 243\nCancel\n", result), 0);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(m_ws.GetDornRptItem().GetMode(), 1); // kept although cancelled
  // Unlike the mode, the output choice waits for OK, so cancelling leaves the value that SetUp
  // recorded.
  EXPECT_EQ(g_nEvalReportOutput, m_output);
  // The template choice disables the box; the book enables it again.
  EXPECT_EQ(Run("press 242\npress 243\npress 241\npress 243\nOK\n", result), 1);
  // The mode was 1 from the first dialog. The first 243 is refused, which is the one error, and
  // the second, after 241, toggles 1 back to 0.
  EXPECT_EQ(m_ws.GetDornRptItem().GetMode(), 0);
  EXPECT_EQ(g_nEvalReportOutput, 0);
}

TEST_F(EvalReportTest, report_items_are_rebuilt_from_the_shipped_settings_file) {
  CDornRptItem& root = m_ws.GetDornRptItem();
  // A stale item: if the rebuild appended instead of replacing, the root would hold two children
  // and the length check would fail.
  root.Append(new CDornRptItem("旧", nullptr, 1, 0, 0));
  root.SetMode(1);
  CEvalReportDlg::BuildReportItems();
  ASSERT_EQ(root.GetChildren().Length(), 1);
  const CDornRptItem& envelope = root.GetChildren()[0];
  EXPECT_EQ(envelope.m_sName, "围护结构");
  EXPECT_EQ(envelope.m_iExport, 1);
  std::vector<std::string> names;
  for (int i = 0; i < envelope.GetChildren().Length(); ++i) {
    names.push_back(envelope.GetChildren()[i].m_sName);
    EXPECT_EQ(envelope.GetChildren()[i].m_iExport, 1);
  }
  // Vector equality checks the order as well as the names, so reordering the items in the settings
  // file fails here too.
  EXPECT_EQ(names, (std::vector<std::string>{"体形系数", "窗墙面积比", "可见光透射比", "屋顶透明部分", "屋顶构造",
                                             "外墙构造", "挑空楼板", "采暖与非采暖楼板", "采暖与非采暖隔墙", "周边地面",
                                             "采暖地下室外墙", "外窗", "外窗气密性"}));
  EXPECT_EQ(root.GetMode(), 1); // the reset keeps the simplified mode
}

TEST_F(EvalReportTest, template_by_project_type) {
  const struct {
    int type;
    const char* title;
  } cases[] = {{CCurEnvSetting::PT_RESIDENTIAL, "民用建筑能效测评报告（居住建筑）"},
               {CCurEnvSetting::PT_PUBLIC, "民用建筑能效测评报告（公共建筑）"}};
  for (const auto& c : cases) {
    m_ws.m_curEnvSetting.SetProjectType(c.type);
    AdsOutCapture out;
    OpenEvalReportTemplate();
    EXPECT_EQ(out.Text(), "");
    std::shared_ptr<office::WordApp> app = office::ActiveWordApp();
    ASSERT_TRUE(app);
    ASSERT_GE(app->DocumentCount(), 1);
    EXPECT_TRUE(app->Visible());
    // rfind with position 0 matches only at the very start, so 0 means that the document begins
    // with the title.
    EXPECT_EQ(app->ActiveDocument()->Text().rfind(c.title, 0), 0u) << app->ActiveDocument()->Text();
    // Quitting inside the loop means the next project type can't be checked against the document
    // opened for this one.
    office::QuitAllPrograms();
  }
}

TEST_F(EvalReportTest, a_missing_template_is_named_and_opens_nothing) {
  writertest::TempFolder empty;
  // Replaces the fixture's root with an empty folder for this test, so the template lookup finds
  // nothing.
  ScopedAppRoot root(empty.Path());
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  AdsOutCapture out;
  OpenEvalReportTemplate();
  EXPECT_EQ(out.Text().rfind("\n找不到模板文件：", 0), 0u) << out.Text();
  EXPECT_NE(out.Text().find("民用建筑能效测评报告-公建.dot"), std::string::npos) << out.Text();
  EXPECT_EQ(office::RunningProgramCount(), 0);
}

TEST_F(EvalReportTest, command_restores_the_mirror_switch_when_cancelled) {
  // With a standard set, the command gets past the request for one, which the next test covers,
  // and reaches the dialog.
  m_ws.SetStdName("公共建筑2005");
  const int saved = g_bAutoMirrorSys;
  // Starts from 1, so a command that cleared the switch and returned without restoring it would be
  // caught.
  g_bAutoMirrorSys = 1;
  {
    CUiTextLines lines("Cancel\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    AdsOutCapture out;
    CmdBSBG();
    EXPECT_EQ(responder.Errors(), 0) << out.Text();
  }
  EXPECT_EQ(g_bAutoMirrorSys, 1);
  g_bAutoMirrorSys = saved;
}

TEST_F(EvalReportTest, command_without_a_standard_or_working_set_asks_for_the_standard_and_keeps_the_switch) {
  const int saved = g_bAutoMirrorSys;
  g_bAutoMirrorSys = 1;
  for (bool withWorkSet : {true, false}) {
    SetCurWorkSet(withWorkSet ? &m_ws : nullptr); // the working set has no standard
    // The script is empty because the command is expected to stop at the message, before any
    // dialog needs an answer.
    CUiTextLines lines("");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    AdsOutCapture out;
    CmdBSBG();
    EXPECT_EQ(out.Text(), "\n请设置节能标准!") << withWorkSet;
    EXPECT_EQ(g_bAutoMirrorSys, 1) << withWorkSet;
  }
  // The last pass left no current working set, so the fixture's own is put back.
  SetCurWorkSet(&m_ws);
  g_bAutoMirrorSys = saved;
}
