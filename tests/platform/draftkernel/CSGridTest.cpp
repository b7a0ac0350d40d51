// CSGridTest.cpp - the grid control: row operations, folding, selection, editing through cell
// editors and hooks, tree positions in files.
#include "draftkernel/CSCellEdit.h"
#include "draftkernel/CSGrid.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "ui/CComboBox.h"
#include "ui/CDC.h"
#include "ui/CUiScriptResponder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A tree grid that logs its hooks: thickness (column 1) must be a number, row "B" cannot be
// deleted, the remark button (column 3) fills in a text.
class LoggingGrid : public CSGrid {
public:
  LoggingGrid() : CSGrid(1, 100) {}
  std::vector<std::string> log;

  bool OnModified(CSGridCell& cell, const std::string& text) override {
    log.push_back("modified " + std::to_string(cell.GetRowIndex()) + "," + std::to_string(cell.GetColIndex()) + " " + text);
    if (cell.GetColIndex() == 1 && text.find_first_not_of("0123456789.") != std::string::npos)
      return false;
    return true;
  }
  void OnDataChanged() override { log.push_back("changed"); }
  void OnRowSelectChange() override { log.push_back("selection"); }
  void OnInsertRow(CSGridRow&) override { log.push_back("insert"); }
  bool OnDeleteRow(CSGridRow& row) override {
    log.push_back("delete " + row.GetText(0));
    return row.GetText(0) != "B";
  }
  void OnCellComboString(CSGridCell&, CComboBox& combo) override { combo.AddString("钢"); }
  void OnCellComboSelChange(CSGridCell&, CComboBox& combo) override { log.push_back("combo " + combo.GetText()); }
  bool OnCellButtonDown(CSGridCell&, std::string& text) override {
    text = "选自库";
    return true;
  }
};

// The rows shown: column-0 texts ("_" for empty), "*" selected, "+" folded, "-" unfolded parent.
std::string CSGridShown(const CSGrid& g) {
  std::string s;
  for (int r = 0; r < g.GetRowCount(); ++r) {
    CSGridRow* row = g.GetRowPtr(r);
    std::string t = row->GetText(0).empty() ? "_" : row->GetText(0);
    if (CSGridTreeRow* tr = row->AsTreeRow(); tr && tr->IsParentRow())
      t += tr->IsFold() ? "+" : "-";
    if (g.IsSelected(row))
      t += "*";
    s += (s.empty() ? "" : " ") + t;
  }
  return s;
}

struct GridFixture {
  CWnd parent;
  LoggingGrid grid;
  GridFixture() {
    parent.CreateChild(nullptr, 1);
    grid.Create(&parent, 7);
    grid.AppendColumn("名称", 100);
    grid.AppendColumn("厚度", 60);
    grid.AppendColumn("材料", 80);
    grid.AppendColumn("备注", 80);
    grid.GetCol(2)->SetComboSel();
    grid.GetCol(2)->SetComboList({"砖", "混凝土"});
    grid.GetCol(3)->SetRightButton();
    CSGridRow* a = grid.AppendRow();
    a->SetText(0, "A");
    grid.AppendChildRow(a)->SetText(0, "A1");
    grid.AppendChildRow(a)->SetText(0, "A2");
    grid.AppendRow()->SetText(0, "B");
    grid.log.clear();
  }
};

TEST(CSGrid, operations_by_script_change_rows_cells_and_call_the_hooks) {
  GridFixture f;
  LoggingGrid& g = f.grid;
  const struct Step {
    const char* line;
    bool ok;
    const char* shown;
    std::vector<std::string> log;
  } steps[] = {
      {"fold 7 0", true, "A+ B", {}},
      {"fold 7 1", false, "A+ B", {}}, // B has no children
      {"unfold 7 0", true, "A- A1 A2 B", {}},
      {"select 7 1 3", true, "A- A1* A2 B*", {"selection", "selection"}},
      {"insert 7 1", true, "A- A1 _* A2 B", {"insert", "selection"}},
      {"edit 7 2 0 A3", true, "A- A1 A3* A2 B", {"modified 2,0 A3", "changed"}},
      {"edit 7 2 1 12mm", true, "A- A1 A3* A2 B", {"modified 2,1 12mm"}}, // refused by the hook
      {"edit 7 2 1 120", true, "A- A1 A3* A2 B", {"modified 2,1 120", "changed"}},
      {"edit 7 2 2 木材", false, "A- A1 A3* A2 B", {}}, // not in the list
      {"edit 7 2 2 钢", true, "A- A1 A3* A2 B", {"combo 钢", "modified 2,2 钢", "changed"}},
      {"cellbutton 7 2 3", true, "A- A1 A3* A2 B", {"modified 2,3 选自库", "changed"}},
      {"cellbutton 7 2 1", false, "A- A1 A3* A2 B", {}}, // column 1 has no button
      {"key 7 down", true, "A- A1 A3 A2* B", {"selection"}},
      {"delete 7 4", true, "A- A1 A3 A2 B*", {"selection", "delete B"}}, // refused by the hook
      {"delete 7 0", true, "B", {"selection", "delete A", "selection"}},
      {"edit 7 9 0 x", false, "B", {}},
  };
  for (const Step& s : steps) {
    g.log.clear();
    CUiAction action;
    ASSERT_TRUE(CUiScriptResponder::ParseAction(s.line, action)) << s.line;
    std::string error;
    EXPECT_EQ(g.DoUserAction(action, error), s.ok) << s.line << ": " << error;
    EXPECT_EQ(CSGridShown(g), s.shown) << s.line;
    EXPECT_EQ(g.log, s.log) << s.line;
  }
}

