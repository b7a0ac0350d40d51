// CellEditorsTest.cpp - the grid's cell editors: numbers, numbers with a button, combo boxes and
// the month-and-day picker, with their end tests, their placement and how their edits end.
#include "foundation/CSCellButtonNumEdit.h"
#include "foundation/CSCellComboEx.h"
#include "foundation/CSCellDateTimeCtrl.h"
#include "foundation/CSCellNumEdit.h"
#include "foundation/CSGridEx.h"

#include "ui/CDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum Col { kNumber, kButton, kChoice, kName, kDate };

// A combo editor that counts how many of its kind live.
struct CountedCombo : CSCellComboEx {
  static inline int alive = 0;
  CountedCombo(CSGridCell* cell, int editable) : CSCellComboEx(cell, editable) { ++alive; }
  ~CountedCombo() override { --alive; }
};

// Columns: a number (2 decimals), a number with a button, a list-only choice, an editable name, a
// date. Widths 60, 60, 80, 80, 60; rows 20 pixels high under a 22-pixel header.
struct EditGrid : CSGridEx {
  int numberType = 1;
  int buttonReadOnly = 1;
  int selChanges = 0;
  std::vector<std::string> items = {"ABC", "abd", "钢筋混凝土框架结构墙体保温"};
  EditGrid() {
    for (auto [name, width] : {std::pair{"数值", 60}, {"按钮", 60}, {"选择", 80}, {"名称", 80}, {"日期", 60}})
      AppendColumn(name, width);
    GetCol(kButton)->SetRightButton(true);
  }
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override {
    switch (cell.GetColIndex()) {
    case kNumber:
      return new CSCellNumEdit(&cell, numberType, 2);
    case kButton:
      return new CSCellButtonNumEdit(&cell, 1, 2, buttonReadOnly);
    case kChoice:
      return new CountedCombo(&cell, 0);
    case kName:
      return new CountedCombo(&cell, 1);
    default:
      return new CSCellDateTimeCtrl(&cell);
    }
  }
  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override {
    for (const std::string& s : items)
      combo.AddString(s);
    CSGridEx::OnCellComboString(cell, combo);
  }
  void OnCellComboSelChange(CSGridCell&, CComboBox&) override { ++selChanges; }
  bool OnCellButtonDown(CSGridCell&, std::string& text) override {
    text = "9.5";
    return true;
  }
};

struct Editors : ::testing::Test {
  CWnd parent;
  CWnd elsewhere; // a window outside the grid, to take the focus
  EditGrid grid;
  void SetUp() override {
    parent.CreateChild(nullptr, 1, CRect(0, 0, 500, 400));
    elsewhere.CreateChild(&parent, 2, CRect(0, 300, 50, 320));
    ASSERT_TRUE(grid.CreateChild(&parent, 500, CRect(0, 0, 400, 200)));
    grid.AppendRow();
    grid.AppendRow();
  }
  void TearDown() override {
    grid.EndEdit(false);
    CWnd::PumpMessages(); // the editors whose edit ended go
  }
  template <class E> E* Begin(int row, int col, const std::string& text) {
    grid.SetCellText(row, col, text);
    EXPECT_TRUE(grid.BeginEdit(row, col));
    return dynamic_cast<E*>(grid.GetEditCtrl());
  }
  CRect RectOf(const CWnd* w) const {
    CRect r;
    w->GetWindowRect(&r);
    return r;
  }
};

TEST_F(Editors, a_date_cell_opens_on_its_month_and_day_or_on_31_december) {
  const struct {
    const char* cell;
    int month, day;
  } cases[] = {
      {"12-31", 12, 31}, {"7-4", 7, 4},
      {"2024-03-15", 3, 15}, // a full date: its last two parts
      {" 3- 5", 3, 5},       // blanks before the digits are read over, as the C library does
      {"2-29", 12, 31},      // the schedule year has no 29 February
      {"4-31", 12, 31},      {"13-01", 12, 31}, {"0-10", 12, 31},
      {"", 12, 31},          {"abc", 12, 31},    {"5", 12, 31},
  };
  for (const auto& c : cases) {
    auto* picker = Begin<CSCellDateTimeCtrl>(1, kDate, c.cell);
    ASSERT_NE(picker, nullptr) << c.cell;
    SYSTEMTIME t;
    picker->GetTime(t);
    EXPECT_EQ(t, (SYSTEMTIME{2000, c.month, c.day, 0, 0, 0})) << c.cell;
    std::string shown;
    picker->GetNewText(shown);
    char expected[8];
    std::snprintf(expected, sizeof expected, "%02d-%02d", c.month, c.day);
    EXPECT_EQ(shown, expected) << c.cell;
    EXPECT_TRUE(picker->IsModified()) << "modified from the start";
    grid.EndEdit(true);
    EXPECT_EQ(grid.GetCellText(1, kDate), expected) << c.cell << ": the cell takes the date as shown";
  }
}

