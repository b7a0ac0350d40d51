// TempFiledToolBarTest.cpp - the result frame's tool bar: buttons, tips, enabled and pressed state.
#include "TempFiledToolBar.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(TempFiledToolBar, ButtonsFollowTheActiveWindow) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateChild(nullptr, 0, CRect(0, 0, 800, 600)));
  TempFiledToolBar bar;
  ASSERT_TRUE(bar.Create(&frame, 1, CRect(0, 0, 800, 24)));
  EXPECT_EQ(bar.GetCommands(), (std::vector<UINT>{32805, 32796, 32802, 0, 32798, 32799, 32800, 32801}));
  EXPECT_EQ(bar.GetToolTip(32800), "平滑彩图显示");
  EXPECT_EQ(bar.GetToolTip(32805), "解新温度场");

  // No window: only a new run; nothing pressed.
  bar.OnUpdateCmdUI(false, std::nullopt, false);
  EXPECT_TRUE(bar.IsButtonEnabled(32805));
  for (UINT id : {32796u, 32802u, 32798u, 32801u}) {
    EXPECT_FALSE(bar.IsButtonEnabled(id)) << id;
    EXPECT_FALSE(bar.IsButtonPressed(id)) << id;
  }
  // A window in each mode: that mode's button alone pressed; a busy run blocks a new one.
  for (int mode = 0; mode < 4; ++mode) {
    bar.OnUpdateCmdUI(mode == 2, mode, false);
    EXPECT_EQ(bar.IsButtonEnabled(32805), mode != 2);
    EXPECT_TRUE(bar.IsButtonEnabled(32796));
    for (int m = 0; m < 4; ++m) {
      const UINT id = 32798u + static_cast<UINT>(m);
      EXPECT_TRUE(bar.IsButtonEnabled(id));
      EXPECT_EQ(bar.IsButtonPressed(id), m == mode) << mode << " " << id;
    }
    EXPECT_FALSE(bar.IsButtonPressed(32805));
  }
}

} // namespace
