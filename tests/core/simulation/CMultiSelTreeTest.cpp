// CMultiSelTreeTest.cpp - the multi-selection tree driven by scripted mouse and key messages: the
// selection, caret and anchor afterwards and what the parent heard.
#include "simulation/CMultiSelTree.h"

#include "ui/InputMessages.h"
#include "ui/KeyState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Heard {
  UINT code;
  HTREEITEM item; // itemNew, or itemOld when there is no new item
  int emulated;
};

class TreeHost : public CWnd {
public:
  TreeHost() { CreateChild(nullptr, 1, CRect(0, 0, 400, 400)); }
  std::vector<Heard> heard;
  int selChangedMessages = 0;
  bool refuseChanging = false;
  CMultiSelTree* tree = nullptr;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TREESEL_CHANGED) {
      ++selChangedMessages;
      return 0;
    }
    if (message == WM_NOTIFY) {
      const LRESULT own = CWnd::WindowProc(message, wParam, lParam); // lets the tree see its own first
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      HTREEITEM item = nullptr;
      const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lParam);
      if (hdr->code == TVN_SELCHANGING || hdr->code == TVN_SELCHANGED || hdr->code == TVN_BEGINDRAG ||
          hdr->code == TVN_BEGINRDRAG || hdr->code == TVN_ITEMEXPANDING || hdr->code == TVN_ITEMEXPANDED)
        item = nm->itemNew ? nm->itemNew : nm->itemOld;
      heard.push_back({hdr->code, item, tree->IsEmulatedNotify()});
      if (hdr->code == TVN_SELCHANGING && refuseChanging)
        return 1;
      return own;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The fixture tree, all expanded; rows of 16 pixels, levels 19 pixels apart:
//   root / group / (classA: a1 a2 a3) (classB: b1 b2)
class MultiSelTree : public ::testing::Test {
protected:
  void SetUp() override {
    host.tree = &tree;
    tree.CreateChild(&host, 100, CRect(0, 0, 400, 400));
    root = tree.InsertItem("root");
    group = tree.InsertItem("group", root);
    classA = tree.InsertItem("classA", group);
    for (const char* t : {"a1", "a2", "a3"})
      a.push_back(tree.InsertItem(t, classA));
    classB = tree.InsertItem("classB", group);
    for (const char* t : {"b1", "b2"})
      b.push_back(tree.InsertItem(t, classB));
    for (HTREEITEM h : {root, group, classA, classB})
      tree.Expand(h, TVE_EXPAND);
    names = {{root, "root"}, {group, "group"}, {classA, "classA"}, {classB, "classB"}, {a[0], "a1"},
             {a[1], "a2"},   {a[2], "a3"},     {b[0], "b1"},         {b[1], "b2"}};
    host.heard.clear();
  }
  void TearDown() override {
    SetKeyHeld(VK_SHIFT, false);
    SetKeyHeld(VK_CONTROL, false);
    CWnd::PumpMessages();
  }
  // The row's point on the label, or far right of it.
  CPoint OnLabel(HTREEITEM h) {
    CRect r;
    EXPECT_TRUE(tree.GetItemRect(h, &r, true));
    return CPoint(r.left + 2, r.top + 8);
  }
  CPoint RightOf(HTREEITEM h) {
    CRect r;
    EXPECT_TRUE(tree.GetItemRect(h, &r, false));
    return CPoint(380, r.top + 8);
  }
  // A press, the posted moves, Escape when asked, then (unless `up` is false) the release.
  void Press(CPoint at, UINT keys, std::vector<CPoint> moves = {}, bool up = true, bool right = false,
             bool escape = false) {
    for (CPoint m : moves)
      tree.PostMessage(WM_MOUSEMOVE, keys, MAKELPARAM(m.x, m.y));
    if (escape)
      tree.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    if (up)
      tree.PostMessage(right ? WM_RBUTTONUP : WM_LBUTTONUP, keys, MAKELPARAM(at.x, at.y));
    tree.SendMessage(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, keys, MAKELPARAM(at.x, at.y));
  }
  void Click(HTREEITEM h, UINT keys = 0) { Press(OnLabel(h), keys); }
  void Key(UINT vk, bool shift = false, bool ctrl = false) {
    CHeldKeys held(shift, ctrl);
    tree.SendMessage(WM_KEYDOWN, vk, 0);
  }
  std::string Selection() {
    std::vector<HTREEITEM> list;
    tree.GetSelectedList(list);
    std::string s;
    for (HTREEITEM h : list)
      s += (s.empty() ? "" : " ") + names[h];
    return s;
  }
  std::string Caret() { return tree.GetFocusedItem() ? names[tree.GetFocusedItem()] : "-"; }
  int Count(UINT code, int emulated = 1) {
    int n = 0;
    for (const Heard& h : host.heard)
      n += h.code == code && h.emulated == emulated;
    return n;
  }

