// TLibGridTest.cpp - the library tree grid: rows to and from library groups, ids, emptied
// categories, the delete question, the context menu by row kind, and the search keys.
#include "grids/TLibGrid.h"
#include "grids/TMatGrid.h"

#include "library/TItemGroup.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"

#include "ui/CMenu.h"
#include "ui/CWnd.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Saves and restores the module-wide texts and library names the grids share.
class GridGlobals : public ::testing::Test {
protected:
  void SetUp() override {
    m_names = TLibGrid::GetLibNames();
    for (int k = 1; k <= 3; ++k)
      m_texts[k - 1] = TLibGrid::GetFindText(k);
  }
  void TearDown() override {
    for (int k = 1; k <= 3; ++k)
      TLibGrid::SetFindText(k, m_texts[k - 1]);
    std::vector<std::string> paths;
    for (const std::string& n : m_names)
      paths.push_back("x\\" + n + "\\MATERIAL.DBF");
    TLibGrid::SetLibNames(paths);
  }

private:
  std::vector<std::string> m_names;
  std::string m_texts[3];
};

// A construction grid with the construction layout's nine columns.
class TLibGridStructGrid : public TLibGrid {
public:
  TLibGridStructGrid() {
    for (int c = 0; c < 9; ++c)
      AppendColumn("c" + std::to_string(c), 40);
  }
  bool IsMaterialGrid() const override { return false; }
};

TMaterial* Mat(const std::string& id, const std::string& name, double cond) {
  auto* m = new TMaterial(name);
  m->SetId(id);
  m->SetDensity(1800);
  m->SetConductivity(cond);
  m->SetSpecificHeat(1050);
  m->SetHeatStoreCoef(10.5f);
  return m;
}

// Library: 墙体材料 { 砖 { 粘土砖 (1) }, 加气混凝土 (2) }, 钢材 (3).
void BuildLib(TItemGroup& lib) {
  auto* walls = new TItemGroup("墙体材料");
  auto* bricks = new TItemGroup("砖");
  TMaterial* clay = Mat("1", "粘土砖", 0.81);
  clay->SetParent(bricks);
  bricks->AddTail(clay);
  bricks->SetParent(walls);
  walls->AddTail(bricks);
  TMaterial* aac = Mat("2", "加气混凝土", 0.19);
  aac->SetParent(walls);
  walls->AddTail(aac);
  walls->SetParent(&lib);
  lib.AddTail(walls);
  TMaterial* steel = Mat("3", "钢材", 58.2);
  steel->SetParent(&lib);
  lib.AddTail(steel);
}

// "墙体材料- 砖- 粘土砖:1 加气混凝土:2 钢材:3": name, "-" for a category, ":id" for an item.
std::string Rows(const CSGrid& g) {
  std::string s;
  for (int r = 0; r < g.GetRowCount(); ++r) {
    CSGridRow* row = g.GetRowPtr(r);
    CSGridTreeRow* t = row->AsTreeRow();
    std::string x = row->GetText(0) + (t && t->IsParentRow() ? "-" : ":" + row->GetText(1));
    s += (s.empty() ? "" : " ") + x;
  }
  return s;
}

int RowOf(const CSGrid& g, const std::string& name) {
  for (int r = 0; r < g.GetRowCount(); ++r)
    if (g.GetRowPtr(r)->GetText(0) == name)
      return r;
  return -1;
}

} // namespace

using TLibGridTest = GridGlobals;

