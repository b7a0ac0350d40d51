// GroupCheckTest.cpp - the group check box: its place on the group box and the state it gives the group.
#include "CGroupCheck.h"

#include "ui/CDialog.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/DialogDataExchange.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr UINT kGroupCheckDlg = 7120;
constexpr int kFrame = 50, kInside = 51, kInsideToo = 52, kStraddling = 53, kOutside = 54, kCheck = 55;

struct Form : CDialog {
  CGroupCheck check;
  int clicks = 0;
  Form() : CDialog(kGroupCheckDlg) { GetMessageMap().OnCommand(kCheck, [this] { ++clicks; }); }
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kCheck, check); }
};

class GroupCheck : public ::testing::Test {
protected:
  void SetUp() override {
    CDialogTemplate t;
    t.id = kGroupCheckDlg;
    t.Add("frame", kFrame, "保温", {10, 40, 210, 140})
        .Add("edit", kInside, "", {20, 60, 120, 80})
        .Add("check", kInsideToo, "外保温", {20, 90, 120, 110})
        .Add("button", kStraddling, "选择", {150, 130, 250, 150})
        .Add("edit", kOutside, "", {10, 200, 100, 220})
        .Add("check3", kCheck, "启用保温", {0, 0, 60, 16});
    CUiResources::Register("", t);
    ASSERT_TRUE(form.Create());
  }
  CWnd* Item(int id) { return form.GetDlgItem(id); }
  Form form;
};

TEST_F(GroupCheck, it_sits_on_the_group_box_top_edge_as_wide_as_its_text_and_25_pixels) {
  ASSERT_TRUE(form.check.SetGroupbox(kFrame));
  CRect r;
  form.check.GetWindowRect(&r);
  // "启用保温": four characters of 12 pixels in the layer's text metric, 12 pixels high.
  EXPECT_EQ(r, CRect(20, 40, 20 + 48 + 25, 40 + 12));
  EXPECT_EQ(Item(kFrame)->GetText(), "") << "the group box gives its caption up";
  const auto& z = form.GetChildren();
  const auto frame = std::find(z.begin(), z.end(), Item(kFrame));
  ASSERT_NE(frame + 1, z.end());
  EXPECT_EQ(*(frame + 1), &form.check) << "directly after the group box";
  EXPECT_EQ(form.check.GetGroupbox(), Item(kFrame));
}

TEST_F(GroupCheck, each_state_enables_and_with_the_hide_flag_shows_the_group) {
  const struct {
    int state;
    bool hide;
    bool enabled, visible, frameVisible;
  } cases[] = {
      {BST_CHECKED, false, true, true, true},         {BST_UNCHECKED, false, false, true, true},
      {BST_INDETERMINATE, false, false, true, true}, {BST_CHECKED, true, true, true, true},
      {BST_UNCHECKED, true, false, false, false},    {BST_INDETERMINATE, true, false, true, true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(form.check.SetGroupbox(Item(kFrame), c.hide));
    form.check.SetCheck(c.state);
    const std::string what = std::to_string(c.state) + (c.hide ? " hide" : "");
    for (int id : {kInside, kInsideToo, kStraddling}) {
      EXPECT_EQ(Item(id)->IsWindowEnabled(), c.enabled) << what << " control " << id;
      EXPECT_EQ(Item(id)->IsWindowVisible(), c.visible) << what << " control " << id;
    }
    EXPECT_EQ(Item(kFrame)->IsWindowVisible(), c.frameVisible) << what;
    EXPECT_TRUE(Item(kOutside)->IsWindowEnabled()) << what << ": a control off the frame is left alone";
    EXPECT_TRUE(Item(kOutside)->IsWindowVisible()) << what;
    EXPECT_TRUE(form.check.IsWindowEnabled() && form.check.IsWindowVisible()) << what << ": never itself";
  }
}

TEST_F(GroupCheck, a_click_applies_the_new_state_and_the_parent_still_hears_it) {
  ASSERT_TRUE(form.check.SetGroupbox(kFrame, true));
  EXPECT_FALSE(Item(kInside)->IsWindowVisible()) << "unchecked at first: the group is hidden";
  for (const char* line : {"press 55", "check 55 2"}) {
    CUiAction a;
    ASSERT_TRUE(CUiScriptResponder::ParseAction(line, a));
    std::string error;
    ASSERT_TRUE(form.ApplyAction(a, error)) << error;
  }
  EXPECT_EQ(form.check.GetCheck(), BST_INDETERMINATE);
  EXPECT_TRUE(Item(kInside)->IsWindowVisible());
  EXPECT_FALSE(Item(kInside)->IsWindowEnabled());
  EXPECT_EQ(form.clicks, 2);
}

TEST_F(GroupCheck, without_a_group_box_nothing_changes) {
  EXPECT_FALSE(form.check.SetGroupbox(999));
  EXPECT_FALSE(form.check.SetGroupbox(nullptr));
  form.check.SetCheck(BST_UNCHECKED);
  EXPECT_TRUE(Item(kInside)->IsWindowEnabled());
  EXPECT_EQ(Item(kFrame)->GetText(), "保温");
}

} // namespace
