// ControlsTest.cpp - what user actions do to each kind of control, and what they tell the parent.
#include "ui/CComboBox.h"
#include "ui/CDateTimeCtrl.h"
#include "ui/CEdit.h"
#include "ui/CListBox.h"
#include "ui/CListCtrl.h"
#include "ui/CSpinButtonCtrl.h"
#include "ui/CTabCtrl.h"
#include "ui/CTreeCtrl.h"
#include "ui/CUiScriptResponder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parent that records the notifications of its children and answers WM_NOTIFY with `answer`.
struct ControlsParent : CWnd {
  std::vector<std::string> log;
  LRESULT answer = 0;
  LRESULT beginEditAnswer = 0; // non-zero refuses a label edit
  ControlsParent() { CreateChild(nullptr, 1); }
  bool OnCommand(WPARAM w, LPARAM) override {
    log.push_back("cmd " + std::to_string(LOWORD(w)) + ":" + std::to_string(HIWORD(w)));
    return true;
  }
  bool OnNotify(WPARAM, LPARAM l, LRESULT* r) override {
    const NMHDR* h = reinterpret_cast<const NMHDR*>(l);
    log.push_back("ntf " + std::to_string(h->idFrom) + ":" + std::to_string(static_cast<int>(h->code)));
    *r = h->code == TVN_BEGINLABELEDIT ? beginEditAnswer : answer;
    return true;
  }
};

bool Act(CWnd& control, const std::string& line, std::string* error = nullptr) {
  CUiAction a;
  EXPECT_TRUE(CUiScriptResponder::ParseAction(line, a)) << line;
  std::string e;
  const bool ok = control.DoUserAction(a, e);
  if (error)
    *error = e;
  return ok;
}

TEST(Controls, combo_and_list_selection_by_index_or_text) {
  ControlsParent p;
  CComboBox combo(false, /*sorted*/ true);
  combo.CreateChild(&p, 20);
  for (const char* s : {"公建", "Beta", "alpha", "住宅"})
    combo.AddString(s);
  // Sorted by code-page-936 bytes, ASCII case ignored: Latin letters first, then 公 (B9AB) before 住 (D7A1).
  EXPECT_EQ(combo.GetLBText(0), "alpha");
  EXPECT_EQ(combo.GetLBText(1), "Beta");
  EXPECT_EQ(combo.GetLBText(2), "公建");
  EXPECT_EQ(combo.GetLBText(3), "住宅");
  EXPECT_TRUE(Act(combo, "select 20 住宅"));
  EXPECT_EQ(combo.GetCurSel(), 3);
  EXPECT_TRUE(Act(combo, "select 20 1"));
  EXPECT_EQ(combo.GetText(), "Beta");
  EXPECT_EQ(p.log, (std::vector<std::string>{"cmd 20:1", "cmd 20:1"}));
  std::string error;
  EXPECT_FALSE(Act(combo, "select 20 办公", &error));
  EXPECT_NE(error.find("办公"), std::string::npos);
  EXPECT_FALSE(Act(combo, "type 20 x")) << "a drop-list combo takes no typed text";
  combo.DeleteString(0);
  EXPECT_EQ(combo.GetCurSel(), 0) << "the selection follows its item when one before it goes";

  CListBox list(/*multi*/ true);
  list.CreateChild(&p, 21);
  for (const char* s : {"a", "b", "c"})
    list.AddString(s);
  EXPECT_TRUE(Act(list, "select 21 0"));
  EXPECT_TRUE(Act(list, "select 21 2"));
  EXPECT_TRUE(Act(list, "select 21 0"));
  EXPECT_EQ(list.GetSelItems(), (std::vector<int>{2})) << "a click toggles in a multi-select list";
  list.InsertString(0, "z");
  EXPECT_EQ(list.GetSelItems(), (std::vector<int>{3}));
}

TEST(Controls, edits_take_typed_text_within_limit_and_refuse_when_read_only) {
  ControlsParent p;
  CEdit edit;
  edit.CreateChild(&p, 30);
  edit.LimitText(3);
  EXPECT_TRUE(Act(edit, "type 30 北京市朝阳"));
  EXPECT_EQ(edit.GetText(), "北京市") << "the limit counts characters, never splitting one";
  EXPECT_TRUE(Act(edit, "type 30 \"  a b \""));
  EXPECT_EQ(edit.GetText(), "  a") << "quotes keep blanks";
  edit.SetSel(1, 2);
  edit.ReplaceSel("xy");
  EXPECT_EQ(edit.GetText(), " xya");
  edit.SetReadOnly();
  std::string error;
  EXPECT_FALSE(Act(edit, "type 30 new", &error));
  EXPECT_EQ(edit.GetText(), " xya");
  EXPECT_EQ(p.log, (std::vector<std::string>{"cmd 30:768", "cmd 30:768"}));
}