TEST_F(TLibGridTest, fill_and_store_round_trip_keeps_nested_groups_order_and_values) {
  TMatLib lib;
  BuildLib(lib);
  TMatGrid grid(nullptr, false);
  grid.ReloadFromGroup(lib, 0, "");
  EXPECT_EQ(Rows(grid), "墙体材料- 砖- 粘土砖:1 加气混凝土:2 钢材:3");
  EXPECT_EQ(grid.GetCellText(2, TMatGrid::kCond), "0.810");
  EXPECT_EQ(grid.GetCellText(2, TMatGrid::kDensity), "1800.0");
  EXPECT_FALSE(grid.IsModified()); // a fill is no edit

  TMatLib back;
  grid.StoreToGroup(back);
  std::vector<std::string> walk;
  back.VisitLeaves([&](TTreeItem* item, TItemGroup* parent) {
    auto* m = dynamic_cast<TMaterial*>(item);
    ASSERT_NE(m, nullptr);
    std::string path;
    m->GetPathName(path);
    walk.push_back(path + "#" + m->GetId() + "#" + std::to_string(m->GetConductivity()) + "#" +
                   (parent ? parent->GetName() : ""));
  });
  EXPECT_EQ(walk, (std::vector<std::string>{"墙体材料\\砖\\粘土砖#1#0.810000#砖", "墙体材料\\加气混凝土#2#0.190000#墙体材料",
                                             "钢材#3#58.200000#"}));
}

TEST_F(TLibGridTest, construction_rows_take_the_computed_k_except_under_window_categories) {
  TLibGridStructGrid grid;
  TMatLib lib;
  auto* windows = new TItemGroup("外窗");
  auto* st = new TMatStruct("单框双玻");
  st->SetIdText("7");
  st->SetUValue(2.8);
  st->SetParent(windows);
  windows->AddTail(st);
  windows->SetParent(&lib);
  lib.AddTail(windows);
  grid.ReloadFromGroup(lib, 0, "");
  EXPECT_EQ(grid.GetCellText(1, 2), "2.800");
  EXPECT_EQ(grid.GetCellText(1, 3), ""); // a window category: left unchanged
  TMatLib back;
  grid.StoreToGroup(back);
  TMatStruct* read = back.FindStructByID("7");
  ASSERT_NE(read, nullptr);
  EXPECT_NEAR(read->OnlyGetUValue(), 2.8, 1e-9);
}

TEST_F(TLibGridTest, a_category_emptied_by_a_move_or_a_delete_is_stored_as_an_item_with_a_fresh_id) {
  for (const bool byMove : {true, false}) {
    TMatLib lib;
    BuildLib(lib);
    TMatGrid grid(nullptr, false);
    grid.SetNoDelConfirm(1);
    grid.ReloadFromGroup(lib, 0, "");
    grid.SelectRow(RowOf(grid, "粘土砖"));
    if (byMove)
      ASSERT_TRUE(grid.MoveSelectedRows(RowOf(grid, "钢材")));
    else
      ASSERT_EQ(grid.DoDelete(), 1);
    // 砖 lost its only child: an item now, with the highest id + 1.
    EXPECT_EQ(grid.GetCellText(RowOf(grid, "砖"), 1), "4") << byMove;
    EXPECT_TRUE(grid.IsModified());
    TMatLib back;
    grid.StoreToGroup(back);
    TMaterial* brick = back.FindMatByName("砖");
    ASSERT_NE(brick, nullptr) << "stored as an item, not as an empty category";
    EXPECT_EQ(brick->GetId(), "4");
  }
}