  TreeHost host;
  CMultiSelTree tree;
  HTREEITEM root{}, group{}, classA{}, classB{};
  std::vector<HTREEITEM> a, b;
  std::map<HTREEITEM, std::string> names;
};

TEST_F(MultiSelTree, clicks_with_and_without_keys_select_focus_and_report_only_real_changes) {
  const struct {
    const char* what;
    int item; // a1..a3 = 0..2, b1..b2 = 3..4
    UINT keys;
    const char* selection;
    const char* caret;
    int changedMessages; // WM_TREESEL_CHANGED so far
  } steps[] = {
      {"plain click", 0, 0, "a1", "a1", 1},
      {"ctrl click adds", 2, MK_CONTROL, "a1 a3", "a3", 2},
      {"shift click from the caret", 1, MK_SHIFT, "a2 a3", "a2", 3},
      {"ctrl click toggles off", 2, MK_CONTROL, "a2", "a3", 4},
      {"shift+ctrl click adds the range", 0, MK_SHIFT | MK_CONTROL, "a1 a2 a3", "a1", 5},
      {"plain click on a selected item keeps one", 1, 0, "a2", "a2", 6},
      {"the same click again changes nothing", 1, 0, "a2", "a2", 6},
      {"ctrl click in another branch", 3, MK_CONTROL, "a2 b1", "b1", 7},
  };
  for (const auto& s : steps) {
    HTREEITEM h = s.item < 3 ? a[static_cast<std::size_t>(s.item)] : b[static_cast<std::size_t>(s.item - 3)];
    Click(h, s.keys);
    EXPECT_EQ(Selection(), s.selection) << s.what;
    EXPECT_EQ(Caret(), s.caret) << s.what;
    EXPECT_EQ(host.selChangedMessages, s.changedMessages) << s.what;
    EXPECT_EQ(host.heard.back().code, NM_CLICK) << s.what;
    EXPECT_EQ(host.heard.back().item, nullptr) << s.what;
  }
  EXPECT_EQ(CWnd::GetFocus(), &tree);
}

TEST_F(MultiSelTree, sibling_only_refuses_other_branches_and_a_refused_changing_keeps_the_item) {
  tree.SetOnlySelectSibling(1);
  Click(a[0]);
  Click(b[0], MK_CONTROL);
  EXPECT_EQ(Selection(), "a1");
  EXPECT_EQ(Caret(), "a1");
  EXPECT_EQ(host.selChangedMessages, 1);
  Click(b[0]); // a plain click moves the selection over
  EXPECT_EQ(Selection(), "b1");

  host.refuseChanging = true;
  host.heard.clear();
  Click(b[1], MK_CONTROL);
  EXPECT_EQ(Selection(), "b1");
  EXPECT_EQ(Count(TVN_SELCHANGED), 0);
  EXPECT_EQ(host.selChangedMessages, 2);
}