TEST_F(Editors, the_picker_sits_over_the_cell_in_the_year_2000_and_swallows_f2) {
  auto* picker = Begin<CSCellDateTimeCtrl>(1, kDate, "02-28");
  ASSERT_NE(picker, nullptr);
  // Cell (1, 4): x 280..340, y 42..62.
  EXPECT_EQ(RectOf(picker), CRect(279, 41, 340, 63));
  EXPECT_EQ(picker->GetParent(), &grid);
  EXPECT_EQ(picker->GetFormat(), "MM'-'dd");
  EXPECT_EQ(picker->GetStyle() & (DTS_UPDOWN | DTS_SHOWNONE | DTS_RIGHTALIGN), DTS_UPDOWN | DTS_SHOWNONE | DTS_RIGHTALIGN);
  SYSTEMTIME first, last;
  picker->GetRange(&first, &last);
  EXPECT_EQ(first, (SYSTEMTIME{2000, 1, 1, 0, 0, 0}));
  EXPECT_EQ(last, (SYSTEMTIME{2000, 12, 31, 23, 0, 0}));
  EXPECT_EQ(CWnd::GetFocus(), picker);
  EXPECT_TRUE(grid.IsActiveShown());
  EXPECT_EQ((std::vector<int>{picker->IsLeftEnd(), picker->IsRightEnd(), picker->IsUpEnd(), picker->IsDownEnd()}),
            (std::vector<int>{0, 0, 1, 1}));

  picker->SendMessage(WM_KEYDOWN, VK_F2);
  EXPECT_EQ(picker->GetText(), "02-28") << "F2 does nothing";
  picker->SendMessage(WM_KEYDOWN, VK_RIGHT); // to the day
  picker->SendMessage(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(picker->GetText(), "02-29") << "other keys work as usual: 2000 has a 29 February";

  std::string error;
  EXPECT_FALSE(picker->Input("02-30", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(picker->Input("11-05", error)) << error;
  grid.EndEdit(true);
  EXPECT_EQ(grid.GetCellText(1, kDate), "11-05");
}

TEST_F(Editors, losing_the_focus_ends_the_edit_and_switches_the_active_cell_off_outside_the_grid) {
  auto* picker = Begin<CSCellDateTimeCtrl>(0, kDate, "6-1");
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->IsMyFocus(picker));
  EXPECT_FALSE(picker->IsMyFocus(&elsewhere));
  grid.SetFocus(); // the grid itself: the edit ends, the active cell stays shown
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_TRUE(grid.IsActiveShown());
  EXPECT_EQ(grid.GetCellText(0, kDate), "06-01");

  auto* combo = Begin<CountedCombo>(0, kName, "砖墙");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(CWnd::GetFocus(), combo);
  EXPECT_EQ(CountedCombo::alive, 1);
  std::string error;
  ASSERT_TRUE(combo->Input("砖墙240", error));
  elsewhere.SetFocus(); // out of the grid
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_FALSE(grid.IsActiveShown());
  EXPECT_EQ(grid.GetCellText(0, kName), "砖墙240");
  EXPECT_FALSE(combo->IsWindow()) << "its window is gone";
  EXPECT_EQ(CountedCombo::alive, 1) << "the editor that ended its own edit lives until its handler is done";
  CWnd::PumpMessages();
  EXPECT_EQ(CountedCombo::alive, 0);
}

TEST_F(Editors, a_list_only_combo_selects_the_first_item_starting_with_the_cell_text_and_reports_no_change_untouched) {
  const struct {
    const char* cell;
    int selected;
  } cases[] = {{"ABC", 0}, {"ab", 0}, {"abd", 1}, {"钢筋", 2}, {"木", -1}};
  for (const auto& c : cases) {
    auto* combo = Begin<CountedCombo>(1, kChoice, c.cell);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCurSel(), c.selected) << c.cell;
    EXPECT_FALSE(combo->IsModified()) << c.cell;
    grid.EndEdit(true);
    EXPECT_EQ(grid.GetCellText(1, kChoice), c.cell) << "an untouched box changes nothing";
  }
  auto* combo = Begin<CountedCombo>(1, kChoice, "木");
  std::string error;
  EXPECT_FALSE(combo->Input("石", error)) << "not in the list";
  EXPECT_TRUE(combo->Input("abd", error)) << error;
  EXPECT_TRUE(combo->IsModified());
  EXPECT_EQ(grid.selChanges, 1);
  EXPECT_EQ((std::vector<int>{combo->IsLeftEnd(), combo->IsRightEnd(), combo->IsUpEnd(), combo->IsDownEnd()}),
            (std::vector<int>{1, 1, 0, 0}));
  grid.EndEdit(true);
  EXPECT_EQ(grid.GetCellText(1, kChoice), "abd");
}

TEST_F(Editors, the_combo_sits_over_the_cell_with_the_grid_font_and_a_list_as_wide_as_its_longest_string) {
  auto* combo = Begin<CountedCombo>(1, kChoice, "ABC");
  ASSERT_NE(combo, nullptr);
  // Cell (1, 2): x 120..200, y 42..62; the box reaches 18 cells down with its list.
  EXPECT_EQ(RectOf(combo), CRect(119, 41, 200, 41 + 360));
  EXPECT_EQ(combo->GetItemHeight(-1), 16) << "the row's 16 + 4 pixels less 4";
  EXPECT_EQ(combo->GetDroppedWidth(), 156) << "13 characters of 12 pixels";
  EXPECT_EQ(combo->GetFont(), nullptr) << "a grid without a font leaves the system font";
  EXPECT_TRUE(combo->GetStyle() & WS_VSCROLL);
  grid.EndEdit(false);

  CFont font;
  font.CreatePointFont(90, "宋体");
  grid.SetFont(&font);
  grid.SetRowHeights(18, 6);
  combo = Begin<CountedCombo>(1, kChoice, "ABC");
  EXPECT_EQ(combo->GetFont(), &font);
  EXPECT_EQ(combo->GetItemHeight(-1), 20);
  EXPECT_EQ(RectOf(combo), CRect(119, 22 + 24 - 1, 200, 22 + 24 - 1 + 18 * 24));
  grid.EndEdit(false);
  grid.SetFont(nullptr);
}

TEST_F(Editors, an_editable_combo_leaves_by_the_arrows_only_at_the_ends_of_its_selection) {
  auto* combo = Begin<CountedCombo>(0, kName, "砖墙");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetText(), "砖墙");
  const struct {
    int start, end;
    int left, right;
  } cases[] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 2, 0, 1}, {2, 2, 0, 1}, {0, 2, 0, 1}};
  for (const auto& c : cases) {
    combo->SetEditSel(c.start, c.end);
    EXPECT_EQ(combo->IsLeftEnd(), c.left) << c.start << "," << c.end;
    EXPECT_EQ(combo->IsRightEnd(), c.right) << c.start << "," << c.end;
    EXPECT_EQ(combo->IsUpEnd(), 0);
    EXPECT_EQ(combo->IsDownEnd(), 0);
  }
  EXPECT_FALSE(combo->IsModified());
  combo->UserType("砖墙370");
  EXPECT_TRUE(combo->IsModified()) << "typing marks it";
  EXPECT_EQ(grid.selChanges, 0);
}