TEST_F(TLibGridTest, new_ids_are_unique_over_rows_and_paste_buffer_and_above_the_floor) {
  TMatLib lib;
  BuildLib(lib);
  TMatGrid grid(nullptr, false);
  grid.ReloadFromGroup(lib, 0, "");
  struct Case {
    const char* what;
    int current;
    int floor;
    int expected;
  } cases[] = {
      {"a free id stays", 2, 0, 2},
      {"0 gets the highest + 1", 0, 0, 4},
      {"an id above the highest stays", 9, 0, 9},
      {"the floor lifts a small id", 2, 100, 101},
  };
  for (const Case& c : cases) {
    grid.SetIdFloor(c.floor);
    EXPECT_EQ(grid.NewItemId(c.current), c.expected) << c.what;
  }
  grid.SetIdFloor(0);
  // A copy has the id of its row twice: it gets the highest + 1.
  grid.SelectRow(RowOf(grid, "钢材"));
  CSGridRow* copy = grid.InsertCopyAfter();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetText(1), "4");
  // Rows in the paste buffer count: a cut row's id is not given again.
  grid.SelectRow(RowOf(grid, "钢材"));
  grid.CopySelected();
  grid.SetNoDelConfirm(1);
  copy->SetText(1, "9");
  grid.SelectRow(grid.IndexOf(copy));
  grid.CopySelected();
  grid.DoDelete();
  EXPECT_EQ(grid.NewItemId(0), 10);
  // Ids "0" and "" are never free; a used id neither.
  EXPECT_FALSE(grid.IsItemIdFree("0"));
  EXPECT_FALSE(grid.IsItemIdFree(""));
  EXPECT_FALSE(grid.IsItemIdFree("3"));
  EXPECT_FALSE(grid.IsItemIdFree("9")); // in the paste buffer
  EXPECT_TRUE(grid.IsItemIdFree("5"));
}

// A row whose id is not one whole number holds no id: the next new id is never above its leading
// digits ("40abc" is not 40), walked or counted in a bulk add.
TEST_F(TLibGridTest, an_id_cell_that_is_not_one_whole_number_holds_no_id) {
  for (const char* id : {"40abc", "40,5", "40.5", "4e400"}) {
    SCOPED_TRACE(id);
    TMatLib lib;
    BuildLib(lib);
    TMatGrid grid(nullptr, false);
    grid.ReloadFromGroup(lib, 0, "");
    const int row = RowOf(grid, "钢材");
    ASSERT_GE(row, 0);
    grid.GetRowPtr(row)->SetText(1, id);
    EXPECT_LT(grid.NewItemId(0), 40);
    TLibGrid::BulkAdd bulk(grid);
    EXPECT_LT(grid.NewItemId(0), 40);
  }
}

// An import adds its rows inside a BulkAdd, which keeps the ids counted rather than walking the grid
// for each row: the ids must be those the walk gives. The same additions on two grids, one inside a
// BulkAdd: new and existing categories, an item row that becomes a category, a copied subtree, a row
// in the paste buffer.
TEST_F(TLibGridTest, rows_added_in_bulk_get_the_ids_a_walk_over_the_grid_gives) {
  auto addAll = [](TMatGrid& grid) {
    for (const auto& [position, name] : std::vector<std::pair<std::string, std::string>>{
             {"墙体材料\\砖", "多孔砖"}, {"金属", "铝"}, {"金属\\合金", "黄铜"}, {"", "空气"}, {"钢材", "型钢"}})
      grid.CreateTreeItem(position, name);
    grid.SelectRow(RowOf(grid, "金属"));
    grid.InsertCopyAfter();
    for (const auto& [position, name] : std::vector<std::pair<std::string, std::string>>{
             {"金属\\合金", "青铜"}, {"保温", "聚苯板"}, {"墙体材料", "砌块"}})
      grid.CreateTreeItem(position, name);
  };
  std::string walked;
  for (const bool bulk : {false, true}) {
    TMatLib lib;
    BuildLib(lib);
    TMatGrid grid(nullptr, false);
    grid.ReloadFromGroup(lib, 0, "");
    grid.UnFoldAll();
    grid.SelectRow(RowOf(grid, "加气混凝土"));
    grid.CopySelected(); // its id 2 stays in use through the paste buffer
    if (bulk) {
      const TLibGrid::BulkAdd adding(grid);
      addAll(grid);
    } else {
      addAll(grid);
    }
    grid.UnFoldAll();
    if (!bulk)
      walked = Rows(grid);
    else
      EXPECT_EQ(Rows(grid), walked);
  }
  // The walk itself, counted by hand: each new item row takes the highest id of the item rows + 1 (a
  // category made on the way holds an id only until its first child comes); 钢材 became a category,
  // so its 3 no longer counts; the copied subtree's rows hold used ids and get new ones.
  EXPECT_EQ(walked, "墙体材料- 砖- 粘土砖:1 多孔砖:4 加气混凝土:2 砌块:13 钢材- 型钢:8 金属- 铝:5 合金- 黄铜:6 "
                    "金属- 铝:9 合金- 黄铜:10 青铜:11 空气:7 保温- 聚苯板:12");
}

