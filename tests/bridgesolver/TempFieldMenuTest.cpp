// TempFieldMenuTest.cpp - the result frame's menu and the settings popup of a right click.
#include "TempFieldMenu.h"

#include "ui/CMenu.h"
#include "ui/CWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame that keeps the commands it receives.
class CommandSink : public CWnd {
public:
  std::vector<UINT> commands;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The low word of wParam is the command id; the high word tells where the command came from
    // and is cut off.
    if (message == WM_COMMAND)
      commands.push_back(static_cast<UINT>(wParam & 0xFFFF));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(TempFieldMenu, PopupsItemsAndIds) {
  CMenu menu;
  ASSERT_TRUE(LoadTempFieldMenu(menu));
  ASSERT_EQ(menu.GetMenuItemCount(), 5);
  const std::vector<std::string> popups{"温度场(&T)", "显示方式(&X)", "线性传热系数(&F)", "窗口(&W)", "设置(&S)"};
  // The rows follow the order of the popup names above. A 0 stands for a separator, which
  // GetMenuItemID reports as 0, so the position of separators is checked as well.
  const std::vector<std::vector<UINT>> ids{{32774, 32791, 32773},
                                           {32778, 32779, 32780, 32781},
                                           {32790},
                                           {57650, 57651},
                                           {32788, 32789, 0, 32787, 32806}};
  // Names and ids are compared by the same index, so a popup that moves within the bar fails on
  // both.
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(menu.GetMenuString(p), popups[static_cast<std::size_t>(p)]);
    const CMenu* sub = menu.GetSubMenu(p);
    ASSERT_NE(sub, nullptr);
    std::vector<UINT> got;
    for (int i = 0; i < sub->GetMenuItemCount(); ++i) got.push_back(sub->GetMenuItemID(i));
    EXPECT_EQ(got, ids[static_cast<std::size_t>(p)]) << p;
  }
  EXPECT_EQ(menu.GetSubMenu(1)->GetMenuString(1), "网格(&G)");
}

TEST(TempFieldMenu, SettingsPopupKeepsTheLastTwoEntries) {
  CommandSink frame;
  // The frame is placed away from the screen's origin so that client and screen coordinates
  // differ: the click at (30, 40) must show the menu at (100 + 30, 50 + 40).
  ASSERT_TRUE(frame.CreateChild(nullptr, 0, CRect(100, 50, 900, 650)));
  // The recorder picks 32806 from the popup, so no real menu waits for a user.
  CPopupMenuRecorder popups({32806});
  ShowSettingsMenu(&frame, CPoint(30, 40));
  ASSERT_EQ(popups.Calls().size(), 1u);
  const PopupMenuCall& call = popups.Calls()[0];
  // Of the five entries in the settings menu, the two apply-to choices and the separator are
  // dropped.
  EXPECT_EQ(call.ids, (std::vector<UINT>{32787, 32806}));
  EXPECT_EQ(call.texts, (std::vector<std::string>{"颜色区间数(&N)", "颜色标尺(&R)"}));
  EXPECT_EQ(call.at, CPoint(130, 90)); // frame client point on the screen
  EXPECT_NE(call.flags & TPM_RIGHTBUTTON, 0u);
  EXPECT_EQ(call.owner, &frame);
  // The chosen entry arrives at the frame as an ordinary WM_COMMAND, once, just as if it came from
  // the menu bar.
  EXPECT_EQ(frame.commands, (std::vector<UINT>{32806}));

  ShowSettingsMenu(nullptr, CPoint(0, 0)); // no frame: nothing shown
  EXPECT_EQ(popups.Calls().size(), 1u);
}

} // namespace
