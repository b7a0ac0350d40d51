// The storey tree: items keyed by the leading number of their text (the ground by its own key), ticks that propagate to the
// children and up to partly ticked parents, the single choice, the remembered states across a mode
// switch, the ground item, and a click on a tick box; the view choice dialog's first choice.
#include "viewer/CSelTreeCtrl.h"
#include "viewer/CSelViewDlg.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/UiDefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parent counts the clicks the tree reports.
class TreeParent : public CWnd {
public:
  TreeParent() {
    GetMessageMap().OnNotify(NM_CLICK, 208, [this](NMHDR*, LRESULT*) { ++clicks; });
  }
  int clicks = 0;
};

struct StoreyTree : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 400)));
    ASSERT_TRUE(tree.CreateChild(&parent, 208, CRect(0, 0, 200, 300)));
    // Inserted at the top from the last storey to the first: "总图", "1层" .. "3层".
    for (const char* text : {"3层", "2层", "1层", "总图"})
      tree.InsertKeyItem(text, TVI_ROOT, 3);
  }
  void TearDown() override {
    tree.DestroyWindow();
    parent.DestroyWindow();
  }
  HTREEITEM Top(int i) const {
    HTREEITEM item = tree.GetRootItem();
    while (item && i-- > 0)
      item = tree.GetNextSiblingItem(item);
    return item;
  }
  // Texts and state images of the top-level items.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
      rows.push_back(tree.GetItemText(item) + ":" + std::to_string(tree.GetStateImage(item)));
    return rows;
  }
  TreeParent parent;
  CSelTreeCtrl tree;
};

TEST(SelTreeKey, leading_number_of_the_text) {
  const struct {
    const char* text;
    int key;
  } cases[] = {{"12层", 12}, {"-1层", -1}, {"总图", 0}, {"地坪", CSelTreeCtrl::kGroundKey}, {"3", 3}, {"", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CSelTreeCtrl::KeyOfText(c.text), c.key) << c.text;
}

TEST_F(StoreyTree, inserted_items_read_in_order_and_are_remembered) {
  EXPECT_EQ(Rows(), (std::vector<std::string>{"总图:3", "1层:3", "2层:3", "3层:3"}));
  for (int key : {0, 1, 2, 3})
    EXPECT_TRUE(tree.IsKeyTicked(key)) << key;
  EXPECT_FALSE(tree.IsKeyTicked(4));
  tree.Clear();
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_FALSE(tree.IsKeyTicked(1));
  EXPECT_EQ(tree.CurrentKey(), 1);
}

TEST_F(StoreyTree, ticks_go_down_to_children_and_parents_show_partly_ticked) {
  HTREEITEM storey = Top(1);
  HTREEITEM a = tree.InsertKeyItem("1 东", storey, 3);
  HTREEITEM b = tree.InsertKeyItem("1 西", storey, 3);
  tree.SetStateImage(storey, 1, true);
  EXPECT_EQ(tree.GetStateImage(a), 1);
  EXPECT_EQ(tree.GetStateImage(b), 1);
  tree.SetStateImage(storey, 3, true);
  EXPECT_EQ(tree.GetStateImage(a), 3);
  EXPECT_EQ(tree.GetStateImage(b), 3);
  tree.SetStateImage(a, 1, true);
  EXPECT_EQ(tree.GetStateImage(storey), 2);
  tree.SetStateImage(b, 1, true);
  EXPECT_EQ(tree.GetStateImage(storey), 1);
  // Without propagation only the item changes.
  tree.SetStateImage(a, 3, false);
  EXPECT_EQ(tree.GetStateImage(storey), 1);
}

TEST_F(StoreyTree, single_choice_ticks_one_top_level_item) {
  tree.SetSingleChoice(true);
  tree.SetStateImage(Top(2), 1, true); // asked to untick: the one choice is ticked anyway
  EXPECT_EQ(Rows(), (std::vector<std::string>{"总图:1", "1层:1", "2层:3", "3层:1"}));
  tree.RememberStates();
  EXPECT_EQ(tree.CurrentKey(), 2);
  EXPECT_TRUE(tree.IsKeyTicked(2));
  EXPECT_FALSE(tree.IsKeyTicked(1));
}

TEST_F(StoreyTree, states_survive_a_switch_to_single_choice_and_back) {
  tree.SetStateImage(Top(3), 1, true); // 3层 off
  tree.RememberStates();
  tree.SetSingleChoice(true);
  tree.RestoreStates(); // the current key (1) is chosen
  EXPECT_EQ(tree.GetStateImage(Top(1)), 3);
  EXPECT_EQ(tree.GetStateImage(Top(0)), 1);
  tree.SetStateImage(Top(2), 3, true);
  tree.RememberStates();
  EXPECT_EQ(tree.CurrentKey(), 2);
  tree.SetSingleChoice(false);
  tree.RestoreStates();
  // Back with tick boxes: the remembered ticks, with the ground item after storey 1.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"总图:3", "1层:3", "地坪:3", "2层:3", "3层:1"}));
  // In single choice the ground item after storey 1 goes again.
  tree.RememberStates();
  tree.SetSingleChoice(true);
  tree.RestoreStates();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"总图:1", "1层:1", "2层:3", "3层:1"}));
}