TEST_F(MultiSelTree, focus_alone_never_selects_and_the_pairs_carry_the_item) {
  Click(a[0]);
  host.heard.clear();
  EXPECT_EQ(tree.FocusItem(a[2]), 1);
  EXPECT_EQ(Selection(), "a1");
  EXPECT_EQ(Caret(), "a3");
  EXPECT_TRUE(tree.GetItemState(a[2], TVIS_FOCUSED) & TVIS_FOCUSED);
  EXPECT_FALSE(tree.GetItemState(a[0], TVIS_FOCUSED | TVIS_SELECTED) & TVIS_FOCUSED);
  // the control's own caret move, then the emulated deselection pair of the new caret
  ASSERT_GE(host.heard.size(), 2u);
  EXPECT_EQ(Count(TVN_SELCHANGING, 1), 1);
  EXPECT_EQ(Count(TVN_SELCHANGED, 1), 1);
  EXPECT_EQ(host.heard.back().item, a[2]);
  EXPECT_EQ(tree.FocusItem(nullptr), 1);
  EXPECT_EQ(Caret(), "-");
  EXPECT_EQ(Selection(), "a1");
  EXPECT_EQ(tree.FocusItem(nullptr), 0);
  // with a selected caret, switching multiple selection off keeps it alone
  Click(a[1], MK_CONTROL);
  Click(a[2], MK_CONTROL);
  EXPECT_EQ(Selection(), "a1 a2 a3");
  EXPECT_EQ(tree.SetMultiSelect(0), 1);
  EXPECT_EQ(Selection(), "a3");
  EXPECT_EQ(Caret(), "a3");
}

TEST_F(MultiSelTree, right_clicks_drag_and_the_expand_button) {
  Click(a[0]);
  Press(OnLabel(a[1]), MK_CONTROL, {}, true, true); // ctrl right click: anchor only
  EXPECT_EQ(tree.GetSelectAnchor(), a[1]);
  EXPECT_EQ(Selection(), "a1");
  EXPECT_EQ(host.heard.back().code, NM_RCLICK);
  EXPECT_EQ(host.heard.back().item, nullptr);
  Press(OnLabel(b[0]), 0, {}, true, true); // plain right click on an unselected item
  EXPECT_EQ(Selection(), "b1");
  EXPECT_EQ(Caret(), "b1");

  // a drag: a move within the drag distance is no drag, one beyond it is
  host.heard.clear();
  const CPoint at = OnLabel(a[2]);
  Press(at, 0, {CPoint(at.x + 4, at.y + 4), CPoint(at.x + 5, at.y)}, false);
  EXPECT_EQ(Selection(), "a3");
  EXPECT_EQ(Count(TVN_BEGINDRAG), 1);
  EXPECT_EQ(Count(NM_CLICK), 0);
  tree.ModifyStyle(0, TVS_DISABLEDRAGDROP);
  host.heard.clear();
  Press(OnLabel(a[0]), 0, {CPoint(at.x, at.y + 30)}, false);
  EXPECT_EQ(Selection(), "a1");
  EXPECT_EQ(Count(TVN_BEGINDRAG), 0);

  // the expand button of classA: only expands or collapses; collapsing drops the selection inside
  Click(a[1], MK_CONTROL);
  EXPECT_EQ(Selection(), "a1 a2");
  CRect label;
  ASSERT_TRUE(tree.GetItemRect(classA, &label, true));
  const int changes = host.selChangedMessages;
  Press(CPoint(label.left - 8, label.top + 8), 0, {}, false);
  EXPECT_FALSE(tree.CTreeCtrl::GetItemState(classA, TVIS_EXPANDED));
  EXPECT_EQ(Selection(), "");
  EXPECT_EQ(Caret(), "-");
  EXPECT_EQ(host.selChangedMessages, changes + 1);
  Press(CPoint(label.left - 8, label.top + 8), 0, {}, false);
  EXPECT_TRUE(tree.CTreeCtrl::GetItemState(classA, TVIS_EXPANDED));
  EXPECT_EQ(Selection(), "");
}

