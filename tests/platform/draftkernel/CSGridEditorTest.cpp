// CSGridEditorTest.cpp - the cell-editor contract of the grid: placement over the cell, the
// modified flag, editors that end their own edit, row heights, the active cell, and painting.
#include "draftkernel/CSCellEdit.h"
#include "draftkernel/CSGrid.h"

#include "ui/CDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An edit editor that counts the living ones and ends its own edit when its edit box loses the
// focus, the way a real editor's handler does.
struct FocusEditor : CSCellEdit {
  static inline int alive = 0;
  bool refuseCreate = false;
  FocusEditor() {
    ++alive;
    m_edit.GetMessageMap().OnMessage(WM_KILLFOCUS, [this](WPARAM, LPARAM) {
      if (CSGrid* g = GetCell()->GetGrid())
        g->EndEdit();
      GetEditText(); // the editor is still there after the grid ended its edit
      return LRESULT(0);
    });
  }
  ~FocusEditor() override { --alive; }
  bool Create(const CRect& rect) override { return !refuseCreate && CSCellEdit::Create(rect); }
};

struct Grid : CSGrid {
  bool refuse = false;
  std::vector<std::string> colours; // text colour of each cell as the paint hook sees it
  CSCellCtrl* OnGetEditCtrl(CSGridCell&) override {
    auto* e = new FocusEditor;
    e->refuseCreate = refuse;
    return e;
  }
  void OnBeforeRefresh(CSGridCell& cell) override {
    if (cell.GetText() == "红")
      GetPaintDC()->SetTextColor(RGB(255, 0, 0));
  }
};

struct GridEditing : ::testing::Test {
  CWnd parent, other;
  Grid grid;
  void SetUp() override {
    parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 300));
    other.CreateChild(&parent, 2, CRect(0, 250, 40, 270));
    grid.CreateChild(&parent, 500, CRect(0, 0, 300, 200));
    grid.AppendColumn("名称", 50);
    grid.AppendColumn("厚度", 60);
    grid.AppendRow()->SetText(0, "砖");
    grid.AppendRow()->SetText(0, "红");
  }
  void TearDown() override { CWnd::PumpMessages(); }
};

TEST_F(GridEditing, the_editor_window_sits_over_the_cell_and_only_a_modified_editor_changes_it) {
  ASSERT_TRUE(grid.BeginEdit(1, 1));
  CWnd* w = grid.GetEditCtrl()->GetWnd();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetParent(), &grid);
  CRect r;
  w->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(50, 42, 110, 62));
  EXPECT_TRUE(w->IsWindowVisible());
  EXPECT_TRUE(grid.HasFocus(w));
  EXPECT_FALSE(grid.HasFocus(&other));
  EXPECT_FALSE(grid.HasFocus(nullptr));

  grid.GetEditCtrl()->SetNewText("240"); // shown, not modified
  EXPECT_FALSE(grid.EndEdit(true));
  EXPECT_EQ(grid.GetCellText(1, 1), "");
  EXPECT_FALSE(w->IsWindow()) << "the window goes when the edit ends";

  ASSERT_TRUE(grid.BeginEdit(1, 1));
  grid.GetEditCtrl()->SetNewText("240");
  grid.GetEditCtrl()->SetModified(1);
  EXPECT_TRUE(grid.EndEdit(true));
  EXPECT_EQ(grid.GetCellText(1, 1), "240");
}

TEST_F(GridEditing, an_editor_ending_its_own_edit_lives_until_the_posted_messages_are_delivered) {
  const int before = FocusEditor::alive;
  ASSERT_TRUE(grid.BeginEdit(0, 1));
  CWnd* w = grid.GetEditCtrl()->GetWnd();
  w->SetFocus();
  std::string error;
  ASSERT_TRUE(grid.GetEditCtrl()->Input("370", error));
  other.SetFocus(); // the editor's handler ends the edit
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.GetCellText(0, 1), "370");
  EXPECT_EQ(FocusEditor::alive, before + 1);
  CWnd::PumpMessages();
  EXPECT_EQ(FocusEditor::alive, before);

  grid.refuse = true;
  EXPECT_FALSE(grid.BeginEdit(0, 1)) << "an editor that cannot place itself edits nothing";
  EXPECT_FALSE(grid.IsEditing());
}

TEST_F(GridEditing, a_row_is_its_text_height_and_spacing_and_the_valid_rows_and_columns_are_checked) {
  EXPECT_EQ(grid.GetRowHeight(), CSGrid::kRowHeight);
  grid.SetRowHeights(18, 6);
  EXPECT_EQ(grid.GetCell(1, 0)->GetRect(), CRect(0, 46, 50, 70));
  int row = -1, col = -1;
  ASSERT_TRUE(grid.PtToCell(10, 69, row, col));
  EXPECT_EQ(row, 1);
  EXPECT_FALSE(grid.PtToCell(10, 70, row, col));
  const struct {
    int index;
    bool row, col;
  } cases[] = {{-1, false, false}, {0, true, true}, {1, true, true}, {2, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(grid.AssertValidRow(c.index), c.row) << c.index;
    EXPECT_EQ(grid.AssertValidCol(c.index), c.col) << c.index;
  }
  std::string tip;
  EXPECT_FALSE(grid.OnCellTip(0, 0, tip)) << "a plain grid gives no tips";
}

TEST_F(GridEditing, the_active_cell_display_is_switched_and_showing_it_unfolds_its_row) {
  CSGrid tree(1);
  tree.AppendColumn("名称", 80);
  CSGridTreeRow* top = tree.AppendRow()->AsTreeRow();
  CSGridTreeRow* child = tree.AppendChildRow(top);
  child->SetText(0, "内墙");
  top->Fold();
  tree.FindAndSel("内墙");
  EXPECT_FALSE(top->IsFold());
  tree.ShowActive(0);
  EXPECT_FALSE(tree.IsActiveShown());
  top->Fold();
  tree.ShowActive(0);
  EXPECT_TRUE(top->IsFold()) << "switching off unfolds nothing";
  tree.ShowActive(1);
  EXPECT_TRUE(tree.IsActiveShown());
  EXPECT_FALSE(top->IsFold());
}

TEST_F(GridEditing, painting_fills_each_cell_in_its_colours_which_the_hook_may_change) {
  grid.GetCell(0, 1)->SetBackColor(RGB(0, 0, 255));
  grid.Invalidate();
  grid.UpdateWindow();
  ASSERT_NE(grid.GetLastPaint(), nullptr);
  const auto fills = grid.GetLastPaint()->Of(CDCOp::kFill);
  const auto texts = grid.GetLastPaint()->Of(CDCOp::kText);
  ASSERT_EQ(fills.size(), 4u);
  EXPECT_EQ(fills[0].color, RGB(255, 255, 255));
  EXPECT_EQ(fills[1].color, RGB(0, 0, 255)) << "the cell's own colour";
  EXPECT_EQ(fills[1].rect, CRect(50, 22, 110, 42));
  EXPECT_EQ(texts[0].text, "砖");
  EXPECT_EQ(texts[0].color, RGB(0, 0, 0));
  EXPECT_EQ(texts[2].text, "红");
  EXPECT_EQ(texts[2].color, RGB(255, 0, 0)) << "the hook's colour";
  EXPECT_EQ(grid.GetPaintDC(), nullptr) << "only while painting";
}

} // namespace
