// WindowInputTest.cpp - focus, notifications offered back to their sender, placement and z-order,
// screen coordinates, capture, and the mouse's hover and leave.
#include "ui/CButton.h"
#include "ui/CWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window that logs the messages of interest it receives.
struct Logger : CWnd {
  std::vector<std::string>* log;
  std::string name;
  bool keepNotifications = false; // answer the reflected notifications itself
  Logger(std::vector<std::string>& l, std::string n) : log(&l), name(std::move(n)) {}
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    switch (m) {
    case WM_SETFOCUS:
      log->push_back(name + " set focus, focus is " + (GetFocus() == this ? "mine" : "elsewhere"));
      break;
    case WM_KILLFOCUS:
      log->push_back(name + " kill focus, focus is " + (GetFocus() == reinterpret_cast<CWnd*>(w) ? "the next" : "?"));
      break;
    case WM_ENABLE:
      log->push_back(name + " enable " + std::to_string(w));
      break;
    case WM_SHOWWINDOW:
      log->push_back(name + " show " + std::to_string(w));
      break;
    case WM_MOUSEHOVER:
      log->push_back(name + " hover");
      break;
    case WM_MOUSELEAVE:
      log->push_back(name + " leave");
      break;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(l);
      log->push_back(name + " moving to " + std::to_string(pos->x) + "," + std::to_string(pos->y));
      break;
    }
    default:
      break;
    }
    return CWnd::WindowProc(m, w, l);
  }
  bool OnCommand(WPARAM w, LPARAM) override {
    log->push_back(name + " command " + std::to_string(HIWORD(w)));
    return true;
  }
  bool OnChildNotify(UINT m, WPARAM w, LPARAM, LRESULT* r) override {
    log->push_back(name + " reflected " + (m == WM_COMMAND ? "command " + std::to_string(HIWORD(w)) : "notify"));
    *r = 7;
    return keepNotifications;
  }
  void Notify(UINT code) { NotifyParent(code); }
  LRESULT NotifyHdr() {
    NMHDR h;
    h.code = NM_CLICK;
    return NotifyParent(h);
  }
};

TEST(WindowInput, focus_moves_with_kill_then_set_and_the_new_window_already_holds_it) {
  std::vector<std::string> log;
  Logger a(log, "a"), b(log, "b");
  a.CreateChild(nullptr, 1);
  b.CreateChild(nullptr, 2);
  a.SetFocus();
  a.SetFocus(); // already there: nothing
  EXPECT_EQ(b.SetFocus(), &a);
  EXPECT_EQ(log, (std::vector<std::string>{"a set focus, focus is mine", "a kill focus, focus is the next",
                                           "b set focus, focus is mine"}));
  b.DestroyWindow();
  EXPECT_EQ(CWnd::GetFocus(), nullptr) << "a destroyed window loses the focus without messages";
}

TEST(WindowInput, a_notification_is_offered_back_to_its_sender_before_the_parent_sees_it) {
  std::vector<std::string> log;
  Logger parent(log, "parent"), child(log, "child");
  parent.CreateChild(nullptr, 1);
  child.CreateChild(&parent, 10);
  child.Notify(BN_CLICKED);
  EXPECT_EQ(child.NotifyHdr(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"child reflected command 0", "parent command 0", "child reflected notify"}));
  log.clear();
  child.keepNotifications = true;
  child.Notify(BN_CLICKED);
  EXPECT_EQ(child.NotifyHdr(), 7) << "the sender's own answer";
  EXPECT_EQ(log, (std::vector<std::string>{"child reflected command 0", "child reflected notify"}));

  // A WM_COMMAND whose lParam names no child is never followed as a window.
  log.clear();
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(10, 0), 0x1234);
  EXPECT_EQ(log, (std::vector<std::string>{"parent command 0"}));

  log.clear();
  Logger alone(log, "alone");
  alone.CreateChild(nullptr, 3);
  alone.keepNotifications = true;
  EXPECT_EQ(alone.NotifyHdr(), 7) << "a control without a parent hears its own notification";
}

TEST(WindowInput, enable_and_show_send_their_message_only_on_a_change) {
  std::vector<std::string> log;
  Logger w(log, "w");
  w.CreateChild(nullptr, 1);
  w.EnableWindow(true);
  w.EnableWindow(false);
  w.EnableWindow(false);
  w.ShowWindow(SW_SHOW);
  w.ShowWindow(SW_HIDE);
  EXPECT_EQ(log, (std::vector<std::string>{"w enable 0", "w show 0"}));
  EXPECT_EQ(w.GetStyle() & (WS_VISIBLE | WS_DISABLED), WS_DISABLED);
}