TEST_F(TLibGridTest, editing_an_id_refuses_used_and_empty_ids_with_the_message) {
  TMatLib lib;
  BuildLib(lib);
  TMatGrid grid(nullptr, false);
  grid.ReloadFromGroup(lib, 0, "");
  CSGridCell& cell = *grid.GetCell(RowOf(grid, "钢材"), 1);
  MessageBoxRecorder boxes;
  EXPECT_FALSE(grid.OnModified(cell, std::string("3"))); // unchanged: no message
  EXPECT_FALSE(grid.OnModified(cell, std::string("1")));
  EXPECT_FALSE(grid.OnModified(cell, std::string("0")));
  EXPECT_TRUE(grid.OnModified(cell, std::string("12")));
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[0].text, "编号 1 已经被使用,请选择其它编号!");
  EXPECT_EQ(boxes.Calls()[1].text, "编号 0 已经被使用,请选择其它编号!");
  // A category row edits its name only.
  EXPECT_TRUE(grid.OnBeforeEdit(*grid.GetCell(0, 0)));
  EXPECT_FALSE(grid.OnBeforeEdit(*grid.GetCell(0, 3)));
}

// An id is a whole number read whole: "12a" was the id 12 and "abc" the id 0 to every reader of the
// library. Refused naming the column and the text; a free whole number is still taken.
TEST_F(TLibGridTest, an_id_that_is_no_whole_number_is_refused_naming_the_column) {
  TMatLib lib;
  BuildLib(lib);
  TMatGrid grid(nullptr, false);
  grid.ReloadFromGroup(lib, 0, "");
  CSGridCell& cell = *grid.GetCell(RowOf(grid, "钢材"), 1);
  const std::pair<const char*, const char*> cases[] = {
      {"abc", "编号“abc”不是数值"},         {"12a", "编号“12a”数值后有多余字符"}, {"1,5", "编号“1,5”数值后有多余字符"},
      {"", "编号“”不是数值"},               {"nan", "编号“nan”不是有限数值"},     {"1e400", "编号“1e400”不是有限数值"},
      {"30度", "编号“30度”数值后有多余字符"}, {"12.5", "编号“12.5”不是整数"}};
  for (const auto& [text, refusal] : cases) {
    MessageBoxRecorder boxes;
    EXPECT_FALSE(grid.OnModified(cell, std::string(text))) << text;
    ASSERT_EQ(boxes.Calls().size(), 1u) << text;
    EXPECT_EQ(boxes.Calls()[0].text, std::string(refusal) + "，保留原值“3”。");
  }
  MessageBoxRecorder boxes;
  EXPECT_TRUE(grid.OnModified(cell, std::string("12")));
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(TLibGridTest, the_delete_question_decides_and_the_switch_skips_it) {
  struct Case {
    int answer;
    int noConfirm;
    size_t boxes;
    int deleted;
  } cases[] = {{IDYES, 0, 1, 1}, {IDNO, 0, 1, 0}, {IDNO, 1, 0, 1}};
  for (const Case& c : cases) {
    TMatLib lib;
    BuildLib(lib);
    TMatGrid grid(nullptr, false);
    grid.ReloadFromGroup(lib, 0, "");
    grid.SetNoDelConfirm(c.noConfirm);
    grid.SelectRow(RowOf(grid, "钢材"));
    MessageBoxRecorder boxes({c.answer});
    grid.SendMessage(WM_COMMAND, 4, 0);
    EXPECT_EQ(boxes.Calls().size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes.Calls()[0].text, "真的要删除 钢材 吗？");
      EXPECT_EQ(boxes.Calls()[0].caption, "请确认");
      EXPECT_EQ(MessageBoxService::DefaultButton(boxes.Calls()[0].type), IDNO);
    }
    EXPECT_EQ(RowOf(grid, "钢材") < 0 ? 1 : 0, c.deleted);
  }
}

