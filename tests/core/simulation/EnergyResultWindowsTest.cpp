// EnergyResultWindowsTest.cpp - the modeless result window and the warning before it: one of each at
// a time, the template by the label calculation's goal, closing by button, Esc and unload, the
// warning's way on to the results, and the window following its size.
#include "core/app/AppTestUtil.h"
#include "core/GlobalSettingsGuard.h"
#include "core/model/EngineDouble.h"
#include "core/settings/SettingsTestUtil.h"

#include "simulation/CEnergyPromptDlg.h"
#include "simulation/CEnergyResultDlg.h"
#include "simulation/EnergyResultWindows.h"

#include "app/CoreCommands.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "cad/AcApDocManager.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxEntry.h"
#include "ui/CModelessDialog.h"

#include <gtest/gtest.h>

#include <string>

// These tests drive the energy result window and the warning that can precede it as a user would,
// and check what is left open afterwards. The Show and Close functions keep one window of each
// kind behind a global pointer, and closing a window by whatever route must null that pointer and
// take the dialog off the list in CModelessDialog. User actions arrive as script lines or as
// window messages sent directly. The pointers and the list are shared by the whole process, so a
// test has to end with its windows closed or the next one starts with them open.
extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

namespace {

// The open modeless dialogs of a template.
int OpenCount(UINT templateId) {
  // Counting in the dialog list catches a window that was left open after the global pointer moved
  // on to its successor.
  int n = 0;
  for (CDialog* d : CModelessDialog::OpenDialogs())
    n += d->GetTemplateId() == templateId ? 1 : 0;
  return n;
}

// A rejected line is reported with the responder's error text, and the result lets the caller stop
// with ASSERT_TRUE before it checks a window that was never acted on.
bool Script(const std::string& line) {
  std::string error;
  const bool ok = CModelessDialog::ApplyScriptLine(line, error);
  EXPECT_TRUE(ok) << line << ": " << error;
  return ok;
}

TEST(EnergyResultWindows, a_second_display_replaces_the_first) {
  ASSERT_EQ(ShowEnergyResultDlg("/p/first.html"), 1);
  ASSERT_NE(g_pEnergyResultDlg, nullptr);
  EXPECT_EQ(g_pEnergyResultDlg->GetBrowser().GetLocationURL(), "/p/first.html");
  EXPECT_EQ(g_pEnergyResultDlg->GetTemplateId(), CEnergyResultDlg::IDD);
  EXPECT_EQ(g_pEnergyResultDlg->GetText(), "能效计算");
  EXPECT_TRUE(g_pEnergyResultDlg->IsWindowVisible());

  // The first window is still open here, so a count of 1 afterwards means it was destroyed, not
  // merely hidden behind the new one.
  ASSERT_EQ(ShowEnergyResultDlg("/p/second.html"), 1);
  EXPECT_EQ(OpenCount(CEnergyResultDlg::IDD), 1);
  EXPECT_EQ(g_pEnergyResultDlg->GetPage(), "/p/second.html");
  // A history holding just the second page shows that the browser is new; reusing the first one
  // would have left both pages in it.
  EXPECT_EQ(g_pEnergyResultDlg->GetBrowser().History(), std::vector<std::string>{"/p/second.html"});
  EXPECT_EQ(CloseEnergyResultDlg(), 1);
  EXPECT_EQ(g_pEnergyResultDlg, nullptr);
  EXPECT_EQ(OpenCount(CEnergyResultDlg::IDD), 0);
  // Nothing open: closing answers 1 and does nothing.
  EXPECT_EQ(CloseEnergyResultDlg(), 1);
  EXPECT_EQ(CloseEnergyPromptDlg(), 1);
}

TEST(EnergyResultWindows, the_saving_rate_goals_use_their_own_template_and_title) {
  GlobalSettingsGuard settings;
  CEngineTestProject project;
  veskSet.SetTARN(1); // label mode: the options' goal counts
  const struct {
    CDornCalcOpt::GoalType goal;
    UINT templateId;
    const char* title;
  } cases[] = {
      {CDornCalcOpt::LabelGoal, CEnergyResultDlg::IDD, "能效计算"},
      {CDornCalcOpt::AcSysSavingGoal, CEnergyResultDlg::IDD_SAVING_RATE, "空调系统节能率"},
      {CDornCalcOpt::EnvelopeSavingGoal, CEnergyResultDlg::IDD_SAVING_RATE, "围护结构节能率"},
  };
  // The window is not closed between cases, so going from the first to the second also checks that
  // a window of one template gives way to one of the other. The last case leaves the saving-rate
  // window open for the measurements below.
  for (const auto& c : cases) {
    project.WorkSet().m_dornOptions.CalcOpt.CalGoal = c.goal;
    ASSERT_EQ(ShowEnergyResultDlg("page.html"), 1) << c.goal;
    EXPECT_EQ(g_pEnergyResultDlg->GetTemplateId(), c.templateId) << c.goal;
    EXPECT_EQ(g_pEnergyResultDlg->GetText(), c.title) << c.goal;
  }
  // The saving-rate window is smaller; its browser fills it but the bottom row of the close button.
  CRect window, browser;
  g_pEnergyResultDlg->GetWindowRect(&window);
  g_pEnergyResultDlg->GetBrowser().GetWindowRect(&browser);
  EXPECT_EQ(window.Width(), DialogUnitsToPixels(537));
  EXPECT_EQ(window.Height(), DialogUnitsToPixels(278));
  EXPECT_LT(browser.bottom, window.Height());
  CloseEnergyResultDlg();
}

TEST(EnergyResultWindows, esc_and_the_close_button_close_the_window_and_clear_the_pointer) {
  // Each line needs a fresh window because the one before it has closed its own. Button 1 is IDOK,
  // the close button.
  for (const char* line : {"in 223 cancel", "in 223 press 1", "in 223 close", "in 223 ok"}) {
    ASSERT_EQ(ShowEnergyResultDlg("p.html"), 1);
    ASSERT_TRUE(Script(line));
    EXPECT_EQ(g_pEnergyResultDlg, nullptr) << line;
    EXPECT_EQ(OpenCount(CEnergyResultDlg::IDD), 0) << line;
  }
}

TEST(EnergyResultWindows, the_browser_follows_the_size_and_the_grip_the_maximised_state) {
  ASSERT_EQ(ShowEnergyResultDlg("p.html"), 1);
  // This reference is good only until the window is closed or replaced, so the test shows no other
  // page while using it.
  CEnergyResultDlg& dlg = *g_pEnergyResultDlg;
  EXPECT_TRUE(dlg.GetResize().IsCreated());
  EXPECT_TRUE(dlg.GetResize().GetGripEnabled());
  CRect w0, b0, c0;
  dlg.GetWindowRect(&w0);
  dlg.GetBrowser().GetWindowRect(&b0);
  dlg.GetDlgItem(IDOK)->GetWindowRect(&c0);
  dlg.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(w0.Width() + 100, w0.Height() + 60));
  CRect b1, c1;
  dlg.GetBrowser().GetWindowRect(&b1);
  dlg.GetDlgItem(IDOK)->GetWindowRect(&c1);
  EXPECT_EQ(b1.Width(), b0.Width() + 100);
  EXPECT_EQ(b1.Height(), b0.Height() + 60);
  EXPECT_EQ(c1.left, c0.left + 50); // half the widening
  EXPECT_EQ(c1.top, c0.top + 60);
  EXPECT_EQ(c1.Width(), c0.Width());
  // The sizes are counted from the original window, not from the previous message: the browser
  // must end 300 wider than at the start, not 100 + 300 = 400.
  dlg.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(w0.Width() + 300, w0.Height() + 200));
  EXPECT_FALSE(dlg.GetResize().GetGripEnabled());
  // Minimising reports a size of 0 by 0. Laying out to that would collapse the controls, so the
  // browser must keep its extra 300 and the grip its maximised state.
  dlg.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0); // nothing moves, nothing changes
  CRect b2;
  dlg.GetBrowser().GetWindowRect(&b2);
  EXPECT_EQ(b2.Width(), b0.Width() + 300);
  EXPECT_FALSE(dlg.GetResize().GetGripEnabled());
  dlg.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(w0.Width(), w0.Height()));
  EXPECT_TRUE(dlg.GetResize().GetGripEnabled());
  CloseEnergyResultDlg();
}

