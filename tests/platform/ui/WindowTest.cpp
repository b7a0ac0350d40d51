// WindowTest.cpp - message maps, posted messages and the virtual-clock timers of windows.
#include "ui/CButton.h"
#include "ui/CEdit.h"
#include "ui/CWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder : CWnd {
  std::vector<std::string> log;
  Recorder() {
    CreateChild(nullptr, 100);
    GetMessageMap().OnCommand(10, [this] { log.push_back("click 10"); });
    GetMessageMap().OnCommand(10, [this] { log.push_back("change 10"); }, 0x0300);
    GetMessageMap().OnCommandRange(20, 29, [this](int id) { log.push_back("range " + std::to_string(id)); });
    GetMessageMap().OnNotify(0xFFFFFFFE, 30, [this](NMHDR* h, LRESULT* r) {
      log.push_back("notify " + std::to_string(h->idFrom));
      *r = 7;
    });
    GetMessageMap().OnMessage(WM_USER + 202, [this](WPARAM w, LPARAM) {
      log.push_back("user " + std::to_string(w));
      return LRESULT(1);
    });
  }
  bool OnCommand(WPARAM w, LPARAM) override {
    log.push_back("unmapped " + std::to_string(LOWORD(w)));
    return true;
  }
  void OnTimer(UINT id) override { log.push_back("timer " + std::to_string(id) + " at " + std::to_string(Now())); }
};

TEST(Window, message_map_entries_win_over_the_hooks_and_match_id_and_code) {
  Recorder w;
  NMHDR hdr{nullptr, 30, NM_CLICK};
  const struct {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    const char* expected;
  } cases[] = {
      {WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), 0, "click 10"},
      {WM_COMMAND, MAKEWPARAM(10, EN_CHANGE), 0, "change 10"},
      {WM_COMMAND, MAKEWPARAM(25, BN_CLICKED), 0, "range 25"},
      {WM_COMMAND, MAKEWPARAM(30, BN_CLICKED), 0, "unmapped 30"},
      {WM_NOTIFY, 30, reinterpret_cast<LPARAM>(&hdr), "notify 30"},
      {WM_USER + 202, 5, 0, "user 5"},
  };
  for (const auto& c : cases) {
    w.log.clear();
    w.SendMessage(c.msg, c.wp, c.lp);
    ASSERT_EQ(w.log.size(), 1u) << c.expected;
    EXPECT_EQ(w.log[0], c.expected);
  }
  EXPECT_EQ(w.SendMessage(WM_NOTIFY, 30, reinterpret_cast<LPARAM>(&hdr)), 7);
}

TEST(Window, posted_messages_wait_for_the_pump_and_die_with_their_window) {
  Recorder a;
  auto b = std::make_unique<Recorder>();
  a.PostMessage(WM_USER + 202, 1);
  b->PostMessage(WM_USER + 202, 2);
  a.PostMessage(WM_USER + 202, 3);
  EXPECT_TRUE(a.log.empty());
  b.reset(); // its message must not reach a dead window
  EXPECT_EQ(CWnd::PumpMessages(), 2);
  EXPECT_EQ(a.log, (std::vector<std::string>{"user 1", "user 3"}));
  EXPECT_FALSE(CWnd::HasPostedMessages());
}

TEST(Window, timers_fire_in_due_order_on_the_virtual_clock) {
  Recorder w;
  const long long t0 = CWnd::Now();
  w.SetTimer(1, 30);
  w.SetTimer(2, 20);
  CWnd::AdvanceTime(60);
  // 20, 30, 40, 60 (timer 2 and 1 both due at 60: timer 2 was re-armed after timer 1, so 1 first)
  std::vector<std::string> expected = {"timer 2 at " + std::to_string(t0 + 20), "timer 1 at " + std::to_string(t0 + 30),
                                       "timer 2 at " + std::to_string(t0 + 40), "timer 1 at " + std::to_string(t0 + 60),
                                       "timer 2 at " + std::to_string(t0 + 60)};
  EXPECT_EQ(w.log, expected);
  w.log.clear();
  w.KillTimer(2);
  EXPECT_TRUE(CWnd::FireNextTimer());
  EXPECT_EQ(w.log, (std::vector<std::string>{"timer 1 at " + std::to_string(t0 + 90)}));
  w.DestroyWindow();
  EXPECT_FALSE(w.HasTimers());
}

TEST(Window, radio_clicks_clear_only_their_own_group) {
  CWnd dlg;
  dlg.CreateChild(nullptr, 1);
  CButton r1(CButton::kRadio), r2(CButton::kRadio), r3(CButton::kRadio), r4(CButton::kRadio);
  r1.SetGroupStart();
  r3.SetGroupStart();
  r1.CreateChild(&dlg, 11);
  r2.CreateChild(&dlg, 12);
  r3.CreateChild(&dlg, 13);
  r4.CreateChild(&dlg, 14);
  r1.Click();
  r3.Click();
  r2.Click();
  EXPECT_EQ(dlg.GetCheckedRadioButton(11, 12), 12);
  EXPECT_EQ(dlg.IsDlgButtonChecked(11), BST_UNCHECKED);
  EXPECT_EQ(dlg.GetCheckedRadioButton(13, 14), 13) << "the second group keeps its choice";
  dlg.CheckRadioButton(13, 14, 14);
  EXPECT_EQ(dlg.IsDlgButtonChecked(13), BST_UNCHECKED);
  EXPECT_EQ(dlg.IsDlgButtonChecked(14), BST_CHECKED);
}

TEST(Window, dialog_item_integers_are_whole_numbers_within_int) {
  CWnd dlg;
  dlg.CreateChild(nullptr, 1);
  CEdit edit;
  edit.CreateChild(&dlg, 11);
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"42", true, 42},        {"-7", true, -7},     {" 12 ", true, 12},  {"", false, 0},
      {"1.5", false, 0},       {"12ab", false, 0},   {"2147483647", true, 2147483647},
      {"4294967338", false, 0}, // 2^32 + 42: read as a long and cut to int it would be 42
  };
  for (const auto& c : cases) {
    dlg.SetDlgItemText(11, c.text);
    bool ok = !c.ok;
    EXPECT_EQ(dlg.GetDlgItemInt(11, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  dlg.SetDlgItemInt(11, -123);
  EXPECT_EQ(dlg.GetDlgItemText(11), "-123");
}

} // namespace