TEST_F(TLibGridTest, the_context_menu_depends_on_the_row_kind_and_read_only) {
  TMatLib lib;
  BuildLib(lib);
  TMatGrid grid(nullptr, false);
  grid.ReloadFromGroup(lib, 0, "");
  auto menuOf = [&](int row) {
    grid.UnSelect();
    if (row >= 0)
      grid.SelectRow(row);
    CPopupMenuRecorder menus;
    grid.ShowContextMenu(10, 10);
    return menus.Calls().empty() ? std::vector<std::string>{} : menus.Calls()[0].texts;
  };
  const std::vector<std::string> find = {"查找(全部)", "查找(单步)  [Ctrl+F]"};
  auto with = [&](std::vector<std::string> v) {
    v.insert(v.end(), find.begin(), find.end());
    return v;
  };
  EXPECT_EQ(menuOf(RowOf(grid, "钢材")), with({"新建行", "新建类别", "复制行", "删除行"}));
  EXPECT_EQ(menuOf(0), with({"新建行", "新建类别", "复制类别", "删除类别"}));
  grid.GetRowPtr(0)->SetDelUnable();
  EXPECT_EQ(menuOf(0), with({"新建行", "新建类别"}));
  EXPECT_EQ(menuOf(-1), find);
  grid.SetReadOnly(true);
  EXPECT_EQ(menuOf(RowOf(grid, "钢材")), find);
  grid.SetReadOnly(false);
  // The menu's command reaches the grid: "复制行" copies the row with a fresh id.
  grid.SelectRow(RowOf(grid, "钢材"));
  CPopupMenuRecorder menus({13});
  grid.OnRClickRow(RowOf(grid, "钢材"), 0, CPoint(5, 5));
  EXPECT_EQ(Rows(grid), "墙体材料- 砖- 粘土砖:1 加气混凝土:2 钢材:3 钢材:4");
  grid.SetContextMenuOn(false);
  grid.OnRClickRow(0, 0, CPoint(5, 5));
  EXPECT_EQ(menus.Calls().size(), 1u);
}

// A read-only grid (a library the user may not edit) takes no command that adds, copies or deletes
// rows, whoever sends it; the searches still work.
TEST_F(TLibGridTest, a_read_only_grid_refuses_every_row_command) {
  const std::string shown = "墙体材料- 砖- 粘土砖:1 加气混凝土:2 钢材:3";
  for (int id : {1, 2, 3, 4, 5, 6, 13, 16, 17}) {
    TMatLib lib;
    BuildLib(lib);
    TMatGrid grid(nullptr, false);
    grid.ReloadFromGroup(lib, 0, "");
    ASSERT_EQ(Rows(grid), shown);
    grid.SetReadOnly(true);
    grid.SetNoDelConfirm(1);
    grid.SelectRow(RowOf(grid, "钢材"));
    CPopupMenuRecorder menus;
    MessageBoxRecorder boxes({IDYES});
    grid.SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(Rows(grid), shown) << "command " << id;
    EXPECT_FALSE(grid.IsModified()) << "command " << id;
    // The same command on the editable grid does change the rows (the oracle that the id matters).
    grid.SetReadOnly(false);
    grid.SelectRow(RowOf(grid, "钢材"));
    if (id != 17) {
      grid.SendMessage(WM_COMMAND, id, 0);
      EXPECT_NE(Rows(grid), shown) << "command " << id;
    }
  }
}

