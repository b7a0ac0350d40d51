// CTmpMatLibDlgTest.cpp - the library notice: its text and place, one notice at a time, "否" and OK
// closing it, "是" and the go-on message running what follows, and a notice that cannot be made.
#include "browsers/CTmpMatLibDlg.h"

#include "base/AdsOut.h"
#include "ui/CModelessDialog.h"
#include "ui/HostFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A notice that counts its "是" and its destruction.
class CountingNotice : public CTmpMatLibDlg {
public:
  CountingNotice(int& yes, int& gone) : CTmpMatLibDlg(acedGetAcadFrame()), m_yes(yes), m_gone(gone) {}
  ~CountingNotice() override { ++m_gone; }
  void OnNoticeYes() override { ++m_yes; }

private:
  int& m_yes;
  int& m_gone;
};

// A notice whose window cannot be made.
class FailingNotice : public CTmpMatLibDlg {
public:
  explicit FailingNotice(int& gone) : m_gone(gone) {}
  ~FailingNotice() override { ++m_gone; }
  bool CreateNotice(CWnd*) override { return false; }

private:
  int& m_gone;
};

class LibNoticeWindow : public ::testing::Test {
protected:
  void TearDown() override { CloseLibNotice(); }
};

} // namespace

TEST_F(LibNoticeWindow, shows_the_warning_centred_on_the_main_window) {
  int yes = 0, gone = 0;
  ASSERT_EQ(ShowLibNotice(new CountingNotice(yes, gone)), 1);
  ASSERT_NE(g_pLibNoticeDlg, nullptr);
  EXPECT_EQ(g_pLibNoticeDlg->GetDlgItemText(CTmpMatLibDlg::IDC_TEXT),
            "微软发布的KB2976627、KB2962872补丁可能造成软件崩溃,请到控制面板卸载。\n \n是否继续?");
  EXPECT_EQ(g_pLibNoticeDlg->GetText(), "提示");
  CRect frame, own;
  acedGetAcadFrame()->GetWindowRect(&frame);
  g_pLibNoticeDlg->GetWindowRect(&own);
  EXPECT_EQ(own.left, (frame.left + frame.right) / 2 - own.Width() / 2);
  EXPECT_EQ(own.top, (frame.top + frame.bottom) / 2 - own.Height() / 2);
  EXPECT_EQ(CloseLibNotice(), 1);
  EXPECT_EQ(g_pLibNoticeDlg, nullptr);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(CloseLibNotice(), 1) << "none open";
}

TEST_F(LibNoticeWindow, a_second_notice_closes_the_first) {
  int yes = 0, first = 0, second = 0;
  ASSERT_EQ(ShowLibNotice(new CountingNotice(yes, first)), 1);
  ASSERT_EQ(ShowLibNotice(new CountingNotice(yes, second)), 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(CModelessDialog::FindOpen(CTmpMatLibDlg::IDD), g_pLibNoticeDlg);
}

TEST_F(LibNoticeWindow, no_and_ok_close_without_going_on_and_yes_goes_on) {
  const char* closing[] = {"press 2", "ok"};
  for (const char* action : closing) {
    int yes = 0, gone = 0;
    ASSERT_EQ(ShowLibNotice(new CountingNotice(yes, gone)), 1);
    std::string error;
    EXPECT_TRUE(CModelessDialog::ApplyScriptLine(std::string("in 225 ") + action, error)) << error;
    EXPECT_EQ(g_pLibNoticeDlg, nullptr) << action;
    EXPECT_EQ(gone, 1) << action;
    EXPECT_EQ(yes, 0) << action;
  }
  int yes = 0, gone = 0;
  ASSERT_EQ(ShowLibNotice(new CountingNotice(yes, gone)), 1);
  std::string error;
  EXPECT_TRUE(CModelessDialog::ApplyScriptLine("in 225 press 332", error)) << error;
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(g_pLibNoticeDlg, nullptr);
  // The go-on message does the same and answers 0.
  ASSERT_EQ(ShowLibNotice(new CountingNotice(yes, gone)), 1);
  EXPECT_EQ(g_pLibNoticeDlg->SendMessage(CTmpMatLibDlg::WM_NOTICE_YES, 0, 0), 0);
  EXPECT_EQ(yes, 2);
  EXPECT_EQ(gone, 2);
  EXPECT_EQ(g_pLibNoticeDlg, nullptr);
}

TEST_F(LibNoticeWindow, a_notice_that_cannot_be_made_says_so_and_leaves_none) {
  int gone = 0;
  AdsOutCapture out;
  EXPECT_EQ(ShowLibNotice(new FailingNotice(gone)), 0);
  EXPECT_EQ(out.Text(), "\n创建对话框失败!\n");
  EXPECT_EQ(g_pLibNoticeDlg, nullptr);
  EXPECT_EQ(gone, 1);
}
