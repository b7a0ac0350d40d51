// CTreeCtrlExTest.cpp - per-item colour, font and bold of the library tree control, records
// dropped with their items, and the painting of coloured items (a selected item in a focused tree
// keeps the selection look).
#include "browsers/CTreeCtrlEx.h"

#include "ui/CDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CTreeCtrlEx, colour_records_and_bold_per_item) {
  CTreeCtrlEx tree;
  HTREEITEM a = tree.InsertItem("甲");
  HTREEITEM b = tree.InsertItem("乙");
  HTREEITEM child = tree.InsertItem("丙", a);
  COLORREF colour = 0;
  EXPECT_FALSE(tree.GetItemColor(a, colour));
  tree.SetItemColor(a, RGB(255, 0, 0));
  tree.SetItemColor(child, CTreeCtrlEx::kDefaultColor);
  ASSERT_TRUE(tree.GetItemColor(a, colour));
  EXPECT_EQ(colour, RGB(255, 0, 0));
  tree.SetItemColor(a, RGB(0, 0, 255));
  ASSERT_TRUE(tree.GetItemColor(a, colour));
  EXPECT_EQ(colour, RGB(0, 0, 255)) << "an existing record is updated";
  EXPECT_FALSE(tree.GetItemColor(b, colour));

  tree.SetItemBold(b, true);
  EXPECT_TRUE(tree.IsItemBold(b));
  EXPECT_FALSE(tree.IsItemBold(a));
  tree.SetItemBold(b, false);
  EXPECT_FALSE(tree.IsItemBold(b));

  // Deleting an item drops the records of its sub-tree: a new item never inherits one.
  EXPECT_TRUE(tree.DeleteItem(a));
  for (int i = 0; i < 50; ++i) {
    HTREEITEM fresh = tree.InsertItem("新");
    EXPECT_FALSE(tree.GetItemColor(fresh, colour));
  }
  tree.SetItemColor(b, RGB(1, 2, 3));
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_FALSE(tree.GetItemColor(tree.InsertItem("x"), colour));
}

TEST(CTreeCtrlEx, painting_draws_coloured_items_unless_selected_in_a_focused_tree) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateChild(nullptr, 0, CRect(0, 0, 300, 300)));
  CTreeCtrlEx tree;
  ASSERT_TRUE(tree.CreateChild(&parent, 100, CRect(0, 0, 200, 200)));
  HTREEITEM red = tree.InsertItem("红");
  HTREEITEM plain = tree.InsertItem("常");
  HTREEITEM face = tree.InsertItem("字");
  tree.SetItemColor(red, RGB(255, 0, 0));
  tree.SetItemColor(face, CTreeCtrlEx::kDefaultColor);
  tree.SetItemFont(face, "黑体");
  auto texts = [&] {
    tree.Invalidate();
    tree.UpdateWindow();
    std::vector<std::string> out;
    if (const CDCRecording* rec = tree.GetLastPaint())
      for (const CDCOp& op : rec->Of(CDCOp::kText))
        out.push_back(op.text + " " + std::to_string(op.color) + " " + op.fontFace);
    return out;
  };
  const std::vector<std::string> drawn = texts();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].substr(0, drawn[0].find(' ')), "红");
  EXPECT_NE(drawn[0].find(std::to_string(RGB(255, 0, 0))), std::string::npos);
  EXPECT_EQ(drawn[1], "字 " + std::to_string(GetSysColor(COLOR_WINDOWTEXT)) + " 黑体");
  (void)plain;
  // Selected while the tree has the focus: the selection look stays.
  tree.SelectItem(red);
  tree.SetFocus();
  EXPECT_EQ(texts().size(), 1u);
  parent.SetFocus();
  EXPECT_EQ(texts().size(), 2u) << "without the focus the colour shows";
  tree.DestroyWindow();
  parent.DestroyWindow();
}