TEST(WindowInput, set_window_pos_moves_sizes_and_reorders_siblings) {
  std::vector<std::string> log;
  CWnd parent;
  parent.CreateChild(nullptr, 1, CRect(100, 50, 500, 450));
  Logger a(log, "a"), b(log, "b"), c(log, "c");
  a.CreateChild(&parent, 11, CRect(0, 0, 10, 10));
  b.CreateChild(&parent, 12, CRect(20, 0, 30, 10));
  c.CreateChild(&parent, 13, CRect(40, 0, 50, 10));
  EXPECT_EQ(a.GetNextWindow(), &b);
  EXPECT_EQ(c.GetNextWindow(), nullptr);
  EXPECT_EQ(b.GetWindow(GW_HWNDPREV), &a);
  EXPECT_EQ(parent.GetWindow(GW_CHILD), &a);

  c.SetWindowPos(&a, 5, 6, 0, 0, SWP_NOSIZE); // after a, moved
  EXPECT_EQ(a.GetNextWindow(), &c);
  EXPECT_EQ(c.GetNextWindow(), &b);
  CRect r;
  c.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(5, 6, 15, 16));
  a.SetWindowPos(nullptr, 0, 0, 30, 40, SWP_NOMOVE | SWP_NOZORDER);
  a.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(0, 0, 30, 40));
  EXPECT_EQ(parent.GetWindow(GW_CHILD), &a) << "no z-order change asked";
  b.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); // to the top
  EXPECT_EQ(parent.GetWindow(GW_CHILD), &b);
  EXPECT_EQ(log, (std::vector<std::string>{"c moving to 5,6", "a moving to 0,0", "b moving to 0,0"}));

  // Screen coordinates add up the parents' places.
  CPoint p(3, 4);
  c.ClientToScreen(&p);
  EXPECT_EQ(p, CPoint(108, 60));
  c.ScreenToClient(&p);
  EXPECT_EQ(p, CPoint(3, 4));
}

TEST(WindowInput, hover_comes_from_the_clock_and_leave_from_the_cursor_going) {
  std::vector<std::string> log;
  Logger w(log, "w");
  w.CreateChild(nullptr, 1, CRect(100, 100, 200, 150));
  SetCursorPos(120, 120);
  TRACKMOUSEEVENT t;
  t.dwFlags = TME_HOVER | TME_LEAVE;
  t.hwndTrack = &w;
  t.dwHoverTime = 5;
  ASSERT_TRUE(TrackMouseEvent(&t));
  CWnd::AdvanceTime(4);
  EXPECT_TRUE(log.empty());
  CWnd::AdvanceTime(1);
  EXPECT_EQ(log, std::vector<std::string>{"w hover"});
  CWnd::AdvanceTime(50);
  EXPECT_EQ(log.size(), 1u) << "hover comes once per request";
  SetCursorPos(150, 140); // still inside
  SetCursorPos(250, 140);
  SetCursorPos(120, 120);
  EXPECT_EQ(log, (std::vector<std::string>{"w hover", "w leave"})) << "leave once, when the cursor goes";

  // A hover request whose cursor has gone by then brings nothing; a cancelled one neither.
  ASSERT_TRUE(TrackMouseEvent(&t));
  SetCursorPos(0, 0);
  CWnd::AdvanceTime(10);
  SetCursorPos(120, 120);
  t.dwFlags = TME_LEAVE;
  ASSERT_TRUE(TrackMouseEvent(&t));
  t.dwFlags = TME_LEAVE | TME_CANCEL;
  ASSERT_TRUE(TrackMouseEvent(&t));
  SetCursorPos(0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"w hover", "w leave", "w leave"}));
  ClearTrackedMouseEvents();
}

TEST(WindowInput, a_button_pressed_captures_the_mouse_and_clicks_when_released_over_it) {
  std::vector<std::string> log;
  Logger parent(log, "parent");
  parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 300));
  CButton button;
  button.CreateChild(&parent, 20, CRect(10, 10, 90, 34));
  button.SendMouse(WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
  EXPECT_EQ(CWnd::GetCapture(), &button);
  EXPECT_TRUE(button.GetState() & BST_PUSHED);
  EXPECT_TRUE(button.GetState() & BST_FOCUS);
  button.SendMouse(WM_LBUTTONUP, {200, 5}); // released off the button: no click
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_FALSE(button.GetState() & BST_PUSHED);
  button.SendMouse(WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
  button.SendMouse(WM_LBUTTONUP, {6, 6});
  std::vector<std::string> reflected;
  for (const std::string& s : log)
    if (s.rfind("parent command", 0) == 0)
      reflected.push_back(s);
  EXPECT_EQ(reflected, std::vector<std::string>{"parent command 0"});
  button.EnableWindow(false);
  button.SendMouse(WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
  EXPECT_EQ(CWnd::GetCapture(), nullptr) << "a disabled button takes no press";
}

} // namespace
