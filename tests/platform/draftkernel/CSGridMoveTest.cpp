// CSGridMoveTest.cpp - the grid's user operations: the hook order of insert, delete and move
// (with vetoes), category and subtree operations, find-and-select, hot keys and the script verbs
// rclick, menu, move and key.
#include "draftkernel/CSGrid.h"

#include "ui/CMenu.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CWnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class HookGrid : public CSGrid {
public:
  HookGrid() : CSGrid(1, 100) {}
  std::vector<std::string> log;
  bool vetoBegin = false;
  bool vetoMove = false;
  bool vetoDelete = false;

  void OnInsertRow(CSGridRow& row) override { log.push_back("insert " + row.GetText(0)); }
  bool OnBeginDeleteRow() override {
    log.push_back("begin-delete");
    return !vetoBegin;
  }
  bool OnDeleteRow(CSGridRow& row) override {
    log.push_back("delete " + row.GetText(0));
    return !vetoDelete;
  }
  void OnEndDeleteRow() override { log.push_back("end-delete"); }
  bool OnBeginMoveRow(int row) override {
    log.push_back("begin-move " + std::to_string(row));
    return !vetoBegin;
  }
  int OnMoveRow(int target) override {
    log.push_back("move " + std::to_string(target));
    return vetoMove ? 0 : CSGrid::OnMoveRow(target);
  }
  void OnEndMoveRow() override { log.push_back("end-move"); }
  void OnDataChanged() override { log.push_back("changed"); }
  void OnRClickRow(int row, int col, CPoint) override {
    log.push_back("rclick " + std::to_string(row) + "," + std::to_string(col));
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 7, "复制行");
    menu.AppendMenu(MF_STRING, 9, "删除行");
    log.push_back("menu " + std::to_string(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, this)));
  }
  int OnPressKey(UINT key, int repeat) override {
    log.push_back("key " + std::to_string(key) + (IsCtrlDown() ? " ctrl" : ""));
    return CSGrid::OnPressKey(key, repeat);
  }
};

// "A- a1 a2 B- b1 C": column-0 texts in shown order, "-" after a category, "*" when selected.
std::string Shown(const CSGrid& g) {
  std::string s;
  for (int r = 0; r < g.GetRowCount(); ++r) {
    CSGridRow* row = g.GetRowPtr(r);
    std::string t = row->GetText(0);
    if (CSGridTreeRow* tr = row->AsTreeRow(); tr && tr->IsParentRow())
      t += "-";
    if (g.IsSelected(row))
      t += "*";
    s += (s.empty() ? "" : " ") + t;
  }
  return s;
}

// Categories A (a1, a2) and B (b1), then item C.
void Fill(HookGrid& g) {
  g.AppendColumn("名称", 100);
  g.AppendColumn("编号", 40);
  CSGridTreeRow* a = g.AppendRow()->AsTreeRow();
  a->SetText(0, "A");
  g.AppendChildRow(a)->SetText(0, "a1");
  g.AppendChildRow(a)->SetText(0, "a2");
  CSGridTreeRow* b = g.AppendRow()->AsTreeRow();
  b->SetText(0, "B");
  g.AppendChildRow(b)->SetText(0, "b1");
  g.AppendRow()->SetText(0, "C");
  g.log.clear();
}

bool Act(CSGrid& g, const std::string& line, std::string* error = nullptr) {
  CUiAction action;
  if (!CUiScriptResponder::ParseAction(line, action))
    return false;
  std::string why;
  const bool ok = g.DoUserAction(action, why);
  if (error)
    *error = why;
  return ok;
}

} // namespace