TEST_F(MultiSelTree, rubber_band_with_and_without_keys_escape_and_a_click_on_empty_space) {
  const struct {
    const char* what;
    UINT keys;
    bool escape;
    const char* selection;
  } cases[] = {
      {"plain band", 0, false, "a1 a2 a3"},
      {"ctrl band keeps b1", MK_CONTROL, false, "a1 a2 a3 b1"},
      {"shift band keeps b1", MK_SHIFT, false, "a1 a2 a3 b1"},
      {"escape clears everything", 0, true, ""},
      {"escape with ctrl too", MK_CONTROL, true, ""},
  };
  for (const auto& c : cases) {
    tree.SelectAll(0);
    Click(b[0]);
    const int bandOps = static_cast<int>(tree.GetBandRecording().Of(CDCOp::kFocusRect).size());
    const CPoint from = RightOf(a[0]);
    std::vector<CPoint> moves = {CPoint(from.x + 2, from.y + 2), CPoint(from.x - 10, from.y + 33)};
    host.heard.clear();
    Press(from, c.keys, moves, !c.escape, false, c.escape);
    EXPECT_EQ(Selection(), c.selection) << c.what;
    EXPECT_EQ(host.heard.back().code, NM_CLICK) << c.what;
    // one band drawn and erased again: an even number of exclusive-or rectangles
    const int drawn = static_cast<int>(tree.GetBandRecording().Of(CDCOp::kFocusRect).size()) - bandOps;
    EXPECT_EQ(drawn, 2) << c.what;
    EXPECT_FALSE(tree.HasTimers()) << c.what;
    EXPECT_EQ(CWnd::GetCapture(), nullptr) << c.what;
  }
  // a click on empty space clears the selection, with Shift it keeps it
  Click(a[0]);
  Press(RightOf(b[1]), MK_SHIFT);
  EXPECT_EQ(Selection(), "a1");
  const int changes = host.selChangedMessages;
  Press(RightOf(b[1]), 0);
  EXPECT_EQ(Selection(), "");
  EXPECT_EQ(host.selChangedMessages, changes + 1);
  EXPECT_EQ(host.heard.back().code, NM_CLICK);
}

TEST_F(MultiSelTree, a_band_below_the_client_area_scrolls_on_the_timer) {
  tree.MoveWindow(CRect(0, 0, 400, 64)); // four rows shown
  const CPoint from = RightOf(root);
  CPoint below(from.x, 80);
  tree.ClientToScreen(&below);
  SetCursorPos(below.x, below.y);
  tree.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(from.x, 80));
  tree.PostMessage(WM_TIMER, 1, 0);
  tree.PostMessage(WM_TIMER, 1, 0);
  Press(from, 0);
  EXPECT_EQ(tree.GetScrollPos(SB_VERT), 3);
  // three line scrolls (the move, then two timer ticks with the pointer below): the band reaches
  // from the root row, now scrolled out above, down to the pointer 80 pixels from the top, that
  // is to the row of b1 (rows 3 to 7 shown from 0 to 80)
  EXPECT_EQ(Selection(), "root group classA a1 a2 a3 classB b1");
}

TEST_F(MultiSelTree, arrows_move_extend_and_focus) {
  Click(a[0]);
  const struct {
    UINT vk;
    bool shift, ctrl;
    const char* selection;
    const char* caret;
  } steps[] = {
      {VK_DOWN, false, false, "a2", "a2"},
      {VK_DOWN, true, false, "a2 a3", "a3"},
      {VK_DOWN, true, false, "a2 a3 classB", "classB"},
      {VK_UP, true, false, "a2 a3", "a3"},
      {VK_UP, false, true, "a2 a3", "a2"}, // focus only; a2 stays selected
      {VK_UP, false, true, "a2 a3", "a1"}, // a1 gets the focus but not the selection
      {VK_DOWN, false, false, "a2", "a2"},
  };
  for (const auto& s : steps) {
    Key(s.vk, s.shift, s.ctrl);
    EXPECT_EQ(Selection(), s.selection);
    EXPECT_EQ(Caret(), s.caret);
  }
  EXPECT_EQ(tree.GetSelectAnchor(), nullptr);
}

} // namespace
