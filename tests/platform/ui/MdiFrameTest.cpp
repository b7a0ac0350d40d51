// MdiFrameTest.cpp - headless MDI frames (children, the active one, tiling, menu commands by script
// with their states) and the status bar.
#include "ui/CMDIFrameWnd.h"
#include "ui/CStatusBar.h"
#include "ui/CUiResources.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A child that records the activation messages it receives.
class RecordingChild : public CMDIChildWnd {
public:
  std::vector<std::pair<WPARAM, LPARAM>> activations;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MDIACTIVATE)
      activations.emplace_back(wParam, lParam);
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(MdiFrame, ChildrenAndTheActiveOne) {
  CMDIFrameWnd frame;
  ASSERT_TRUE(frame.CreateFrame("解温度场", CRect(0, 0, 800, 600)));
  EXPECT_EQ(frame.GetText(), "解温度场");
  EXPECT_EQ(frame.MDIGetActive(), nullptr);
  CRect client;
  frame.MDIGetClient()->GetWindowRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 800, 600));

  auto a = std::make_unique<RecordingChild>();
  auto b = std::make_unique<RecordingChild>();
  auto c = std::make_unique<RecordingChild>();
  ASSERT_TRUE(a->Create("A", CRect(0, 0, 550, 550), &frame));
  EXPECT_EQ(frame.MDIGetActive(), a.get());
  ASSERT_TRUE(b->Create("B", CRect(0, 0, 550, 550), &frame));
  ASSERT_TRUE(c->Create("C", CRect(0, 0, 550, 550), &frame));
  EXPECT_EQ(frame.MDIGetActive(), c.get());
  EXPECT_EQ(frame.MDIChildren(), (std::vector<CMDIChildWnd*>{a.get(), b.get(), c.get()}));
  EXPECT_EQ(a->GetMDIFrame(), &frame);

  // Activation tells the child losing it and the child taking it.
  b->activations.clear();
  c->activations.clear();
  frame.MDIActivate(b.get());
  EXPECT_EQ(frame.MDIGetActive(), b.get());
  const std::pair<WPARAM, LPARAM> msg{reinterpret_cast<WPARAM>(c.get()), reinterpret_cast<LPARAM>(b.get())};
  ASSERT_EQ(c->activations.size(), 1u);
  EXPECT_EQ(c->activations[0], msg);
  ASSERT_EQ(b->activations.size(), 1u);
  EXPECT_EQ(b->activations[0], msg);
  frame.MDIActivate(b.get()); // already active: nothing sent
  EXPECT_EQ(b->activations.size(), 1u);

  // A child of another frame is not taken.
  CMDIFrameWnd other;
  ASSERT_TRUE(other.CreateFrame("other", CRect(0, 0, 100, 100)));
  RecordingChild stranger;
  ASSERT_TRUE(stranger.Create("S", CRect(0, 0, 10, 10), &other));
  frame.MDIActivate(&stranger);
  EXPECT_EQ(frame.MDIGetActive(), b.get());

  // Destroying the active child activates the one made before it; the first one passes to the next.
  b->DestroyWindow();
  EXPECT_EQ(frame.MDIGetActive(), a.get());
  EXPECT_EQ(frame.MDIChildren(), (std::vector<CMDIChildWnd*>{a.get(), c.get()}));
  a->DestroyWindow();
  EXPECT_EQ(frame.MDIGetActive(), c.get());
  c.reset(); // gone without DestroyWindow
  EXPECT_EQ(frame.MDIGetActive(), nullptr);
  EXPECT_TRUE(frame.MDIChildren().empty());

  RecordingChild orphan;
  EXPECT_FALSE(orphan.Create("X", CRect(0, 0, 10, 10), nullptr));
}

TEST(MdiFrame, TileSharesTheClientWidth) {
  CMDIFrameWnd frame;
  ASSERT_TRUE(frame.CreateFrame("f", CRect(0, 0, 800, 600)));
  frame.MDITile(); // nothing to lay out
  std::vector<std::unique_ptr<CMDIChildWnd>> children;
  for (int i = 0; i < 3; ++i) {
    children.push_back(std::make_unique<CMDIChildWnd>());
    ASSERT_TRUE(children.back()->Create("c", CRect(0, 0, 550, 550), &frame));
  }
  frame.MDITile();
  const std::vector<CRect> want{CRect(0, 0, 266, 600), CRect(266, 0, 532, 600), CRect(532, 0, 800, 600)};
  for (std::size_t i = 0; i < 3; ++i) {
    CRect r;
    children[i]->GetWindowRect(&r);
    EXPECT_EQ(r, want[i]) << i;
  }
}