TEST(CSGridOperations, hooks_of_insert_delete_and_move_come_in_order_and_vetoes_stop_the_change) {
  struct Case {
    const char* name;
    std::function<void(HookGrid&)> act;
    std::vector<std::string> log;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"insert after a1", [](HookGrid& g) { g.InsertRowAfter(g.GetRowPtr(1)); }, {"insert "}, "A- a1 * a2 B- b1 C"},
      {"delete a2 and C", [](HookGrid& g) { g.SelectRow(2); g.SelectRow(5, true); g.DeleteSelectedRows(); },
       {"begin-delete", "delete a2", "delete C", "end-delete"}, "A- a1 B- b1"},
      {"delete vetoed at the start", [](HookGrid& g) { g.vetoBegin = true; g.SelectRow(5); g.DeleteSelectedRows(); },
       {"begin-delete"}, "A- a1 a2 B- b1 C*"},
      {"delete vetoed per row", [](HookGrid& g) { g.vetoDelete = true; g.SelectRow(5); g.DeleteSelectedRows(); },
       {"begin-delete", "delete C", "end-delete"}, "A- a1 a2 B- b1 C*"},
      {"move a1 after b1", [](HookGrid& g) { g.SelectRow(1); g.MoveSelectedRows(4); },
       {"begin-move 1", "move 4", "end-move", "changed"}, "A- a2 B- b1 a1* C"},
      {"move category A with its subtree after C", [](HookGrid& g) { g.SelectRow(0); g.MoveSelectedRows(5); },
       {"begin-move 0", "move 5", "end-move", "changed"}, "B- b1 C A-* a1 a2"},
      {"move vetoed by OnMoveRow: the end hook still runs", [](HookGrid& g) { g.vetoMove = true; g.SelectRow(1); g.MoveSelectedRows(4); },
       {"begin-move 1", "move 4", "end-move"}, "A- a1* a2 B- b1 C"},
      {"move vetoed at the start: no end hook", [](HookGrid& g) { g.vetoBegin = true; g.SelectRow(1); g.MoveSelectedRows(4); },
       {"begin-move 1"}, "A- a1* a2 B- b1 C"},
      {"a category cannot go into its own subtree", [](HookGrid& g) { g.SelectRow(0); g.MoveSelectedRows(2); },
       {"begin-move 0", "move 2", "end-move"}, "A-* a1 a2 B- b1 C"},
      {"moving its last child turns B into an item", [](HookGrid& g) { g.SelectRow(4); g.MoveSelectedRows(5); },
       {"begin-move 4", "move 5", "end-move", "changed"}, "A- a1 a2 B C b1*"},
  };
  for (const Case& c : cases) {
    HookGrid g;
    Fill(g);
    c.act(g);
    EXPECT_EQ(g.log, c.log) << c.name;
    EXPECT_EQ(Shown(g), c.shown) << c.name;
  }
}

TEST(CSGridOperations, category_append_copy_and_guarded_delete) {
  HookGrid g;
  Fill(g);
  g.GetRowPtr(5)->SetDelUnable();
  g.SelectRow(1);
  g.SelectRow(5, true);
  EXPECT_EQ(g.DoDelete(), 1); // C may not be deleted
  EXPECT_EQ(Shown(g), "A- a2 B- b1 C");

  g.log.clear();
  CSGridTreeRow* tree = g.AppendTree();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(g.log, std::vector<std::string>{"insert 新类别"});
  EXPECT_EQ(Shown(g), "A- a2 B- b1 C 新类别-* ");

  g.SelectRow(2); // B
  g.DoInsertTreeAfter();
  EXPECT_EQ(Shown(g), "A- a2 B- b1 新类别-*  C 新类别- ");
  g.SelectRow(2);
  CSGridRow* copy = g.DoCopySubtree();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Shown(g), "A- a2 B- b1 B-* b1 新类别-  C 新类别- ");

  g.log.clear();
  g.SelectRow(0);
  CSGridRow* appended = g.DoAppendRow();
  EXPECT_EQ(appended->GetIndex(), g.GetRowCount() - 1);
  EXPECT_EQ(g.GetSelCount(), 1);
}

TEST(CSGridOperations, find_and_select_takes_every_match_and_unfolds_to_it) {
  HookGrid g;
  Fill(g);
  g.GetRowPtr(0)->AsTreeRow()->FoldAll();
  g.GetRootRow(1)->AsTreeRow()->FoldAll();
  EXPECT_EQ(g.FindAndSelect("1", 0), 2);
  EXPECT_EQ(Shown(g), "A- a1* a2 B- b1* C");
  EXPECT_EQ(g.FindAndSelect("", 0), 0);
  EXPECT_EQ(g.GetSelCount(), 0);
  EXPECT_EQ(g.FindAndSelect("zz", 0), 0);
}

