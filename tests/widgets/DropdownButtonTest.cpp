// DropdownButtonTest.cpp - the split drop-down button: its parts, clicks, menu, hover and drawing.
#include "CDropdownButton.h"

#include "ui/CDC.h"
#include "ui/CDialog.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/DialogDataExchange.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kDlg = 7110;
constexpr int kButton = 40;
constexpr UINT kMenu = 7200;
constexpr UINT kCopy = 7201, kPaste = 7202;

// A dialog at (200, 100) on the screen with an 80 x 24 button at (100, 50): the arrow part is the
// rightmost 18 pixels (three quarters of 24).
struct Panel : CDialog {
  CDropdownButton button;
  std::vector<UINT> commands; // what the dialog heard: button clicks and menu commands
  Panel() : CDialog(kDlg) {
    GetMessageMap().OnCommand(kButton, [this] { commands.push_back(kButton); });
    GetMessageMap().OnCommandRange(kCopy, kPaste, [this](int id) { commands.push_back(static_cast<UINT>(id)); }, 0);
  }
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kButton, button); }
};

class DropdownButton : public ::testing::Test {
protected:
  void SetUp() override {
    CDialogTemplate t;
    t.id = kDlg;
    t.rect = {200, 100, 600, 400};
    t.Add("button", kButton, "选项", {100, 50, 180, 74});
    CUiResources::Register("", t);
    CMenuTemplate m;
    m.id = kMenu;
    m.items = {{0, "更多", {{kCopy, "复制", {}}, {kPaste, "粘贴", {}}}}};
    CUiResources::RegisterMenu("", m);
    ASSERT_TRUE(panel.Create());
  }
  void TearDown() override { CWnd::ReleaseCapture(); }
  // Presses the button at a point of its own client area, as a script does.
  void Press(int x, int y) {
    CUiAction a;
    ASSERT_TRUE(CUiScriptResponder::ParseAction("press 40 " + std::to_string(x) + " " + std::to_string(y), a));
    std::string error;
    ASSERT_TRUE(panel.ApplyAction(a, error)) << error;
  }
  Panel panel;
};

