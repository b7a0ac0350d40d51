// CSPropertyGridTest.cpp - the property grid over the small test schema: rows and categories,
// defaults, refused values, new-object requests, colours and tips, and one run with the document
// tree and the multi-value popup.
#include "core/simulation/PrDocTestSchema.h"

#include "draftkernel/CSCellButtonEdit.h"
#include "foundation/CSCellDateTimeCtrl.h"
#include "simulation/CExRowDatas.h"
#include "simulation/CPrDocNode.h"
#include "simulation/CPrDocTreeCtrl.h"
#include "simulation/CSPropertyGrid.h"
#include "ui/Beep.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

namespace {

// The dialog's side: new objects on request, the grid refreshed on a tree selection change.
class GridHost : public CWnd {
public:
  // The host is a parentless 800 x 600 window; the grid later takes its right half and the tree
  // its left. It holds a reference to the document, which must therefore outlive it.
  explicit GridHost(CPrDoc& doc) : m_doc(doc) { CreateChild(nullptr, 1, CRect(0, 0, 800, 600)); }
  CSPropertyGrid* grid = nullptr;
  CPrDocTreeCtrl* tree = nullptr;
  bool makeObjects = true;
  std::vector<std::string> requests;
  std::vector<UINT> posted;
  std::vector<WPARAM> selectItems;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Both message parameters carry pointers to C strings, the class's display name in wParam and
    // the new object's name in lParam. The request is recorded before the refusal check, so
    // refused ones are counted too.
    if (message == WM_PROPGRID_NEWOBJECT) {
      const std::string cls = reinterpret_cast<const char*>(wParam);
      const std::string name = reinterpret_cast<const char*>(lParam);
      requests.push_back(cls + ":" + name);
      if (!makeObjects)
        return 0;
      const CPrObjectClass* made = nullptr;
      // The request gives the display name, while AppendNewObject is called with the class's
      // GetName, so the schema is searched to get from one to the other. If no class matches, the
      // answer is 0, as for a refusal.
      for (int i = 0; i < m_doc.GetMgr().GetObjectClassCount(); ++i)
        if (m_doc.GetMgr().GetObjectClass(i)->GetChsName() == cls)
          made = m_doc.GetMgr().GetObjectClass(i);
      CPrObject* obj = made ? m_doc.AppendNewObject(made->GetName().c_str()) : nullptr;
      if (!obj)
        return 0;
      obj->SetUniqueName(name);
      return 77; // stands for the new object's tree item
    }
    if (message == WM_PROPGRID_ROWCHANGED || message == WM_PROPGRID_SELECTITEM) {
      posted.push_back(message);
      if (message == WM_PROPGRID_SELECTITEM)
        selectItems.push_back(wParam);
      return 0;
    }
    // Tests without a tree leave `tree` null, and the message then falls through to the base
    // class. With both pointers set, this is the path by which a tree selection reaches the grid.
    if (message == WM_TREESEL_CHANGED && tree && grid) {
      DStack<CPrDocNode> nodes;
      tree->GetSelectedNodes(nodes);
      grid->ChangeSelectItems(nodes);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

private:
  CPrDoc& m_doc;
};

class PropertyGrid : public ::testing::Test {
protected:
  // The order matters: the document is built on the loaded schema, the host refers to the
  // document, and the grid is created as a child of the host.
  void SetUp() override {
    LoadPrDocTestSchema(m_schema);
    doc = std::make_unique<CPrDoc>(m_schema);
    host = std::make_unique<GridHost>(*doc);
    host->grid = &grid;
    ASSERT_TRUE(grid.Create(host.get(), 200));
    grid.MoveWindow(CRect(400, 0, 800, 600));
  }
  // The fixture's members are destroyed after TearDown, so messages still queued are delivered
  // here while grid, host and document exist.
  void TearDown() override { CWnd::PumpMessages(); }
  // Selects objects directly, without a tree. ChangeSelectItems empties the stack it is given, so
  // a stack must be filled again before another call.
  void Show(std::vector<CPrObject*> objects) {
    DStack<CPrObject> stack;
    for (CPrObject* obj : objects)
      stack.Append(obj);
    grid.ChangeSelectItems(stack);
    EXPECT_EQ(stack.Length(), 0);
  }
  // Every row in tree order: depth blanks, the name and, for property rows, " = " and the value.
  std::string Shape() {
    std::string text;
    // Being a std::function lets the lambda call itself. A property 类型 with value 温度 at level 1
    // gives "  类型 = 温度"; a category has no row data and prints its name alone.
    std::function<void(CSGridTreeRow&)> walk = [&](CSGridTreeRow& row) {
      text += std::string(static_cast<std::size_t>(2 * row.GetLevel()), ' ') + row.GetText(0);
      if (row.GetRowData())
        text += " = " + row.GetText(1);
      text += "\n";
      for (int i = 0; i < row.GetChildNum(); ++i)
        walk(*row.GetChildRow(i));
    };
    for (int i = 0; i < grid.GetRootCount(); ++i)
      walk(*grid.GetRootRow(i)->AsTreeRow());
    return text;
  }
  // The property row labelled `label`, with its value cell.
  CSGridTreeRow* Row(const std::string& label) {
    CSGridTreeRow* found = nullptr;
    // Categories are passed over because they carry no row data. If two rows had the same label,
    // the later one in tree order would be returned. Repeated keywords are looked up with their
    // occurrence, as in "时刻  1".
    std::function<void(CSGridTreeRow&)> walk = [&](CSGridTreeRow& row) {
      if (row.GetRowData() && row.GetText(0) == label)
        found = &row;
      for (int i = 0; i < row.GetChildNum(); ++i)
        walk(*row.GetChildRow(i));
    };
    for (int i = 0; i < grid.GetRootCount(); ++i)
      walk(*grid.GetRootRow(i)->AsTreeRow());
    EXPECT_NE(found, nullptr) << label;
    return found;
  }
  // This helper and the two after it dereference what Row returns, so the label must be in the
  // grid at that moment.
  CSGridCell& Value(const std::string& label) { return *Row(label)->GetCell(1); }
  CSGridCell& Name(const std::string& label) { return *Row(label)->GetCell(0); }
  CExRowDatas& Data(const std::string& label) { return *dynamic_cast<CExRowDatas*>(Row(label)->GetRowData()); }
  CPrPropertyClass& Keyword(const char* cls, const char* name) {
    return *m_schema.FindObjectClass(cls)->FindPropertyClass(name);
  }

