// CRunOutputTest.cpp - the energy run's text: the command line always, the output window while it lives.
#include "library/CRunOutput.h"

#include "base/AdsOut.h"
#include "foundation/CDlgOutputText.h"

#include <gtest/gtest.h>

namespace {

TEST(CRunOutput, a_modeless_window_shows_every_printed_text_and_nothing_reaches_it_once_destroyed) {
  AdsOutCapture commandLine;
  CDlgOutputText dlg;
  ASSERT_TRUE(dlg.CreateModeless());
  dlg.ShowWindow(SW_HIDE);
  g_RunOutput.Output("\n 开始计算...\n");
  EXPECT_TRUE(dlg.IsWindowVisible()) << "the window is shown for the text";
  g_RunOutput.Output("设计建筑 %s 完成"); // printed as it stands: the text is no format
  EXPECT_EQ(dlg.GetEdit().GetText(), "\r\n 开始计算...\r\n设计建筑 %s 完成");

  dlg.DestroyWindow();
  EXPECT_EQ(g_pDlgOutputText, nullptr);
  g_RunOutput.Output("\n 参照建筑");
  g_RunOutput.Output(nullptr);
  EXPECT_EQ(dlg.GetEdit().GetText(), "\r\n 开始计算...\r\n设计建筑 %s 完成") << "nothing is sent to a dead window";
  EXPECT_EQ(commandLine.Text(), "\n 开始计算...\n设计建筑 %s 完成\n 参照建筑");
}

TEST(CRunOutput, an_instance_without_a_window_is_sent_nothing_and_the_base_only_prints) {
  AdsOutCapture commandLine;
  CDlgOutputText pending; // made, its window not yet
  g_RunOutput.Output("一");
  EXPECT_EQ(pending.GetEdit().GetText(), "");
  CTextOutput plain;
  plain.Output("二");
  EXPECT_EQ(commandLine.Text(), "一二");
}

} // namespace