// A cell button of a row among several selected rows leaves the selection (the button may act on
// all of them); on another row it selects that row alone.
TEST(CSGrid, a_cell_button_keeps_a_selection_that_holds_its_row) {
  GridFixture f;
  CSGrid& g = f.grid;
  g.UnFoldAll();
  ASSERT_TRUE(g.SelectRow(0));
  ASSERT_TRUE(g.SelectRow(3, true));
  g.PressCellButton(3, 3);
  EXPECT_EQ(g.GetSelCount(), 2);
  EXPECT_EQ(g.GetCurIndex(), 3);
  g.PressCellButton(1, 3);
  EXPECT_EQ(g.GetSelCount(), 1);
  EXPECT_EQ(g.GetSelectedItem(), 1);
}

TEST(CSGrid, edited_cells_keep_their_texts_after_the_steps) {
  GridFixture f;
  CSGrid& g = f.grid;
  ASSERT_TRUE(g.EditCell(1, 1, "240"));
  ASSERT_TRUE(g.EditCell(1, 2, "#1")) << "an item by its place in the list";
  EXPECT_EQ(g.GetCellText(1, 1), "240");
  EXPECT_EQ(g.GetCellText(1, 2), "混凝土");
  EXPECT_FALSE(g.IsEditing());

  // Read-only at any level refuses editing, and the cell keeps its text.
  const struct {
    const char* what;
    std::function<void(bool)> set;
  } levels[] = {
      {"grid", [&](bool on) { g.SetReadOnly(on); }},
      {"column", [&](bool on) { g.GetCol(1)->SetReadOnly(on); }},
      {"row", [&](bool on) { g.GetRowPtr(1)->SetReadOnly(on); }},
      {"cell", [&](bool on) { g.GetCell(1, 1)->SetReadOnly(on); }},
  };
  for (const auto& level : levels) {
    level.set(true);
    std::string error;
    EXPECT_FALSE(g.EditCell(1, 1, "9", &error)) << level.what;
    EXPECT_EQ(g.GetCellText(1, 1), "240") << level.what;
    level.set(false);
  }
}

// An editor of our own, counting how many were made and deleted.
struct CountingEditor : CSCellEdit {
  static inline int alive = 0;
  CountingEditor() { ++alive; }
  ~CountingEditor() override { --alive; }
};

TEST(CSGrid, the_grid_owns_the_editor_its_hook_makes_and_deletes_it_when_editing_ends) {
  struct Grid : CSGrid {
    CSCellCtrl* OnGetEditCtrl(CSGridCell&) override { return new CountingEditor; }
    bool OnBeforeEdit(CSGridCell& cell) override { return cell.GetColIndex() != 0; }
  } g;
  g.AppendColumn("a", 50);
  g.AppendColumn("b", 50);
  g.AppendRow();
  EXPECT_FALSE(g.BeginEdit(0, 0)) << "OnBeforeEdit refuses column 0";
  ASSERT_TRUE(g.BeginEdit(0, 1));
  EXPECT_EQ(CountingEditor::alive, 1);
  std::string error;
  g.GetEditCtrl()->Input("x", error);
  g.DeleteAll(); // the edited row goes: so does its editor
  EXPECT_EQ(CountingEditor::alive, 0);
  EXPECT_FALSE(g.IsEditing());
}

