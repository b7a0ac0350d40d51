// PreTranslateMessageTest.cpp - every message a loop delivers passes the windows' pre-translation
// first: posted messages, timer messages and the system timer message, from the window it goes to
// up through its parents; a window answering true keeps the message from being delivered.
#include "ui/CDialog.h"
#include "ui/CEdit.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr UINT kPreTranslateMessageDlg = 4710;
constexpr int kEdit = 11;
constexpr UINT kKept = WM_USER + 3; // the dialog keeps this one from being delivered

void RegisterTemplate() {
  CDialogTemplate t;
  t.id = kPreTranslateMessageDlg;
  t.Add("edit", kEdit).Add("default", IDOK, "确定").Add("button", IDCANCEL, "取消");
  CUiResources::Register("", t);
}

// Records what reaches its pre-translation and what reaches its window procedure.
class CHookDialog : public CDialog {
public:
  CHookDialog() : CDialog(kPreTranslateMessageDlg) {}
  std::vector<std::pair<const CWnd*, UINT>> seen;
  std::vector<UINT> delivered;
  bool postOnInit = true;

  bool PreTranslateMessage(MSG* msg) override {
    if (msg->message >= WM_USER || msg->message == WM_TIMER || msg->message == WM_SYSTIMER)
      seen.emplace_back(msg->hwnd, msg->message);
    return msg->message == kKept;
  }
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    if (postOnInit) {
      PostMessage(WM_USER + 1);
      GetDlgItem(kEdit)->PostMessage(WM_USER + 2);
      PostMessage(WM_SYSTIMER);
      PostMessage(kKept);
      SetTimer(7, 50);
    }
    return true;
  }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER || message == WM_SYSTIMER)
      delivered.push_back(message);
    return CDialog::WindowProc(message, wParam, lParam);
  }
  void OnTimer(UINT id) override {
    KillTimer(id);
    EndDialog(IDOK);
  }
};

TEST(PreTranslateMessage, the_modal_loop_offers_posted_timer_and_system_timer_messages_first) {
  RegisterTemplate();
  CHookDialog dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK) << "the timer ended it";
  const CWnd* edit = nullptr;
  ASSERT_EQ(dlg.seen.size(), 5u);
  edit = dlg.seen[1].first;
  const std::vector<std::pair<const CWnd*, UINT>> expected = {
      {&dlg, WM_USER + 1}, {edit, WM_USER + 2}, {&dlg, WM_SYSTIMER}, {&dlg, kKept}, {&dlg, WM_TIMER}};
  EXPECT_EQ(dlg.seen, expected) << "a control's message is offered to the dialog above it too";
  EXPECT_NE(edit, &dlg);
  EXPECT_EQ(dlg.delivered, (std::vector<UINT>{WM_USER + 1, WM_SYSTIMER}))
      << "the kept message never arrives, the control's goes to the control";
}

// A control that keeps every message stops the walk: its dialog is not asked.
class CGreedyEdit : public CEdit {
public:
  int asked = 0;
  bool PreTranslateMessage(MSG*) override {
    ++asked;
    return true;
  }
};

TEST(PreTranslateMessage, a_window_that_keeps_a_message_ends_the_walk_and_sent_messages_are_not_offered) {
  CHookDialog parent;
  parent.CreateChild(nullptr, 1, CRect(0, 0, 100, 100));
  CGreedyEdit edit;
  edit.CreateChild(&parent, kEdit, CRect(0, 0, 50, 20));
  edit.PostMessage(WM_USER + 9);
  EXPECT_EQ(CWnd::PumpMessages(), 1);
  EXPECT_EQ(edit.asked, 1);
  EXPECT_TRUE(parent.seen.empty());

  parent.SendMessage(WM_USER + 4);
  EXPECT_TRUE(parent.seen.empty()) << "SendMessage goes straight to the window";
  EXPECT_EQ(parent.delivered, (std::vector<UINT>{WM_USER + 4}));
}

TEST(PreTranslateMessage, timers_fired_by_a_scripted_wait_are_offered_too) {
  RegisterTemplate();
  CHookDialog dlg;
  dlg.postOnInit = false;
  struct Starter : CUiScriptResponder {
    using CUiScriptResponder::CUiScriptResponder;
    void DialogShown(CDialog& d) override {
      CUiScriptResponder::DialogShown(d);
      d.SetTimer(3, 40);
    }
  };
  CUiTextLines lines("wait 100\nOK\n");
  Starter responder(lines);
  CUiResponderScope scope(&responder);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_FALSE(dlg.seen.empty());
  EXPECT_EQ(dlg.seen.front(), (std::pair<const CWnd*, UINT>{&dlg, WM_TIMER}));
}

} // namespace
