// CDlgToolBarTest.cpp - the dialog toolbar (buttons by command id, enabled by the owner's update
// handler, pressed by script, shown pressed alone or as one group) and the splitter between two panes.
#include "draftkernel/CDlgToolBar.h"
#include "draftkernel/CSplitCtrl.h"

#include "ui/CDialog.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ToolDialog : public CDialog {
public:
  ToolDialog() : CDialog(7700) {
    if (!CUiResources::Find(CUiResources::CurrentModule(), 7700)) {
      CDialogTemplate t;
      t.id = 7700;
      t.caption = "工具";
      t.rect = CRect(0, 0, 400, 300);
      t.Add("static", 10, "", CRect(0, 30, 100, 300));
      t.Add("static", 11, "", CRect(102, 30, 400, 300));
      CUiResources::Register(CUiResources::CurrentModule(), t);
    }
  }
  CDlgToolBar bar;
  CSplitCtrl split;
  std::vector<UINT> commands;
  bool saveEnabled = false;

protected:
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    bar.Create(this, 20, CRect(0, 0, 200, 24), {37003, 0, 37004}, {"保存数据库", "", "新建材料"});
    split.Create(this, 21, CRect(100, 30, 102, 300), CSplitCtrl::kVertical);
    split.AddPane(1, GetDlgItem(10));
    split.AddPane(2, GetDlgItem(11));
    Update();
    return true;
  }
  bool ApplyAction(const CUiAction& action, std::string& error) override {
    Update();
    return CDialog::ApplyAction(action, error);
  }
  bool OnCommand(WPARAM w, LPARAM l) override {
    const UINT id = LOWORD(w);
    if (id == 37003 || id == 37004) {
      commands.push_back(id);
      saveEnabled = true; // a new material makes the library modified
      return true;
    }
    return CDialog::OnCommand(w, l);
  }

private:
  void Update() {
    bar.UpdateButtons([this](UINT id) { return id != 37003 || saveEnabled; });
  }
};

} // namespace

TEST(CDlgToolBar, buttons_follow_the_update_handler_and_send_their_commands_to_the_dialog) {
  ToolDialog dlg;
  CUiTextLines lines("press 37003\npress 37004\npress 37003\nset 21 30\nset 21 -500\nCancel\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  dlg.DoModal();
  // The first press found "保存数据库" disabled; after "新建材料" it was enabled.
  EXPECT_EQ(dlg.commands, (std::vector<UINT>{37004, 37003}));
  EXPECT_EQ(dlg.bar.GetCommands(), (std::vector<UINT>{37003, 0, 37004}));
  EXPECT_EQ(dlg.bar.GetToolTip(37004), "新建材料");
  EXPECT_EQ(dlg.bar.GetToolTip(99), "");
}

TEST(CDlgToolBar, pressed_buttons_alone_or_as_one_group) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 100)));
  CDlgToolBar bar;
  ASSERT_TRUE(bar.Create(&parent, 20, CRect(0, 0, 200, 24), {37003, 0, 37004, 37005}));
  // Without the group a press leaves nothing pressed and each button keeps its own state.
  bar.SendMessage(WM_COMMAND, 37004, 0);
  EXPECT_FALSE(bar.IsButtonChecked(37004));
  bar.CheckButton(37003, true);
  bar.CheckButton(37005, true);
  bar.CheckButton(99, true); // no such button
  EXPECT_TRUE(bar.IsButtonChecked(37003));
  EXPECT_TRUE(bar.IsButtonChecked(37005));
  EXPECT_FALSE(bar.IsButtonChecked(99));
  EXPECT_NE(bar.Describe().find("[37005  (pressed)]"), std::string::npos) << bar.Describe();
  bar.CheckButton(37005, false);
  EXPECT_FALSE(bar.IsButtonChecked(37005));
  // In the group one button at a time, by the program or by a press.
  bar.SetCheckGroup(true);
  bar.CheckButton(37005, true);
  EXPECT_FALSE(bar.IsButtonChecked(37003));
  EXPECT_TRUE(bar.IsButtonChecked(37005));
  bar.SendMessage(WM_COMMAND, 37004, 0);
  EXPECT_TRUE(bar.IsButtonChecked(37004));
  EXPECT_FALSE(bar.IsButtonChecked(37005));
  bar.DestroyWindow();
  parent.DestroyWindow();
}

TEST(CDlgToolBar, a_hidden_button_leaves_the_bar_and_sends_nothing) {
  struct Recorder : CWnd {
    std::vector<UINT> commands;
    bool OnCommand(WPARAM w, LPARAM) override {
      commands.push_back(LOWORD(w));
      return true;
    }
  } parent;
  ASSERT_TRUE(parent.CreateChild(nullptr, 2, CRect(0, 0, 300, 100)));
  CDlgToolBar bar;
  ASSERT_TRUE(bar.Create(&parent, 20, CRect(0, 0, 200, 24), {37003, 37004, 37005}, {"一", "二", "三"}));
  auto left = [&](UINT id) {
    CRect r;
    bar.GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
    CRect b;
    bar.GetWindowRect(&b);
    return r.left - b.left;
  };
  const int first = left(37003), second = left(37004), third = left(37005);
  EXPECT_LT(first, second);
  bar.HideButton(37004, true);
  EXPECT_TRUE(bar.IsButtonHidden(37004));
  EXPECT_EQ(left(37005), second); // the third closes up
  EXPECT_EQ(bar.Describe().find("37004"), std::string::npos) << bar.Describe();
  bar.SendMessage(WM_COMMAND, 37004, 0);
  bar.SendMessage(WM_COMMAND, 37005, 0);
  EXPECT_EQ(parent.commands, (std::vector<UINT>{37005}));
  bar.HideButton(37004, false);
  EXPECT_FALSE(bar.IsButtonHidden(37004));
  EXPECT_EQ(left(37004), second);
  EXPECT_EQ(left(37005), third);
  EXPECT_NE(bar.Describe().find("[37004 二]"), std::string::npos) << bar.Describe();
  bar.HideButton(99, true); // no such button
  EXPECT_FALSE(bar.IsButtonHidden(99));
  bar.DestroyWindow();
  parent.DestroyWindow();
}

TEST(CSplitCtrl, moving_the_bar_grows_one_pane_and_shrinks_the_other_within_limits) {
  CWnd parent;
  parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 300));
  CWnd left, right;
  left.CreateChild(&parent, 10, CRect(0, 0, 100, 300));
  right.CreateChild(&parent, 11, CRect(102, 0, 400, 300));
  CSplitCtrl split;
  ASSERT_TRUE(split.Create(&parent, 21, CRect(100, 0, 102, 300), CSplitCtrl::kVertical));
  split.AddPane(1, &left);
  split.AddPane(2, &right);
  EXPECT_EQ(split.MoveBy(30), 30);
  CRect l, r, s;
  left.GetWindowRect(&l);
  right.GetWindowRect(&r);
  split.GetWindowRect(&s);
  EXPECT_EQ(l, CRect(0, 0, 130, 300));
  EXPECT_EQ(r, CRect(132, 0, 400, 300));
  EXPECT_EQ(s.left, 130);
  // The left pane keeps its minimum.
  EXPECT_EQ(split.MoveBy(-500), -(130 - CSplitCtrl::kMinPane));
  left.GetWindowRect(&l);
  EXPECT_EQ(l.Width(), CSplitCtrl::kMinPane);
}
