// ThreeStateTreeTest.cpp - check states spread down and gathered up, the user's toggles and veto,
// and the checked paths.
#include "CThreeStateTreeCtrl.h"
#include "WidgetKitBitmaps.h"

#include "ui/CUiScriptResponder.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tree = CThreeStateTreeCtrl;

// A parent that records the clicks its tree tells it of.
struct Parent : CWnd {
  int clicks = 0;
  Parent() { CreateChild(nullptr, 1, CRect(0, 0, 400, 400)); }
  bool OnNotify(WPARAM, LPARAM l, LRESULT* r) override {
    if (reinterpret_cast<const NMHDR*>(l)->code == NM_CLICK)
      ++clicks;
    *r = 0;
    return true;
  }
};

// 墙体 { 外墙 { 保温, 基层 }, 内墙 }, 屋面: every item unchecked, all open.
struct Walls : ::testing::Test {
  Parent parent;
  Tree tree;
  HTREEITEM walls = nullptr, outer = nullptr, insulation = nullptr, base = nullptr, inner = nullptr, roof = nullptr;
  void SetUp() override {
    ASSERT_TRUE(tree.CreateChild(&parent, 300, CRect(0, 0, 300, 300)));
    ASSERT_TRUE(tree.InitDftStateImage(Tree::IDB_STATE_IMAGES));
    walls = tree.AddItem("墙体");
    outer = tree.AddItem("外墙", walls);
    insulation = tree.AddItem("保温", outer);
    base = tree.AddItem("基层", outer);
    inner = tree.AddItem("内墙", walls);
    roof = tree.AddItem("屋面");
    for (HTREEITEM h : {walls, outer})
      tree.Expand(h, TVE_EXPAND);
  }
  UINT State(HTREEITEM h) const { return tree.GetItemState(h, Tree::kCheckMask); }
  // Presses the item's check box: 13 pixels wide, at 19 pixels per level.
  void PressBox(HTREEITEM h, int level) {
    CRect row;
    ASSERT_TRUE(tree.GetItemRect(h, &row, false));
    tree.SendMouse(WM_LBUTTONDOWN, CPoint(level * 19 + 6, row.top + 8), MK_LBUTTON);
  }
  std::vector<std::string> Paths(bool parentAsPartial) {
    const std::vector<std::string>* p = tree.GetSelectPath(parentAsPartial);
    return p ? *p : std::vector<std::string>{};
  }
};

TEST_F(Walls, checking_one_child_makes_every_ancestor_partly_checked_and_both_make_the_parent_checked) {
  PressBox(insulation, 2);
  EXPECT_EQ(State(insulation), Tree::kChecked);
  EXPECT_EQ(State(outer), Tree::kPartlyChecked);
  EXPECT_EQ(State(walls), Tree::kPartlyChecked) << "up the whole chain";
  EXPECT_EQ(State(base), Tree::kUnchecked);
  EXPECT_EQ(State(roof), Tree::kUnchecked) << "a root-level sibling is no ancestor";

  PressBox(base, 2);
  EXPECT_EQ(State(outer), Tree::kChecked) << "both children agree";
  EXPECT_EQ(State(walls), Tree::kPartlyChecked) << "内墙 still disagrees";
  PressBox(inner, 1);
  EXPECT_EQ(State(walls), Tree::kChecked) << "the check rises while all siblings agree";
  EXPECT_EQ(parent.clicks, 0) << "presses on check boxes are the tree's own";
}

TEST_F(Walls, a_partly_checked_item_pressed_is_checked_with_its_subtree_and_a_checked_one_cleared) {
  tree.CheckItem(insulation, true);
  ASSERT_EQ(State(walls), Tree::kPartlyChecked);
  PressBox(walls, 0);
  for (HTREEITEM h : {walls, outer, insulation, base, inner})
    EXPECT_EQ(State(h), Tree::kChecked) << tree.GetItemText(h);
  PressBox(outer, 1);
  for (HTREEITEM h : {outer, insulation, base})
    EXPECT_EQ(State(h), Tree::kUnchecked) << tree.GetItemText(h);
  EXPECT_EQ(State(walls), Tree::kPartlyChecked);
}