TEST(CSGrid, copies_columns_and_the_paste_buffer_keep_cells_aligned) {
  GridFixture f;
  CSGrid& g = f.grid;
  CSGridRow* a = g.GetRowPtr(0);
  a->SetText(1, "10");
  a->SetRowData(new CSRowData);
  CSGridRow* copy = g.InsertCopyAfter(a);
  ASSERT_TRUE(copy);
  EXPECT_EQ(CSGridShown(g), "A- A1 A2 A-* A1 A2 B");
  EXPECT_EQ(copy->GetText(1), "10");
  EXPECT_EQ(copy->GetRowData(), nullptr) << "row data stays with its row";

  g.InsertColumn(1, "新", 40);
  EXPECT_EQ(g.GetCellText(0, 2), "10");
  EXPECT_EQ(g.GetCell(0, 2)->GetColIndex(), 2);
  g.DeleteColumn(0);
  EXPECT_EQ(g.GetCellText(0, 1), "10");

  g.SelectRow(6);
  g.SelectRow(1, true);
  std::vector<CSGridRow*> rows;
  EXPECT_EQ(g.GetSelectedRows(rows), 2);
  EXPECT_EQ(rows[0], g.GetRowPtr(6)) << "selection order, not row order";
  EXPECT_EQ(g.CopySelected(), 2);
  g.PasteAfter(g.GetRowPtr(6));
  EXPECT_EQ(g.GetRowCount(), 9);

  // Columns 100 + 60 + 80 + 80 px wide after the changes: 40, 60, 80, 80.
  int row = -1, col = -1;
  EXPECT_TRUE(g.PtToCell(45, CSGrid::kHeaderHeight + 2 * CSGrid::kRowHeight + 1, row, col));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 1);
  EXPECT_FALSE(g.PtToCell(5, 5, row, col)) << "the header holds no cell";
}

TEST(CSGrid, tree_positions_written_by_serialize_are_read_back_by_create_tree_item) {
  CSGrid g(1, 10);
  g.AppendColumn("名称", 100);
  g.AppendColumn("编号", 40);
  CSGridTreeRow* brick = g.CreateTreeItem("墙体材料\\砌块", "加气混凝土砌块");
  brick->SetText(1, "7");
  g.CreateTreeItem("墙体材料\\砌块", "灰砂砖")->SetText(1, "8");
  g.CreateTreeItem("", "独立行")->SetText(1, "9");
  EXPECT_EQ(g.GetRootCount(), 2) << "the category is made once";
  EXPECT_EQ(brick->GetTreePosition(), "墙体材料\\砌块");
  EXPECT_EQ(g.GetTreeRow(0)->GetDataRowCount(), 2);

  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    for (int i = 0; i < g.GetRootCount(); ++i)
      g.GetRootRow(i)->AsTreeRow()->Serialize(ar);
  }
  file.SeekToBegin();
  CSGrid back(1, 10);
  back.AppendColumn("名称", 100);
  back.AppendColumn("编号", 40);
  CArchive ar(&file, CArchive::load);
  for (int n = 0; n < 3; ++n) {
    std::string position, name, id;
    ar >> position >> name >> id;
    back.CreateTreeItem(position, name)->SetText(1, id);
  }
  EXPECT_EQ(CSGridShown(back), "墙体材料- 砌块- 加气混凝土砌块 灰砂砖 独立行");
  EXPECT_EQ(back.FindAndSel("8"), 3);
  back.FoldAll();
  EXPECT_EQ(back.FindAndSel("灰砂砖"), 3) << "find unfolds the way to the row";
}

} // namespace

namespace {

TEST(CSGrid, a_hook_that_rewrites_the_text_decides_what_the_cell_takes_and_styles_and_alignment_hold) {
  struct Grid : CSGrid {
    using CSGrid::OnModified;
    bool OnModified(CSGridCell&, std::string& text) override {
      if (const auto at = text.find('#'); at != std::string::npos)
        text.erase(at, 1);
      return true;
    }
  } g;
  CWnd parent;
  parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 200));
  const unsigned style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER;
  ASSERT_TRUE(g.Create(&parent, 5, style));
  EXPECT_EQ(g.GetStyle(), style);
  g.AppendColumn("a", 50);
  g.AppendColumn("b", 50);
  g.GetCol(0)->SetTextAlign(DT_CENTER);
  g.AppendRow();
  g.SetCellText(0, 0, "1");
  ASSERT_TRUE(g.EditCell(0, 1, "x#y"));
  EXPECT_EQ(g.GetCellText(0, 1), "xy") << "the rewritten text is what the cell keeps";
  EXPECT_TRUE(g.OnBeginMoveRow(0)) << "rows may be dragged unless a grid says no";

  g.Invalidate();
  g.UpdateWindow();
  ASSERT_NE(g.GetLastPaint(), nullptr);
  const std::vector<CDCOp> texts = g.GetLastPaint()->Of(CDCOp::kText);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].format & 3u, DT_CENTER);
  EXPECT_EQ(texts[1].format & 3u, DT_LEFT);
}

} // namespace