TEST(StatusBar, PartsByCallAndByMessage) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateChild(nullptr, 0, CRect(0, 0, 400, 300)));
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(&frame, 59393));
  EXPECT_EQ(bar.GetCount(), 0);
  EXPECT_FALSE(bar.SetIndicators(nullptr, 1));
  const UINT ids[] = {0, 7};
  ASSERT_TRUE(bar.SetIndicators(ids, 2));
  EXPECT_EQ(bar.GetCount(), 2);
  EXPECT_EQ(bar.GetItemID(1), 7u);
  EXPECT_TRUE(bar.SetPaneText(1, "右"));
  EXPECT_FALSE(bar.SetPaneText(2, "none"));
  EXPECT_EQ(bar.GetPaneText(1), "右");
  EXPECT_EQ(bar.GetPaneText(5), "");

  const char* text = "温度:12.5℃";
  EXPECT_EQ(bar.SendMessage(SB_SETTEXT, 0, reinterpret_cast<LPARAM>(text)), 1);
  EXPECT_EQ(bar.GetPaneText(0), "温度:12.5℃");
  EXPECT_EQ(bar.SendMessage(SB_SETTEXT, 0, 0), 1); // a null text empties the part
  EXPECT_EQ(bar.GetPaneText(0), "");
  EXPECT_EQ(bar.SendMessage(SB_SETTEXT, 3, reinterpret_cast<LPARAM>(text)), 0);
  EXPECT_EQ(bar.GetPaneText(1), "右");
}

} // namespace

namespace {

// A frame whose command 200 is disabled and 101 checked; it keeps the commands it receives.
class CommandFrame : public CMDIFrameWnd {
public:
  std::vector<UINT> received;
  void GetCommandState(UINT id, bool& enabled, bool& checked) const override {
    enabled = id != 200;
    checked = id == 101;
  }

protected:
  bool OnCommand(WPARAM wParam, LPARAM lParam) override {
    received.push_back(static_cast<UINT>(wParam & 0xFFFF));
    return CMDIFrameWnd::OnCommand(wParam, lParam);
  }
};

} // namespace

TEST(MdiFrame, MenuCommandsByScriptWithTheirStates) {
  CMenuTemplate t;
  t.id = 7001;
  t.items = {{0, "文件(&F)", {{100, "新建(&N)", {}}, {101, "显示(&S)", {}}}}, {0, "设置(&S)", {{200, "区间(&I)", {}}}}};
  CUiResources::RegisterMenu("MdiFrameTest", t);
  OnScopeExit unregister([] { CUiResources::Unregister("MdiFrameTest"); });
  auto menu = std::make_unique<CMenu>();
  ASSERT_TRUE(menu->LoadMenu("MdiFrameTest", 7001));
  CommandFrame frame;
  frame.SetFrameMenu(std::move(menu), 7001);
  EXPECT_EQ(CMDIFrameWnd::FindOpenFrame(7001), nullptr) << "no window yet";
  ASSERT_TRUE(frame.CreateFrame("F", CRect(0, 0, 400, 300)));
  EXPECT_EQ(CMDIFrameWnd::FindOpenFrame(7001), &frame);
  EXPECT_EQ(CMDIFrameWnd::TargetOf("in 7001 states"), &frame);
  EXPECT_EQ(CMDIFrameWnd::TargetOf("in 7002 states"), nullptr);
  EXPECT_EQ(CMDIFrameWnd::TargetOf("7001 states"), nullptr);

  struct Case {
    const char* line;
    bool ok;
    const char* output;  // expected output, or part of the error
  };
  const std::vector<Case> cases{
      {"in 7001 states", true, "100 新建(&N) enabled\n101 显示(&S) enabled checked\n200 区间(&I) disabled\n"},
      {"in 7001 command 100", true, ""},
      {"in 7001 command 200", false, "disabled"},
      {"in 7001 command 300", false, "no command 300"},
      {"in 7001 command x", false, "not a frame action"},
      {"in 7001 open", false, "not a frame action"},
  };
  for (const Case& c : cases) {
    std::string output, error;
    EXPECT_EQ(CMDIFrameWnd::ApplyScriptLine(c.line, output, error), c.ok) << c.line;
    if (c.ok)
      EXPECT_EQ(output, c.output) << c.line;
    else
      EXPECT_NE(error.find(c.output), std::string::npos) << c.line << ": " << error;
  }
  EXPECT_EQ(frame.received, std::vector<UINT>{100});
  frame.DestroyWindow();
  EXPECT_EQ(CMDIFrameWnd::FindOpenFrame(7001), nullptr);
}
