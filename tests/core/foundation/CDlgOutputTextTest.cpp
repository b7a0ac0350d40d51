// CDlgOutputTextTest.cpp - the output window: appending text, following the caret, resizing, and
// which instance takes the texts.
#include "foundation/CDlgOutputText.h"

#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

namespace {

struct OutputWindow : ::testing::Test {
  void TearDown() override { EXPECT_EQ(g_pDlgOutputText, nullptr) << "no instance outlives its test"; }
};

CRect RectOf(const CWnd& w) {
  CRect r;
  w.GetWindowRect(&r);
  return r;
}

TEST_F(OutputWindow, two_lines_then_a_continuation_and_the_caret_at_the_end_follows) {
  CDlgOutputText dlg;
  ASSERT_TRUE(dlg.CreateModeless());
  EXPECT_EQ(dlg.GetText(), "输出");
  CEdit& edit = dlg.GetEdit();
  EXPECT_TRUE(edit.IsReadOnly());
  EXPECT_EQ(edit.GetDlgCtrlID(), 283);

  dlg.AppendText("计算开始\n第一层");
  EXPECT_EQ(edit.GetText(), "计算开始\r\n第一层");
  EXPECT_EQ(edit.GetLineCount(), 2);
  dlg.AppendText("，完成");
  EXPECT_EQ(edit.GetText(), "计算开始\r\n第一层，完成") << "a text without a line feed continues the line";
  int start = 0, end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 12);
  EXPECT_EQ(end, 12) << "the caret stood at the end and stays there";
  dlg.AppendText("");
  dlg.AppendText(nullptr);
  EXPECT_EQ(edit.GetText(), "计算开始\r\n第一层，完成");

  // 225 pixels show 18 lines of 12: with 40 lines the caret's line is scrolled into view.
  for (int i = 0; i < 38; ++i)
    dlg.AppendText("\n行");
  EXPECT_EQ(edit.GetLineCount(), 40);
  EXPECT_EQ(edit.GetFirstVisibleLine(), 40 - 18);
}

TEST_F(OutputWindow, a_selection_in_the_middle_stays_and_the_view_does_not_jump) {
  CDlgOutputText dlg;
  ASSERT_TRUE(dlg.CreateModeless());
  dlg.AppendText("第一行\n第二行\n");
  CEdit& edit = dlg.GetEdit();
  edit.SetSel(2, 4);
  for (int i = 0; i < 30; ++i)
    dlg.AppendText("更多\n");
  int start = 0, end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 4);
  EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
  EXPECT_GT(edit.GetInvalidateCount(), 30) << "each append repaints the text";
}

TEST_F(OutputWindow, the_text_area_follows_size_changes_and_ignores_minimising) {
  CDlgOutputText dlg;
  ASSERT_TRUE(dlg.CreateModeless());
  CEdit& edit = dlg.GetEdit();
  EXPECT_EQ(RectOf(edit), CRect(0, 0, 528, 225)) << "352 x 150 dialog units";
  dlg.MoveWindow(CRect(0, 0, 600, 300));
  EXPECT_EQ(RectOf(edit), CRect(0, 0, 600, 300));
  dlg.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_EQ(RectOf(edit), CRect(0, 0, 600, 300));
  dlg.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 300));
  EXPECT_EQ(RectOf(edit), CRect(0, 0, 600, 300)) << "restoring the same size changes nothing";
  dlg.MoveWindow(CRect(0, 0, 500, 200));
  EXPECT_EQ(RectOf(edit), CRect(0, 0, 500, 200));

  // A text area moved off the corner keeps its place and takes the same changes.
  edit.MoveWindow(CRect(10, 20, 410, 170));
  dlg.MoveWindow(CRect(0, 0, 550, 230));
  EXPECT_EQ(RectOf(edit), CRect(10, 20, 460, 200));
}

TEST_F(OutputWindow, the_newest_instance_takes_the_texts_until_it_or_its_window_goes) {
  EXPECT_EQ(g_pDlgOutputText, nullptr);
  auto first = std::make_unique<CDlgOutputText>();
  EXPECT_EQ(g_pDlgOutputText, first.get());
  auto second = std::make_unique<CDlgOutputText>();
  EXPECT_EQ(g_pDlgOutputText, second.get());
  first.reset();
  EXPECT_EQ(g_pDlgOutputText, second.get()) << "an older instance going leaves the newer one named";
  ASSERT_TRUE(second->CreateModeless());
  second->SendMessage(WM_CLOSE);
  EXPECT_FALSE(second->IsWindow());
  EXPECT_EQ(g_pDlgOutputText, nullptr) << "a destroyed window is no longer named";
  second.reset();
  EXPECT_EQ(g_pDlgOutputText, nullptr);
}

TEST_F(OutputWindow, the_modal_phase_shows_the_initial_text_whatever_module_is_current) {
  CUiTextLines lines("wait 10\nok\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  CUiResourceScope otherModule("SomePlugin");
  CDlgOutputText dlg;
  dlg.SetInitText("结果\r\n全部完成");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetEdit().GetText(), "结果\r\n全部完成") << "what the text area showed";
  EXPECT_EQ(responder.Errors(), 0);
  ASSERT_FALSE(responder.Transcript().empty());
  EXPECT_EQ(responder.Transcript().front(), "dialog 217 \"输出\"");
}

} // namespace