TEST_F(Walls, a_press_off_the_check_box_selects_and_reaches_the_parent_and_space_toggles_the_selection) {
  CRect label;
  ASSERT_TRUE(tree.GetItemRect(outer, &label, true));
  tree.SendMouse(WM_LBUTTONDOWN, CPoint(label.left + 2, label.top + 8), MK_LBUTTON);
  EXPECT_EQ(tree.GetSelectedItem(), outer);
  EXPECT_EQ(State(outer), Tree::kUnchecked);
  EXPECT_EQ(parent.clicks, 1);
  EXPECT_EQ(tree.GetLastHitFlags(), TVHT_ONITEMLABEL);

  tree.SendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(State(outer), Tree::kChecked);
  EXPECT_EQ(State(base), Tree::kChecked);
  tree.SendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(State(outer), Tree::kUnchecked);

  HTREEITEM plain = tree.InsertItem("说明"); // no check box
  tree.SelectItem(plain);
  tree.SendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(State(plain), Tree::kNoCheck) << "an item without a check box ignores the space key";
}

TEST_F(Walls, a_veto_keeps_the_item_and_its_relatives_but_check_item_is_not_asked) {
  struct Vetoing : Tree {
    int asked = 0;
    int OnSetItemState(HTREEITEM, UINT state, UINT mask) override {
      ++asked;
      EXPECT_EQ(state, kChecked);
      EXPECT_EQ(mask, kCheckMask);
      return 0;
    }
  } v;
  ASSERT_TRUE(v.CreateChild(&parent, 301, CRect(0, 0, 300, 300)));
  v.InitDftStateImage(Tree::IDB_STATE_IMAGES);
  HTREEITEM top = v.AddItem("墙体");
  HTREEITEM child = v.AddItem("外墙", top);
  v.Expand(top, TVE_EXPAND);
  v.SendMouse(WM_LBUTTONDOWN, CPoint(19 + 6, 16 + 8), MK_LBUTTON);
  v.SelectItem(child);
  v.SendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(v.asked, 2);
  EXPECT_EQ(v.GetItemState(child, Tree::kCheckMask), Tree::kUnchecked);
  EXPECT_EQ(v.GetItemState(top, Tree::kCheckMask), Tree::kUnchecked);
  v.CheckItem(child, true);
  EXPECT_EQ(v.GetItemState(child, Tree::kCheckMask), Tree::kChecked);
  EXPECT_EQ(v.GetItemState(top, Tree::kCheckMask), Tree::kChecked);
  EXPECT_EQ(v.asked, 2);
}

TEST_F(Walls, checked_paths_end_in_the_separator_at_the_root_and_parent_as_partial_lists_the_children) {
  EXPECT_EQ(tree.GetSelectPath(false), nullptr) << "nothing checked";
  tree.CheckItem(walls, true);
  EXPECT_EQ(Paths(false), std::vector<std::string>{"墙体\\"});
  EXPECT_EQ(Paths(true), (std::vector<std::string>{"墙体\\外墙\\保温", "墙体\\外墙\\基层", "墙体\\内墙"}));
  tree.CheckItem(base, false);
  tree.CheckItem(roof, true);
  EXPECT_EQ(Paths(false), (std::vector<std::string>{"墙体\\外墙\\保温", "墙体\\内墙", "屋面\\"}));
  tree.SelectAll(false);
  EXPECT_EQ(tree.GetSelectPath(true), nullptr);

  tree.CheckItem(inner, true);
  MessageBoxRecorder boxes;
  tree.ShowSelectPath(false);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "墙体\\内墙\r\n");
  tree.SelectAll(false);
  tree.ShowSelectPath(false);
  EXPECT_EQ(boxes.Calls().size(), 1u) << "no box without paths";
}