TEST(CSGridOperations, script_verbs_rclick_menu_move_and_hot_keys) {
  CWnd parent;
  parent.CreateChild(nullptr, 1);
  HookGrid g;
  g.Create(&parent, 7);
  Fill(g);
  std::string error;
  {
    CPopupMenuRecorder recorder({9});
    EXPECT_TRUE(Act(g, "rclick 7 2 1", &error)) << error;
    EXPECT_EQ(g.log, (std::vector<std::string>{"rclick 2,1", "menu 9"}));
    EXPECT_EQ(Shown(g), "A- a1 a2* B- b1 C");
  }
  // A "menu" line answers the next menu by text or by id, before the recorder.
  g.log.clear();
  {
    CPopupMenuRecorder recorder;
    CPopupMenuRecorder::QueueScriptAnswer("复制行");
    EXPECT_TRUE(Act(g, "rclick 7 4 0"));
    CPopupMenuRecorder::QueueScriptAnswer("42"); // not in the menu: dismissed
    EXPECT_TRUE(Act(g, "rclick 7 4 0"));
    EXPECT_FALSE(CPopupMenuRecorder::HasScriptAnswer());
    EXPECT_EQ(g.log, (std::vector<std::string>{"rclick 4,0", "menu 7", "rclick 4,0", "menu 0"}));
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].texts, (std::vector<std::string>{"复制行", "删除行"}));
  }
  EXPECT_TRUE(Act(g, "move 7 1 4", &error)) << error;
  EXPECT_EQ(Shown(g), "A- a2 B- b1 a1* C");
  EXPECT_FALSE(Act(g, "move 7 1", &error));
  EXPECT_FALSE(Act(g, "rclick 7 9 0", &error));

  g.log.clear();
  EXPECT_TRUE(Act(g, "key 7 ctrl+f"));
  EXPECT_TRUE(Act(g, "key 7 F3"));
  EXPECT_EQ(g.log, (std::vector<std::string>{"key 70 ctrl", "key 114"}));
  EXPECT_FALSE(Act(g, "key 7 f5", &error));
  // While a cell is edited the key is the editor's.
  ASSERT_TRUE(g.BeginEdit(0, 1));
  EXPECT_FALSE(Act(g, "key 7 f3", &error));
  g.EndEdit(false);
}

TEST(CSGridOperations, the_menu_line_is_a_dialog_verb_that_queues_its_answer) {
  CUiAction action;
  ASSERT_TRUE(CUiScriptResponder::ParseAction("menu \"查找(全部)\"", action));
  EXPECT_EQ(action.verb, "menu");
  ASSERT_EQ(action.args.size(), 1u);
  EXPECT_EQ(action.args[0], "查找(全部)");
  EXPECT_FALSE(CUiScriptResponder::ParseAction("menu", action));
  ASSERT_TRUE(CUiScriptResponder::ParseAction("rclick 1059 3 0", action));
  EXPECT_EQ(action.id, 1059);
  ASSERT_TRUE(CUiScriptResponder::ParseAction("move 1059 3 0", action));
  EXPECT_EQ(action.args, (std::vector<std::string>{"3", "0"}));
}

TEST(CSGridOperations, style_flags_and_header_switch_are_kept) {
  CSGrid g;
  EXPECT_TRUE(g.HasStyleFlag(2048));
  g.SetStyleFlag(2048, 0);
  EXPECT_FALSE(g.HasStyleFlag(2048));
  g.SetStyleFlag(4, 1);
  EXPECT_TRUE(g.HasStyleFlag(4));
  EXPECT_TRUE(g.HasHeaderCtrl());
  g.SetHeaderCtrl(1);
  EXPECT_FALSE(g.HasHeaderCtrl());
}