  // Members are destroyed in reverse order, so the grid goes first, then the host, the document
  // and last the schema they were built on.
  CPrMgr m_schema;
  std::unique_ptr<CPrDoc> doc;
  std::unique_ptr<GridHost> host;
  CSPropertyGrid grid;
};

TEST_F(PropertyGrid, rows_by_group_path_and_occurrence_for_the_first_objects_class) {
  // The backslash separates nested categories: SUPPLY-HI lands in a category 上限 inside 送风, while
  // SUPPLY-LO sits directly in 送风.
  Keyword("DAY-RESET-SCH", "SUPPLY-HI").SetGroup("送风\\上限");
  Keyword("DAY-RESET-SCH", "SUPPLY-LO").SetGroup("送风");
  CPrObject* r1 = doc->AppendNewObject("DAY-RESET-SCH");
  CPrObject* r2 = doc->AppendNewObject("DAY-RESET-SCH");
  r1->AssurePropertyValue("SUPPLY-HI", 1, "20");
  r2->AssurePropertyValue("SUPPLY-HI", 1, "20");
  r1->AssurePropertyValue("SUPPLY-LO", 1, "12");
  // nodes: a group node, the two objects and an object of another class, which is left out
  DStack<CPrDocNode> nodes;
  nodes.Append(doc->FindNodeByGroup("系统"));
  nodes.Append(r1->GetNode());
  nodes.Append(doc->Find1StObjectByClass("SYSTEM")->GetNode());
  nodes.Append(r2->GetNode());
  grid.ChangeSelectItems(nodes);
  EXPECT_EQ(nodes.Length(), 0);
  EXPECT_EQ(grid.GetSelNodes().Length(), 4);
  // All four nodes stay selected, but the group node has no object and the SYSTEM object is not of
  // the class of r1, the first object, so two objects remain.
  ASSERT_EQ(grid.GetSelObjects().Length(), 2);
  // SUPPLY-LO was set on r1 alone, which already counts as differing values and shows the marker
  // [多样].
  EXPECT_EQ(Shape(), "常规\n"
                     "  类型 = 温度\n"
                     "送风\n"
                     "  送风下限 = [多样]\n"
                     "  上限\n"
                     "    送风上限 = 20\n");
  (void)Data("送风下限");

  // a class of three occurrences: the repeated keywords three times, labelled, the rest once
  m_schema.FindObjectClass("DAY-SCHEDULE")->SetMaxRepeatCount(3);
  CPrObject* day = doc->AppendNewObject("DAY-SCHEDULE");
  day->AssurePropertyValue("HOURS", 2, "1,24");
  Show({day});
  EXPECT_EQ(Shape(), "常规\n"
                     "  类型 = 分数\n"
                     "  时刻  1 = \n"
                     "  值  1 = \n"
                     "  时刻  2 = 1,24\n"
                     "  值  2 = \n"
                     "  时刻  3 = \n"
                     "  值  3 = \n");
  // a selection without objects empties the grid
  DStack<CPrDocNode> none;
  none.Append(doc->FindNodeByGroup("系统"));
  grid.ChangeSelectItems(none);
  EXPECT_EQ(Shape(), "");
  EXPECT_EQ(grid.GetRowCount(), 0);
}

TEST_F(PropertyGrid, defaults_refusals_and_the_multi_marker) {
  CPrObject* s1 = doc->Find1StObjectByClass("SYSTEM");
  CPrObject* s2 = doc->AppendNewObject("SYSTEM");
  s1->AssurePropertyValue("SYSTEM-TYPE", 1, "PTAC");
  s2->AssurePropertyValue("SYSTEM-TYPE", 1, "PTAC");
  s1->AssurePropertyValue("SUPPLY-T", 1, "12,13,14");
  // Lists are compared item by item: the first and third items agree, 13 and 15 differ, so the
  // marker replaces the second item alone.
  s2->AssurePropertyValue("SUPPLY-T", 1, "12,15,14");
  Show({s1, s2});
  EXPECT_EQ(Value("送风温度").GetText(), "12,[多样],14");

  // a refused value: beep, the text as typed, nothing stored
  {
    BeepRecorder beeps;
    std::string text = "12,1 3";
    // The answer tells whether the value was stored, and the text is passed by reference so that
    // the grid can rewrite it. Here the blank inside "1 3" gets the list refused.
    EXPECT_EQ(grid._OnModified(Value("送风温度"), text, true), 0);
    EXPECT_EQ(text, "12,1 3");
    ASSERT_EQ(beeps.Tones().size(), 1u);
    EXPECT_EQ(beeps.Tones()[0], (SBeepTone{1500, 100}));
    // the markers of differing values cannot be saved back, and say nothing
    std::string multi = "12,[多样],14";
    EXPECT_EQ(grid._OnModified(Value("送风温度"), multi, true), 0);
    EXPECT_EQ(beeps.Tones().size(), 1u);
  }
  EXPECT_EQ(s2->GetPropertyValue("SUPPLY-T", 1), "12,15,14");
  // a good value goes to both objects and comes back normalised
  std::string text = "12,16,14";
  EXPECT_EQ(grid._OnModified(Value("送风温度"), text, true), 1);
  EXPECT_EQ(s1->GetPropertyValue("SUPPLY-T", 1), "12,16,14");
  EXPECT_EQ(s2->GetPropertyValue("SUPPLY-T", 1), "12,16,14");

  // the default entry of a plain keyword removes it from every object
  ASSERT_NE(s1->FindProperty("SYSTEM-TYPE", 1), nullptr);
  EXPECT_EQ(grid.GetTextColor(Name("系统类型")), RGB(0, 0, 0));
  // The default entry is the prefix [默认] followed by the default's display text. The commit
  // rewrites `def` to that text without the prefix, as checked below.
  std::string def = "[默认]" + Data("系统类型").GetValueDisplayDefault();
  EXPECT_EQ(grid._OnModified(Value("系统类型"), def, true), 1);
  EXPECT_EQ(s1->FindProperty("SYSTEM-TYPE", 1), nullptr);
  EXPECT_EQ(s2->FindProperty("SYSTEM-TYPE", 1), nullptr);
  EXPECT_EQ(def, Data("系统类型").GetValueDisplayDefault());
  EXPECT_EQ(grid.GetTextColor(Name("系统类型")), CSPropertyGrid::kWeakText);
  EXPECT_EQ(grid.GetTextColor(Value("系统类型")), CSPropertyGrid::kWeakText);

  // on a repeated keyword it only empties the values
  CPrObject* day = doc->AppendNewObject("DAY-SCHEDULE");
  day->AssurePropertyValue("HOURS", 1, "1,24");
  Show({day});
  // The bare prefix, with no default text behind it, is accepted as the default entry as well.
  std::string hours = "[默认]";
  EXPECT_EQ(grid._OnModified(Value("时刻  1"), hours, true), 1);
  ASSERT_NE(day->FindProperty("HOURS", 1), nullptr);
  EXPECT_EQ(day->GetPropertyValue("HOURS", 1), "");
}

TEST_F(PropertyGrid, a_date_whose_box_is_cleared_becomes_empty) {
  CPrObject* year = doc->AppendNewObject("SCHEDULE");
  year->AssurePropertyValue("THRU", 1, "6,30");
  Show({year});
  const int row = grid.IndexOf(Row("截止日期  1"));
  ASSERT_GE(row, 0);
  const std::string shown = grid.GetCellText(row, 1);
  ASSERT_FALSE(shown.empty());
  ASSERT_TRUE(grid.BeginEdit(row, 1));
  auto* picker = dynamic_cast<CSCellDateTimeCtrl*>(grid.GetEditCtrl());
  ASSERT_NE(picker, nullptr);
  std::string error;
  CUiAction clear;
  // The scripted action takes the date out of the picker without closing it; the empty value
  // reaches the object through EndEdit(true).
  clear.verb = "set";
  clear.args = {"none"};
  clear.text = "none";
  ASSERT_TRUE(picker->DoUserAction(clear, error)) << error;
  EXPECT_FALSE(picker->HasDate());
  EXPECT_TRUE(grid.EndEdit(true));
  EXPECT_EQ(grid.GetCellText(row, 1), "");
  EXPECT_EQ(year->GetPropertyValue("THRU", 1), "");
}

TEST_F(PropertyGrid, a_new_object_entry_asks_the_parent_only_when_the_edit_is_committed) {
  CPrObject* sys = doc->Find1StObjectByClass("SYSTEM");
  Show({sys});
  std::vector<std::string> fresh;
  Data("风机时间表").GetNewValueDisplayList(fresh);
  ASSERT_FALSE(fresh.empty());
  const std::string entry = fresh[0];
  std::string cls, name;
  ASSERT_TRUE(CSPropertyGrid::IsNewClassObject(entry, cls, name));
  EXPECT_EQ(cls, "年时间表");

  std::string chosen = entry; // chosen from the open list: waits
  EXPECT_EQ(grid._OnModified(Value("风机时间表"), chosen, false), 0);
  EXPECT_TRUE(host->requests.empty());

  std::string committed = entry;
  // On commit the grid sends the parent the class and name found in the entry. The host creates
  // the object and answers 77; the grid then cuts the text down to the bare name and stores that
  // in FAN-SCH.
  EXPECT_EQ(grid._OnModified(Value("风机时间表"), committed, true), 1);
  EXPECT_EQ(host->requests, std::vector<std::string>{cls + ":" + name});
  EXPECT_EQ(committed, name);
  EXPECT_EQ(sys->GetPropertyValue("FAN-SCH", 1), name);
  // The selection message is posted, not sent, so it reaches the host when the queue is pumped.
  // Its wParam is the 77 the host answered.
  CWnd::PumpMessages();
  EXPECT_EQ(host->selectItems, std::vector<WPARAM>{77});

  // refused by the parent: the entry stays and the schema refuses it
  host->makeObjects = false;
  // The assignment empties the vector and passes that same vector on, so the entries of the
  // earlier call are gone.
  Data("风机时间表").GetNewValueDisplayList(fresh = {});
  BeepRecorder beeps;
  std::string refused = fresh.at(0);
  EXPECT_EQ(grid._OnModified(Value("风机时间表"), refused, true), 0);
  EXPECT_EQ(refused, fresh[0]);
  EXPECT_EQ(beeps.Tones().size(), 1u);
  CWnd::PumpMessages();
  // The selection message is posted after the refusal too, carrying the host's answer 0, and the
  // property keeps the name stored before.
  EXPECT_EQ(host->selectItems, (std::vector<WPARAM>{77, 0}));
  EXPECT_EQ(sys->GetPropertyValue("FAN-SCH", 1), name);

  // Text before the bracket is ignored, as the "x" shows. An entry is refused without a class,
  // without a name or without the closing bracket; the class and name written in those rows are
  // not compared.
  for (const auto& [text, cls2, name2, ok] : std::vector<std::tuple<std::string, std::string, std::string, bool>>{
           {"x[新建:类]名", "类", "名", true}, {"[新建:]名", "", "名", false}, {"[新建:类]", "类", "", false},
           {"[新建:类名", "", "", false}}) {
    std::string c, n;
    EXPECT_EQ(CSPropertyGrid::IsNewClassObject(text, c, n), ok) << text;
    if (ok) {
      EXPECT_EQ(c + "|" + n, cls2 + "|" + name2);
    }
  }
}

TEST_F(PropertyGrid, colours_by_depth_and_value_state_tips_and_folding) {
  Keyword("DAY-RESET-SCH", "SUPPLY-HI").SetGroup("送风\\上限");
  Keyword("DAY-RESET-SCH", "SUPPLY-HI").SetNote("送风温度的上限");
  CPrObject* r1 = doc->AppendNewObject("DAY-RESET-SCH");
  CPrObject* r2 = doc->AppendNewObject("DAY-RESET-SCH");
  r1->AssurePropertyValue("SUPPLY-HI", 1, "20");
  r2->AssurePropertyValue("SUPPLY-HI", 1, "21");
  r1->AssurePropertyValue("TYPE", 1, "RATIO");
  r2->AssurePropertyValue("TYPE", 1, "RATIO");
  Show({r1, r2});
  CSGridTreeRow* top = grid.GetRootRow(1)->AsTreeRow(); // 送风
  EXPECT_EQ(grid.GetBackColor(*top->GetCell(0)), RGB(141, 249, 141));
  EXPECT_EQ(grid.GetBackColor(*top->GetChildRow(0)->GetCell(1)), RGB(161, 225, 141));
  EXPECT_EQ(grid.GetTextColor(*top->GetCell(0)), RGB(0, 0, 0));
  // differing values: grey background; same values: white; a value set: black text
  EXPECT_EQ(grid.GetBackColor(Value("送风上限")), CSPropertyGrid::kDifferBack);
  EXPECT_EQ(grid.GetBackColor(Value("类型")), RGB(255, 255, 255));
  EXPECT_EQ(grid.GetTextColor(Value("类型")), RGB(0, 0, 0));
  // some object lacks the keyword: weak name
  r2->AssurePropertyValue("SUPPLY-LO", 1, "12");
  r1->DeleteProperty("SUPPLY-LO", 1);
  Show({r1, r2});
  top = grid.GetRootRow(1)->AsTreeRow(); // the rows are built anew
  EXPECT_EQ(grid.GetTextColor(Name("送风下限")), CSPropertyGrid::kWeakText);

  std::string tip;
  EXPECT_EQ(grid.OnCellTip(Name("送风上限"), tip), 1);
  EXPECT_EQ(tip, "送风温度的上限");
  tip.clear();
  EXPECT_EQ(grid.OnCellTip(Value("类型"), tip), 0);
  tip.clear();
  EXPECT_EQ(grid.OnCellTip(*top->GetCell(0), tip), 0);

  // a double-click folds and unfolds a category, and does nothing to a property row
  EXPECT_FALSE(top->IsFold());
  grid.OnDblClick(top->GetCell(0));
  EXPECT_TRUE(top->IsFold());
  grid.OnDblClick(top->GetCell(1));
  EXPECT_FALSE(top->IsFold());
  grid.OnDblClick(&Value("类型"));
  // row change is posted to the parent
  host->posted.clear();
  grid.SelectRow(1);
  CWnd::PumpMessages();
  EXPECT_EQ(host->posted, std::vector<UINT>{WM_PROPGRID_ROWCHANGED});
}

TEST_F(PropertyGrid, two_objects_selected_in_the_tree_take_a_list_through_the_popup) {
  CPrObject* s1 = doc->Find1StObjectByClass("SYSTEM");
  CPrObject* s2 = doc->AppendNewObject("SYSTEM");
  // The nodes are expanded before InitTree, so that the object nodes are among the visible items
  // searched below.
  std::function<void(CPrDocNode&)> open = [&](CPrDocNode& n) {
    n.SetExpand(true);
    for (int i = 0; i < n.GetChildCount(); ++i)
      open(*n.GetChild(i));
  };
  open(*doc);
  CPrDocTreeCtrl tree;
  tree.CreateChild(host.get(), 100, CRect(0, 0, 400, 600));
  host->tree = &tree;
  tree.InitTree(*doc);
  // The first click is plain and selects s1; the second holds Ctrl, which adds s2 instead of
  // replacing the selection.
  for (auto [obj, keys] : {std::pair{s1, 0u}, std::pair{s2, static_cast<UINT>(MK_CONTROL)}}) {
    HTREEITEM h = nullptr;
    for (HTREEITEM v : tree.GetVisibleItems())
      if (tree.GetItemDocNode(v) == obj->GetNode())
        h = v;
    ASSERT_NE(h, nullptr);
    CRect r;
    ASSERT_TRUE(tree.GetItemRect(h, &r, true));
    // The button release is posted before the press is sent. A sent message is handled at once, so
    // the release is already waiting in the queue should the press handler look for it.
    tree.PostMessage(WM_LBUTTONUP, keys, MAKELPARAM(r.left + 2, r.top + 8));
    tree.SendMessage(WM_LBUTTONDOWN, keys, MAKELPARAM(r.left + 2, r.top + 8));
  }
  ASSERT_EQ(grid.GetSelObjects().Length(), 2);
  const int row = grid.IndexOf(Row("送风温度"));
  ASSERT_GE(row, 0);

  // The script fills the popup's three entries, 0 to 2, with 15, 16 and 17 and confirms. The grid
  // joins them to "15,16,17".
  CUiTextLines lines("edit 1001 0 1 15\nedit 1001 1 1 16\nedit 1001 2 1 17\nOK");
  CUiScriptResponder responder(lines);
  ASSERT_TRUE(grid.BeginEdit(row, 1));
  auto* editor = dynamic_cast<CSCellButtonEdit*>(grid.GetEditCtrl());
  ASSERT_NE(editor, nullptr); // a list keyword is edited through the button
  {
    // The scripted answers apply to the popup that the button opens; the scope ends before the
    // cell edit is committed.
    CUiResponderScope scope(&responder);
    EXPECT_TRUE(editor->PressButton());
  }
  EXPECT_TRUE(grid.EndEdit(true));
  EXPECT_EQ(grid.GetCellText(row, 1), "15,16,17");
  for (CPrObject* obj : {s1, s2}) {
    EXPECT_EQ(obj->GetPropertyValue("SUPPLY-T", 1), "15,16,17");
    std::string bdl;
    obj->AppendBDL(bdl);
    EXPECT_NE(bdl.find("SUPPLY-T = (15\n,16\n,17)"), std::string::npos) << bdl;
  }
  tree.DestroyWindow();
}

} // namespace