TEST_F(DropdownButton, the_arrow_part_is_three_quarters_of_the_height_wide_and_its_left_edge_is_the_arrow) {
  EXPECT_EQ(panel.button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW) << "owner drawing is added when it takes the control";
  CRect mainPart, arrowPart;
  panel.button.GetButtonRect(&mainPart, &arrowPart);
  EXPECT_EQ(mainPart, CRect(100, 50, 162, 74));
  EXPECT_EQ(arrowPart, CRect(162, 50, 180, 74));
  // Points in the dialog's client coordinates.
  const struct {
    CPoint at;
    int part;
  } cases[] = {{{100, 50}, 1}, {{161, 73}, 1}, {{162, 50}, 2}, {{179, 73}, 2},
               {{180, 60}, 0}, {{99, 60}, 0},  {{130, 74}, 0}, {{130, 49}, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(panel.button.HitTest(c.at), c.part) << c.at.x << "," << c.at.y;
}

TEST_F(DropdownButton, the_main_part_clicks_and_the_arrow_drops_the_first_submenu_at_the_lower_left_corner) {
  ASSERT_TRUE(panel.button.SetPopMenu(kMenu));
  CPopupMenuRecorder menus({kPaste});
  Press(10, 12); // main part
  EXPECT_EQ(panel.commands, std::vector<UINT>{kButton});
  EXPECT_TRUE(menus.Calls().empty());

  Press(62, 12); // the arrow's left edge
  ASSERT_EQ(menus.Calls().size(), 1u);
  const PopupMenuCall& call = menus.Calls()[0];
  EXPECT_EQ(call.at, CPoint(300, 174)) << "the button's lower-left corner on the screen";
  EXPECT_EQ(call.owner, &panel);
  EXPECT_EQ(call.ids, (std::vector<UINT>{kCopy, kPaste}));
  EXPECT_EQ(panel.commands, (std::vector<UINT>{kButton, kPaste})) << "no click, the chosen command";

  Press(70, 3); // the arrow again: the menu is dismissed this time
  EXPECT_EQ(menus.Calls().size(), 2u);
  EXPECT_EQ(panel.commands.size(), 2u);
}

TEST_F(DropdownButton, an_arrow_click_without_a_menu_does_nothing_and_tells_the_parent_nothing) {
  CPopupMenuRecorder menus;
  EXPECT_FALSE(panel.button.SetPopMenu(7299)) << "no module has that menu";
  Press(70, 12);
  EXPECT_TRUE(panel.commands.empty());
  EXPECT_TRUE(menus.Calls().empty());
  // A real press and release of the mouse over the main part is an ordinary click.
  panel.button.SendMouse(WM_LBUTTONDOWN, {20, 10}, MK_LBUTTON);
  EXPECT_EQ(CWnd::GetCapture(), &panel.button);
  panel.button.SendMouse(WM_LBUTTONUP, {20, 10});
  EXPECT_EQ(panel.commands, std::vector<UINT>{kButton});
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(DropdownButton, the_first_move_tracks_hover_and_leave_which_light_and_dim_the_button) {
  ClearTrackedMouseEvents();
  panel.button.SendMouse(WM_MOUSEMOVE, {10, 10});
  panel.button.SendMouse(WM_MOUSEMOVE, {12, 10});
  ASSERT_EQ(TrackedMouseEvents().size(), 1u) << "tracking starts once";
  EXPECT_EQ(TrackedMouseEvents()[0].dwFlags, TME_HOVER | TME_LEAVE);
  EXPECT_EQ(TrackedMouseEvents()[0].dwHoverTime, 1u);
  EXPECT_TRUE(panel.button.IsTracking());
  EXPECT_FALSE(panel.button.IsHot());

  CWnd::AdvanceTime(1);
  EXPECT_TRUE(panel.button.IsHot());
  EXPECT_TRUE(panel.button.GetLastInvalidErase()) << "hover repaints with erasing";

  SetCursorPos(0, 0); // off the button
  EXPECT_FALSE(panel.button.IsHot());
  EXPECT_FALSE(panel.button.IsTracking());
  EXPECT_FALSE(panel.button.GetLastInvalidErase()) << "leave repaints without erasing";
  panel.button.SendMouse(WM_MOUSEMOVE, {10, 10});
  EXPECT_EQ(TrackedMouseEvents().size(), 2u) << "the next move tracks again";
  SetCursorPos(0, 0);
  ClearTrackedMouseEvents();
}

TEST_F(DropdownButton, drawing_shows_the_pressed_part_under_the_cursor_the_disabled_look_and_the_focus) {
  const struct {
    const char* what;
    bool pressed, focused, enabled;
    CPoint cursor; // in the button's client coordinates
    UINT arrow, main;
    COLORREF text;
  } cases[] = {
      {"idle", false, false, true, {10, 10}, DFCS_SCROLLDOWN, DFCS_BUTTONPUSH, GetSysColor(COLOR_WINDOWTEXT)},
      {"pressed on the main part", true, true, true, {10, 10}, DFCS_SCROLLDOWN, DFCS_BUTTONPUSH | DFCS_PUSHED,
       GetSysColor(COLOR_WINDOWTEXT)},
      {"pressed on the arrow", true, true, true, {70, 10}, DFCS_SCROLLDOWN | DFCS_PUSHED, DFCS_BUTTONPUSH,
       GetSysColor(COLOR_WINDOWTEXT)},
      {"pushed but not focused", true, false, true, {70, 10}, DFCS_SCROLLDOWN, DFCS_BUTTONPUSH,
       GetSysColor(COLOR_WINDOWTEXT)},
      {"disabled", false, false, false, {10, 10}, DFCS_SCROLLDOWN | DFCS_INACTIVE, DFCS_BUTTONPUSH | DFCS_INACTIVE,
       GetSysColor(COLOR_GRAYTEXT)},
  };
  CDropdownButton& b = panel.button;
  for (const auto& c : cases) {
    b.EnableWindow(c.enabled);
    b.SetState(c.pressed);
    if (c.focused)
      b.SetFocus();
    else
      panel.SetFocus();
    CPoint screen = c.cursor;
    b.ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    b.Invalidate();
    b.UpdateWindow();
    ASSERT_NE(b.GetLastPaint(), nullptr) << c.what;
    const auto frames = b.GetLastPaint()->Of(CDCOp::kFrameControl);
    ASSERT_EQ(frames.size(), 2u) << c.what;
    EXPECT_EQ(frames[0].rect, CRect(62, 0, 80, 24)) << c.what;
    EXPECT_EQ(frames[0].format, DFC_SCROLL);
    EXPECT_EQ(frames[0].state, c.arrow) << c.what;
    EXPECT_EQ(frames[1].rect, CRect(0, 0, 62, 24)) << c.what;
    EXPECT_EQ(frames[1].format, DFC_BUTTON);
    EXPECT_EQ(frames[1].state, c.main) << c.what;
    const auto texts = b.GetLastPaint()->Of(CDCOp::kText);
    ASSERT_EQ(texts.size(), 1u) << c.what;
    EXPECT_EQ(texts[0].text, "选项");
    EXPECT_EQ(texts[0].rect, CRect(0, 0, 63, 24)) << "the main part widened by one pixel";
    EXPECT_EQ(texts[0].format, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(texts[0].color, c.text) << c.what;
    const auto focus = b.GetLastPaint()->Of(CDCOp::kFocusRect);
    ASSERT_EQ(focus.size(), c.focused ? 1u : 0u) << c.what;
    if (c.focused) {
      EXPECT_EQ(focus[0].rect, CRect(3, 3, 77, 21));
    }
  }
  b.SetState(false);
  SetCursorPos(0, 0);
}

} // namespace