TEST_F(Editors, number_editors_undo_what_is_no_number_and_a_read_only_one_refuses_typing) {
  std::string error;
  EXPECT_TRUE(grid.EditCell(0, kNumber, "12.5", &error)) << error;
  EXPECT_EQ(grid.GetCellText(0, kNumber), "12.5");
  EXPECT_FALSE(grid.EditCell(0, kNumber, "12a", &error));
  EXPECT_EQ(grid.GetCellText(0, kNumber), "12.5") << "the refused input leaves the cell";
  grid.numberType = 0; // plain text
  EXPECT_TRUE(grid.EditCell(0, kNumber, "约 12", &error)) << error;
  EXPECT_EQ(grid.GetCellText(0, kNumber), "约 12");

  // Read-only: no keystroke changes the text, not even one the numeric logic would undo by
  // writing its value back (an empty cell would show the logic's minimum).
  auto* edit = Begin<CSCellButtonNumEdit>(1, kButton, "");
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->GetEdit().IsReadOnly());
  for (unsigned key : {unsigned('5'), unsigned('x'), unsigned(VK_BACK)})
    edit->GetEdit().SendMessage(WM_CHAR, key, 1);
  EXPECT_EQ(edit->GetEditText(), "");
  EXPECT_FALSE(edit->Input("5", error));
  EXPECT_FALSE(edit->IsModified());
  EXPECT_TRUE(edit->PressButton()) << "the button still works";
  EXPECT_TRUE(edit->IsModified());
  grid.EndEdit(true);
  EXPECT_EQ(grid.GetCellText(1, kButton), "9.5");

  grid.buttonReadOnly = 0;
  EXPECT_TRUE(grid.EditCell(1, kButton, "3.25", &error)) << error;
  EXPECT_EQ(grid.GetCellText(1, kButton), "3.25");
  EXPECT_FALSE(grid.EditCell(1, kButton, "3.2.5", &error));
}

TEST_F(Editors, the_number_editor_sits_over_the_cell_and_keeps_to_its_text_ends) {
  auto* edit = Begin<CSCellNumEdit>(1, kNumber, "240");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(RectOf(edit->GetWnd()), CRect(0, 42, 60, 62));
  EXPECT_EQ(edit->GetWnd()->GetParent(), &grid);
  edit->GetEdit().SetSel(0, 0);
  EXPECT_EQ(edit->IsLeftEnd(), 1);
  EXPECT_EQ(edit->IsRightEnd(), 0);
  edit->GetEdit().SetSel(3, 3);
  EXPECT_EQ(edit->IsLeftEnd(), 0);
  EXPECT_EQ(edit->IsRightEnd(), 1);
  EXPECT_EQ(edit->GetPrecision(), 2);
}

} // namespace
