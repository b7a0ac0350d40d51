// ProgressMeterTest.cpp - the progress meter in the status bar and in the 3D view's bar (a test
// plug-in stands in for the 3D view module and records its calls), the other calls by name, and
// windows brought to the front.
#include "app/ProgressMeter.h"
#include "core/SceneBarFixture.h"

#include "ui/CWnd.h"
#include "ui/HostFrame.h"

#include "cad/AcApDocManager.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdProgressMeter.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

namespace {

// Runs one table of progress steps twice, first with no view module and then with it loaded, and
// after each step compares the captured text and the state that EdProgress() reports. The steps
// act on one shared meter, so each starts from what the step before left. Further tests check
// calls that have no meter behind them, and the window order before and after a window is raised.
class ProgressMeter : public SceneBarFixture {};

struct ProgressMeterStep {
  const char* what;
  void (*call)();
  // Compared as the whole text of the step, so an extra call fails too; without the module the
  // expected text is empty.
  const char* recorded; // what the view module was called with
  bool running;         // the status-bar meter afterwards
  // Checked only while running is true, so the 0 in the two end rows is not tested.
  int pos;
};

// The same run with and without the view module: the status bar follows it either way.
const ProgressMeterStep kRun[] = {
    {"start", [] { SetProgPosMeter("正在输出报告", 5, 40); }, "[SetKorDlgBar s:正在输出报告 l:40]", true, 0},
    {"move", [] { SetProgPos(3); }, "[SetKorDlgBarPos l:3]", true, 3},
    {"above the range", [] { SetProgPos(41); }, "[SetKorDlgBarPos l:41]", true, 41},
    {"restart", [] { SetProgPosMeter("第二遍", 0, 7); }, "[SetKorDlgBar s:第二遍 l:7]", true, 0},
    {"end", [] { ResetProgPos(); }, "[RestoreKorDlgBar]", false, 0},
    {"end without a start", [] { ResetProgPos(); }, "[RestoreKorDlgBar]", false, 0},
};

// Plays kRun in table order. Each step gets its own capture, so its text holds that step's output
// alone. The order matters: "end without a start" tests a stopped meter only because "end" ran
// just before it.
void ExpectRun(bool viewLoaded) {
  for (const ProgressMeterStep& s : kRun) {
    AdsOutCapture out;
    s.call();
    EXPECT_EQ(out.Text(), viewLoaded ? s.recorded : "") << s.what;
    EXPECT_EQ(EdProgress().running, s.running) << s.what;
    if (s.running) {
      EXPECT_EQ(EdProgress().pos, s.pos) << s.what;
    }
  }
}

TEST_F(ProgressMeter, without_the_view_module_the_status_bar_still_shows_the_run) {
  SetProgPosMeter("正在输出报告", 5, 40);
  EXPECT_EQ(EdProgress().label, "正在输出报告");
  EXPECT_EQ(EdProgress().minPos, 0) << "the start argument is not used";
  EXPECT_EQ(EdProgress().maxPos, 40);
  // Stops the meter so that the table starts from a stopped one.
  ResetProgPos();
  ExpectRun(false);
}

TEST_F(ProgressMeter, the_view_module_gets_what_the_status_bar_gets) {
  LoadViewModule();
  ExpectRun(true);

  AdsOutCapture out;
  SetProgPosMeter("计算", 0, 3);
  for (int pos = 1; pos <= 3; ++pos)
    SetProgPos(pos);
  EXPECT_EQ(EdProgress().label, "计算");
  EXPECT_EQ(EdProgress().maxPos, 3);
  // ExpectRun already moved this same meter twice (to 3 and 41), so a count of 3 also shows that a
  // start clears the old count and is not counted itself.
  EXPECT_EQ(EdProgress().updates, 3);
  EXPECT_EQ(out.Text(), "[SetKorDlgBar s:计算 l:3][SetKorDlgBarPos l:1][SetKorDlgBarPos l:2][SetKorDlgBarPos l:3]");
  ResetProgPos();
}

TEST_F(ProgressMeter, other_calls_by_name_reach_the_module_or_do_nothing) {
  {
    // The block ends this capture before the module is loaded and the second capture begins.
    AdsOutCapture out;
    CreateLCBuilding();
    korRefreshModelView();
    EXPECT_EQ(out.Text(), "") << "nobody defines them: nothing happens, nothing is said";
  }
  LoadViewModule();
  AdsOutCapture out;
  CreateLCBuilding();
  korRefreshModelView();
  EXPECT_EQ(out.Text(), "[newLCBuilding][RefreshModelView]");
}

TEST(BringWndToTop, leaves_the_window_shown_above_ordinary_windows_and_not_topmost) {
  // With these flags SetWindowPos ignores the zero position and size, so the calls below change
  // only the stacking order.
  constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE;
  CWnd topmost, ordinary, wnd;
  ASSERT_TRUE(topmost.CreateChild(nullptr, 1));
  ASSERT_TRUE(ordinary.CreateChild(nullptr, 2));
  ASSERT_TRUE(wnd.CreateChild(nullptr, 3, CRect(10, 20, 110, 220)));
  ASSERT_TRUE(topmost.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, kKeep));
  ASSERT_TRUE(wnd.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kKeep));
  // Raised after wnd, so wnd starts beneath it; a smaller index means nearer the top.
  ASSERT_TRUE(ordinary.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kKeep));
  // Hidden first, so that being visible later proves the call showed it.
  wnd.ShowWindow(SW_HIDE);
  ASSERT_GT(wnd.GetZOrderIndex(), ordinary.GetZOrderIndex());

  BringWndToTop(&wnd);
  EXPECT_TRUE(wnd.IsWindowVisible());
  EXPECT_FALSE(wnd.IsTopMost());
  EXPECT_LT(wnd.GetZOrderIndex(), ordinary.GetZOrderIndex()) << "above every ordinary window";
  EXPECT_GT(wnd.GetZOrderIndex(), topmost.GetZOrderIndex()) << "below the topmost ones";
  CRect rect;
  wnd.GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(10, 20, 110, 220)) << "not moved or sized";

  // A null window must leave the order as it was, so the three indexes are kept for comparison.
  const int before[] = {topmost.GetZOrderIndex(), ordinary.GetZOrderIndex(), wnd.GetZOrderIndex()};
  BringWndToTop(nullptr);
  EXPECT_EQ(topmost.GetZOrderIndex(), before[0]);
  EXPECT_EQ(ordinary.GetZOrderIndex(), before[1]);
  EXPECT_EQ(wnd.GetZOrderIndex(), before[2]);
}

TEST(BringWndToTop, the_host_frame_comes_above_ordinary_windows) {
  CWnd ordinary;
  ASSERT_TRUE(ordinary.CreateChild(nullptr, 2));
  ASSERT_TRUE(ordinary.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  CWnd* frame = acedGetAcadFrame();
  ASSERT_NE(frame, nullptr);
  frame->ShowWindow(SW_HIDE);
  BringAcadFrameToTop();
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_FALSE(frame->IsTopMost());
  EXPECT_LT(frame->GetZOrderIndex(), ordinary.GetZOrderIndex());
}

} // namespace