TEST(EnergyResultWindows, yes_in_the_warning_opens_the_results_on_its_page_and_closes_the_warning) {
  ASSERT_EQ(ShowEnergyPromptDlg("/tmp/warned.html"), 1);
  ASSERT_NE(g_pEnergyPromptDlg, nullptr);
  EXPECT_EQ(g_pEnergyPromptDlg->GetText(), "提示");
  EXPECT_EQ(g_pEnergyPromptDlg->GetDlgItemText(CEnergyPromptDlg::IDC_TEXT),
            "微软发布的KB2976627、KB2962872补丁可能造成软件崩溃,请到控制面板卸载。\n \n是否继续?");
  EXPECT_EQ(g_pEnergyPromptDlg->GetParentWnd(), nullptr);
  ASSERT_EQ(ShowEnergyPromptDlg("/tmp/warned.html"), 1);
  EXPECT_EQ(OpenCount(CEnergyPromptDlg::IDD), 1); // a second warning replaces the first

  // Button 332 is the yes answer. The warning has to hand its page on before it goes, since the
  // result window is opened with it.
  ASSERT_TRUE(Script("in 225 press 332"));
  EXPECT_EQ(g_pEnergyPromptDlg, nullptr);
  EXPECT_EQ(OpenCount(CEnergyPromptDlg::IDD), 0);
  ASSERT_NE(g_pEnergyResultDlg, nullptr);
  EXPECT_EQ(g_pEnergyResultDlg->GetBrowser().GetLocationURL(), "/tmp/warned.html");
  CloseEnergyResultDlg();

  // The go-on message does the same; "否" and Esc close the warning alone.
  ASSERT_EQ(ShowEnergyPromptDlg("/tmp/other.html"), 1);
  // SendMessage returns only after the handler has run, so both pointers can be checked at once;
  // the warning it was sent to no longer exists by then.
  EXPECT_EQ(g_pEnergyPromptDlg->SendMessage(CEnergyPromptDlg::WM_SHOW_ENERGY_RESULT), 0);
  EXPECT_EQ(g_pEnergyPromptDlg, nullptr);
  ASSERT_NE(g_pEnergyResultDlg, nullptr);
  EXPECT_EQ(g_pEnergyResultDlg->GetPage(), "/tmp/other.html");
  // The loop below expects no result window at all, so this one must go first.
  CloseEnergyResultDlg();
  // Even "ok" closes the warning without going on to the results.
  for (const char* line : {"in 225 press 2", "in 225 cancel", "in 225 ok"}) {
    ASSERT_EQ(ShowEnergyPromptDlg("/tmp/other.html"), 1);
    ASSERT_TRUE(Script(line));
    EXPECT_EQ(g_pEnergyPromptDlg, nullptr) << line;
    EXPECT_EQ(g_pEnergyResultDlg, nullptr) << line;
  }
}

TEST(EnergyResultWindows, unloading_the_module_destroys_both_windows) {
  TempInstall root;
  CActivationReloadScope reloads;
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  int appId = 0;
  {
    // The capture covers start-up only and ends with this block.
    AdsOutCapture quiet;
    ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, &appId), AcRx::kRetOK);
  }
  // Both windows are open together and neither is closed by hand, so the unload message alone must
  // account for the cleared pointers and the empty list.
  ASSERT_EQ(ShowEnergyResultDlg("a.html"), 1);
  ASSERT_EQ(ShowEnergyPromptDlg("b.html"), 1);
  EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, &appId), AcRx::kRetOK);
  EXPECT_EQ(g_pEnergyResultDlg, nullptr);
  EXPECT_EQ(g_pEnergyPromptDlg, nullptr);
  EXPECT_TRUE(CModelessDialog::OpenDialogs().empty());
  // The command stack outlives this test, so the group is removed to keep its commands from later
  // tests.
  acedRegCmds()->removeGroup(kCoreCommandGroup);
  acDocManager->closeDocument(doc);
  // There may have been no current document before the test, and then there is none to go back to.
  if (previous)
    acDocManager->setCurDocument(previous);
}

} // namespace