TEST_F(Walls, is_checked_counts_partly_checked_and_a_script_presses_until_the_state_is_reached) {
  const struct {
    UINT state;
    int checked;
  } cases[] = {{Tree::kNoCheck, 0}, {Tree::kUnchecked, 0}, {Tree::kPartlyChecked, 1}, {Tree::kChecked, 1}};
  for (const auto& c : cases) {
    tree.SetItemState(roof, c.state, Tree::kCheckMask);
    EXPECT_EQ(tree.IsChecked(roof), c.checked) << c.state;
  }
  tree.CheckItem(insulation, true);
  tree.Expand(walls, TVE_COLLAPSE);
  for (const char* line : {"check 300 墙体 0", "check 300 墙体/外墙/基层"}) {
    CUiAction a;
    ASSERT_TRUE(CUiScriptResponder::ParseAction(line, a));
    std::string error;
    EXPECT_TRUE(tree.DoUserAction(a, error)) << line << ": " << error;
  }
  EXPECT_EQ(State(walls), Tree::kPartlyChecked) << "cleared in two presses, then one grandchild checked";
  EXPECT_EQ(State(base), Tree::kChecked);
  EXPECT_EQ(State(insulation), Tree::kUnchecked);
  CUiAction a;
  ASSERT_TRUE(CUiScriptResponder::ParseAction("check 300 说明", a));
  std::string error;
  EXPECT_FALSE(tree.DoUserAction(a, error));
}

TEST(ThreeStateTree, the_demonstration_loads_the_library_images_and_puts_sub_item_2_first) {
  Tree tree;
  tree.CreateChild(nullptr, 1, CRect(0, 0, 200, 200));
  tree.InitTest();
  ASSERT_NE(tree.GetImageList(TVSIL_STATE), nullptr);
  EXPECT_EQ(tree.GetImageList(TVSIL_STATE)->GetImageCount(), 4);
  EXPECT_EQ(tree.GetImageList(TVSIL_STATE)->GetImageSize(), CSize(13, 13));
  EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL)->GetImageCount(), 2);
  EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL)->GetImageSize(), CSize(16, 16));
  std::vector<std::string> shape;
  for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i)) {
    std::string s = tree.GetItemText(i) + ":";
    for (HTREEITEM c = tree.GetChildItem(i); c; c = tree.GetNextSiblingItem(c)) {
      s += " " + tree.GetItemText(c);
      EXPECT_EQ(tree.GetItemState(c, Tree::kCheckMask), Tree::kUnchecked);
      int image = -1, selected = -1;
      tree.GetItemImage(c, image, selected);
      EXPECT_EQ(image, 0);
      EXPECT_EQ(selected, 1);
    }
    shape.push_back(s);
  }
  EXPECT_EQ(shape, (std::vector<std::string>{"item1: subItem2 subItem1", "item2: subItem2 subItem1",
                                             "item3: subItem2 subItem1"}));
}

TEST(ThreeStateTree, the_library_bitmaps_show_an_empty_box_a_grey_square_and_a_tick) {
  const CUiBitmap states = MakeTreeStateBitmap();
  ASSERT_EQ(states.width, 52);
  CImageList list;
  ASSERT_TRUE(list.Create(states, 13, 1, RGB(255, 255, 255)));
  auto dark = [&](int image, int x, int y) {
    bool transparent = false;
    const COLORREF c = list.GetPixel(image, x, y, &transparent);
    return !transparent && (c & 0xFF) < 0x90;
  };
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x) {
      bool transparent = false;
      list.GetPixel(0, x, y, &transparent);
      EXPECT_TRUE(transparent) << "image 0 is never shown: all transparent";
    }
  // The box's frame is in all three; the middle shows nothing, grey and the tick.
  for (int image = 1; image < 4; ++image)
    EXPECT_TRUE(dark(image, 1, 6)) << image;
  EXPECT_FALSE(dark(1, 6, 6));
  EXPECT_TRUE(dark(2, 6, 6));
  EXPECT_TRUE(dark(3, 5, 8));
  EXPECT_FALSE(dark(2, 5, 9)) << "the grey square stops short of the tick's corner";
  EXPECT_EQ(MakeTreeItemBitmap().width, 32);
  EXPECT_NE(CUiResources::FindBitmap(WidgetKitModuleName(), 129), nullptr) << "registered when the library loads";
}

} // namespace