// As the model view fills it: the ground item on top. Only the ground unticked, then to single
// choice and back: one ground item, still unticked, the others ticked.
TEST_F(StoreyTree, the_ground_keeps_its_own_tick_and_is_never_doubled) {
  tree.InsertKeyItem("地坪", TVI_ROOT, 3);
  tree.SetStateImage(Top(0), 1, true);
  tree.RememberStates();
  tree.SetSingleChoice(true);
  tree.RestoreStates();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"总图:1", "1层:3", "2层:1", "3层:1"}));
  tree.RememberStates();
  tree.SetSingleChoice(false);
  tree.RestoreStates();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"总图:3", "1层:3", "地坪:1", "2层:3", "3层:3"}));
  EXPECT_FALSE(tree.IsKeyTicked(CSelTreeCtrl::kGroundKey));
  EXPECT_TRUE(tree.IsKeyTicked(0));
  // With tick boxes all along the ground item stays where it is.
  tree.Clear();
  for (const char* text : {"2层", "1层", "总图", "地坪"})
    tree.InsertKeyItem(text, TVI_ROOT, 3);
  tree.RememberStates();
  tree.RestoreStates();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"地坪:3", "总图:3", "1层:3", "2层:3"}));
}

TEST_F(StoreyTree, a_click_on_a_tick_box_toggles_it_and_tells_the_parent) {
  CRect row;
  ASSERT_TRUE(tree.GetItemRect(Top(1), &row, false));
  UINT where = 0;
  const CPoint box(row.left + 4, row.top + row.Height() / 2);
  ASSERT_EQ(tree.HitTest(box, &where), Top(1));
  ASSERT_TRUE(where & TVHT_ONITEMSTATEICON);
  tree.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(box.x, box.y));
  EXPECT_EQ(tree.GetStateImage(Top(1)), 1);
  EXPECT_EQ(parent.clicks, 1);
  tree.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(box.x, box.y));
  EXPECT_EQ(tree.GetStateImage(Top(1)), 3);
  // The space key toggles the selected item.
  tree.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(tree.GetStateImage(Top(1)), 1);
}

TEST(SelViewDlg, first_choice_and_a_changed_one) {
  CSelViewDlg dlg;
  CUiTextLines lines("check 238 1\ncheck 235 0\nOK\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(responder.Errors(), 0);
  // Back ticked, left unticked; the others as at first.
  EXPECT_TRUE(dlg.m_bBack);
  EXPECT_FALSE(dlg.m_bLeft);
  EXPECT_FALSE(dlg.m_bFront);
  EXPECT_TRUE(dlg.m_bRight && dlg.m_bNorthEast && dlg.m_bNorthWest && dlg.m_bSouthEast && dlg.m_bSouthWest);
}

} // namespace