TEST(Controls, tree_paths_three_state_checks_and_label_edits) {
  ControlsParent p;
  CTreeCtrl tree;
  tree.CreateChild(&p, 40);
  tree.SetThreeState();
  HTREEITEM walls = tree.InsertItem("墙体");
  HTREEITEM outer = tree.InsertItem("外墙", walls);
  HTREEITEM inner = tree.InsertItem("内墙", walls);
  HTREEITEM roof = tree.InsertItem("屋顶");
  EXPECT_EQ(tree.FindPath("墙体/内墙"), inner);
  EXPECT_EQ(tree.FindPath("#0/#0"), outer);
  EXPECT_EQ(tree.FindPath("墙体/门"), nullptr);

  EXPECT_TRUE(Act(tree, "check 40 墙体 1"));
  EXPECT_TRUE(tree.GetCheck(outer) && tree.GetCheck(inner)) << "checking a category checks its children";
  EXPECT_TRUE(Act(tree, "check 40 墙体/外墙 0"));
  EXPECT_EQ(tree.GetItemState(walls, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(3)) << "partly checked";
  EXPECT_TRUE(Act(tree, "check 40 墙体/内墙 0"));
  EXPECT_EQ(tree.GetItemState(walls, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  EXPECT_FALSE(tree.GetCheck(roof));

  EXPECT_TRUE(Act(tree, "select 40 墙体/外墙"));
  EXPECT_EQ(tree.GetSelectedItem(), outer);
  EXPECT_TRUE(tree.GetItemState(walls, TVIS_EXPANDED)) << "the way to the selection opens";

  p.answer = 1; // the owner accepts the new label
  EXPECT_TRUE(Act(tree, "label 40 墙体/外墙 外墙 A"));
  EXPECT_EQ(tree.GetItemText(outer), "外墙 A");
  p.answer = 0; // the owner turns the new label down
  EXPECT_TRUE(Act(tree, "label 40 屋顶 x"));
  EXPECT_EQ(tree.GetItemText(roof), "屋顶");
  p.beginEditAnswer = 1; // the owner lets no label be edited
  EXPECT_FALSE(Act(tree, "label 40 屋顶 x"));

  tree.DeleteItem(walls);
  EXPECT_EQ(tree.GetSelectedItem(), nullptr) << "deleting an ancestor clears the selection";
  EXPECT_EQ(tree.GetCount(), 1u);
}

TEST(Controls, a_tab_owner_can_keep_its_tab) {
  ControlsParent p;
  CTabCtrl tab;
  tab.CreateChild(&p, 50);
  tab.InsertItem(0, "常规");
  tab.InsertItem(1, "构造");
  p.answer = 1;
  EXPECT_TRUE(Act(tab, "select 50 1"));
  EXPECT_EQ(tab.GetCurSel(), 0);
  p.answer = 0;
  EXPECT_TRUE(Act(tab, "select 50 构造"));
  EXPECT_EQ(tab.GetCurSel(), 1);
}

TEST(Controls, list_control_rows_selection_and_checks) {
  ControlsParent p;
  CListCtrl lc;
  lc.CreateChild(&p, 60);
  lc.InsertColumn(0, "名称");
  lc.InsertColumn(1, "K");
  for (int i = 0; i < 3; ++i) {
    lc.InsertItem(i, "r" + std::to_string(i));
    lc.SetItemText(i, 1, std::to_string(i * 0.5));
  }
  EXPECT_FALSE(lc.SetItemText(0, 2, "x")) << "no such column";
  EXPECT_TRUE(Act(lc, "dblclick 60 2"));
  EXPECT_EQ(lc.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(lc.GetSelectedCount(), 1);
  EXPECT_EQ(p.log.back(), "ntf 60:" + std::to_string(static_cast<int>(NM_DBLCLK)));
  EXPECT_FALSE(Act(lc, "check 60 1")) << "rows have no check boxes unless the style says so";
  lc.SetExtendedStyle(LVS_EX_CHECKBOXES);
  EXPECT_TRUE(Act(lc, "check 60 1 1"));
  EXPECT_TRUE(lc.GetCheck(1));
}

TEST(Controls, values_outside_the_range_or_calendar_are_clamped_or_refused) {
  ControlsParent p;
  CSpinButtonCtrl spin;
  CEdit buddy;
  spin.CreateChild(&p, 70);
  buddy.CreateChild(&p, 71);
  spin.SetBuddy(&buddy);
  spin.SetRange32(1, 12);
  EXPECT_TRUE(Act(spin, "set 70 40"));
  EXPECT_EQ(spin.GetPos(), 12);
  EXPECT_EQ(buddy.GetText(), "12");

  CDateTimeCtrl date;
  date.CreateChild(&p, 72);
  const struct {
    const char* line;
    bool ok;
  } cases[] = {
      {"set 72 2024-02-29", true},  {"set 72 2023-02-29", false}, {"set 72 2024-13-01", false},
      {"set 72 2024-05-01 08:30", true}, {"set 72 2024-05-01 24:00", false}, {"set 72 May-1", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Act(date, c.line), c.ok) << c.line;
  SYSTEMTIME t;
  date.GetTime(t);
  EXPECT_EQ(t, (SYSTEMTIME{2024, 5, 1, 8, 30, 0}));
}

} // namespace