TEST_F(TLibGridTest, ctrl_f_f3_and_the_wrap_question_step_through_matches) {
  CWnd parent;
  parent.CreateChild(nullptr, 1);
  TMatLib lib;
  BuildLib(lib);
  TMatGrid grid(nullptr, false);
  grid.Create(&parent, 1059);
  grid.SetFindKind(1);
  grid.ReloadFromGroup(lib, 0, "");
  grid.GetRowPtr(0)->AsTreeRow()->FoldAll();
  // Ctrl+F asks for "砖" and finds the category 砖 inside the folded 墙体材料; F3 goes on to 粘土砖.
  CUiTextLines lines("type 1143 砖\nOK\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  ASSERT_TRUE(grid.PressKey('F', true));
  EXPECT_EQ(TLibGrid::GetFindText(1), "砖");
  ASSERT_EQ(grid.GetSelCount(), 1);
  EXPECT_EQ(grid.GetSelectedRowPtr()->GetText(0), "砖");
  grid.PressKey(VK_F3, false);
  EXPECT_EQ(grid.GetSelectedRowPtr()->GetText(0), "粘土砖");
  // No further hit: the question; No keeps the selection, Yes starts again at the top.
  lines.AppendText("box no\n");
  grid.PressKey(VK_F3, false);
  EXPECT_EQ(grid.GetSelectedRowPtr()->GetText(0), "粘土砖");
  lines.AppendText("box yes\n");
  grid.PressKey(VK_F3, false);
  EXPECT_EQ(grid.GetSelectedRowPtr()->GetText(0), "砖");
  EXPECT_EQ(lines.Remaining(), 0u);
  // A search without a match asks after each pass; with no answer given it stops (No is the
  // default button).
  TLibGrid::SetFindText(1, "木");
  MessageBoxRecorder boxes({IDYES, IDNO});
  grid.PressKey(VK_F3, false);
  EXPECT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[0].text, "搜索完毕，是否重新搜索");
  // F3 with nothing remembered opens the dialog; a grid of kind 0 remembers nothing.
  TMatGrid plain(nullptr, false);
  lines.AppendText("type 1143 钢\nOK\n");
  plain.PressKey(VK_F3, false);
  EXPECT_EQ(lines.Remaining(), 0u);
  // An empty grid finds nothing and asks nothing.
  EXPECT_EQ(boxes.Calls().size(), 2u);
  // While a cell is edited Ctrl+F is the editor's.
  grid.UnFoldAll();
  ASSERT_TRUE(grid.BeginEdit(RowOf(grid, "钢材"), TMatGrid::kRemark));
  EXPECT_FALSE(grid.PressKey('F', true));
  grid.EndEdit(false);
}

TEST_F(TLibGridTest, find_all_selects_every_match_or_says_none_was_found) {
  TMatLib lib;
  BuildLib(lib);
  TMatGrid grid(nullptr, false);
  grid.ReloadFromGroup(lib, 0, "");
  CUiTextLines lines("type 1143 土\nOK\ntype 1143 木\nOK\nbox ok\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  grid.SendMessage(WM_COMMAND, 14, 0);
  EXPECT_EQ(grid.GetSelCount(), 2); // 粘土砖, 加气混凝土
  MessageBoxRecorder boxes;
  grid.SendMessage(WM_COMMAND, 14, 0);
  EXPECT_EQ(grid.GetSelCount(), 0);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "没找到！");
  EXPECT_EQ(boxes.Calls()[0].caption, "提示：");
}

TEST_F(TLibGridTest, library_names_are_the_folders_of_the_paths) {
  TLibGrid::SetLibNames({"D:\\lib\\newStructLib\\常用\\MATERIAL.DBF", "C:\\x\\用户库\\MATERIAL.DBF", "MATERIAL.DBF"});
  EXPECT_EQ(TLibGrid::GetLibNames(), (std::vector<std::string>{"常用", "用户库", "MATERIAL.DBF"}));
}
