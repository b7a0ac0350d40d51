// CDlgToolBarTest.cpp - the dialog toolbar (buttons by command id, enabled by the owner's update
// handler, pressed by script) and the splitter between two panes.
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
