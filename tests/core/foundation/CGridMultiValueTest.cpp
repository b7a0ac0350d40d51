// CGridMultiValueTest.cpp - the multi-value grid over the simulation input test schema: its
// columns, the editor and combo list of each value type, the blank marker, tips and its height.
#include "core/foundation/MultiValueFixture.h"

#include "foundation/CGridMultiValue.h"
#include "foundation/CSCellButtonNumEdit.h"
#include "foundation/CSCellComboEx.h"

#include "draftkernel/CSCellEdit.h"
#include "ui/CDC.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

class GridMultiValue : public MultiValueFixture {
protected:
  void SetUp() override {
    MultiValueFixture::SetUp();
    m_parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 600));
  }
  // A fresh grid in the parent window, filled from `row`.
  std::unique_ptr<CGridMultiValue> Grid(IMultiValueRow* row) {
    auto g = std::make_unique<CGridMultiValue>();
    EXPECT_TRUE(g->Create(&m_parent, 1001, 0));
    g->Init(row);
    return g;
  }
  static std::vector<std::string> Items(const CComboBox& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i)
      items.push_back(combo.GetLBText(i));
    return items;
  }

  CWnd m_parent;
};

TEST_F(GridMultiValue, has_a_read_only_centred_index_column_and_no_rows_without_row_data) {
  CGridMultiValue g;
  ASSERT_EQ(g.GetColumnCount(), 2);
  EXPECT_EQ(g.GetCol(0)->GetName(), "序号");
  EXPECT_EQ(g.GetCol(0)->GetWidth(), 30);
  EXPECT_TRUE(g.GetCol(0)->IsReadOnly());
  EXPECT_EQ(g.GetCol(0)->GetTextAlign(), DT_CENTER);
  EXPECT_EQ(g.GetCol(1)->GetName(), "属性值");
  EXPECT_EQ(g.GetCol(1)->GetWidth(), 80);
  EXPECT_FALSE(g.GetCol(1)->IsReadOnly());
  EXPECT_EQ(g.GetGridOption() & 0xC00u, 0xC00u);
  EXPECT_FALSE(g.IsTreeGrid());
  EXPECT_FALSE(g.OnBeginMoveCol(1));
  EXPECT_FALSE(g.OnBeginMoveRow(0));

  EXPECT_FALSE(g.Init(nullptr));
  EXPECT_EQ(g.GetRowCount(), 0);
  EXPECT_EQ(g.GetRowDatas(), nullptr);
  long diff = 12345;
  EXPECT_EQ(g.ResizeWindowHeight(diff), 0);
  EXPECT_EQ(diff, 12345) << "no rows: the difference is not touched";
  std::string text = "old";
  g.CombString(text);
  EXPECT_EQ(text, "");
}

TEST_F(GridMultiValue, the_editor_follows_the_value_type_with_the_column_options_off) {
  CPrObject& day = Object("DAY-SCHEDULE");
  CPrObject& week = Object("WEEK-SCHEDULE");
  CPrObject& year = Object("SCHEDULE");
  CPrObject& system = Object("SYSTEM");
  enum Kind { kDefault, kListOnly, kEditable, kDateShown };
  const struct {
    CPrObject* obj;
    const char* keyword;
    Kind kind;
  } cases[] = {
      {&day, "HOURS", kDefault},           // Int
      {&day, "VALUES", kDefault},          // Real
      {&week, "DAYS", kEditable},          // Text
      {&system, "SYSTEM-TYPE", kListOnly}, // Choice
      {&week, "DAY-SCHEDULE", kListOnly},  // ObjectList
      {&year, "THRU", kDateShown},         // Date
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    auto row = Row(*c.obj, c.keyword);
    auto g = Grid(row.get());
    CSGridCol* col = g->GetCol(1);
    col->SetComboSel(true);
    col->SetRightButton(true);
    EXPECT_FALSE(g->BeginEdit(0, 0)) << "the index cannot be edited";
    ASSERT_TRUE(g->BeginEdit(0, 1));
    EXPECT_FALSE(col->IsCombo());
    EXPECT_FALSE(col->HasRightButton());
    CSCellCtrl* editor = g->GetEditCtrl();
    ASSERT_NE(editor, nullptr);
    auto* combo = dynamic_cast<CSCellComboEx*>(editor);
    auto* date = dynamic_cast<CSCellButtonNumEdit*>(editor);
    switch (c.kind) {
    case kDefault:
      EXPECT_EQ(typeid(*editor), typeid(CSCellEdit)) << "the grid's own edit box";
      break;
    case kListOnly:
    case kEditable:
      ASSERT_NE(combo, nullptr);
      EXPECT_EQ(combo->IsEditable() != 0, c.kind == kEditable);
      break;
    case kDateShown:
      ASSERT_NE(date, nullptr);
      EXPECT_NE(date->IsReadOnly(), 0);
      EXPECT_EQ(date->GetEditType(), 0);
      EXPECT_EQ(date->GetPrecision(), 0);
      break;
    }
    g->EndEdit(false);
  }
}

TEST_F(GridMultiValue, combo_lists_start_with_the_blank_marker_and_select_by_prefix) {
  CPrObject& system = Object("SYSTEM");
  CPrObject& night = Object("DAY-SCHEDULE");
  night.SetUniqueName("Night");
  CPrObject& week = Object("WEEK-SCHEDULE");
  auto choice = Row(system, "SYSTEM-TYPE");
  auto objects = Row(week, "DAY-SCHEDULE");
  auto text = Row(week, "DAYS");

  // The object list: the names the keyword may take, then the entries that make a new one.
  std::vector<std::string> objectItems{"[空白]"};
  ASSERT_TRUE(objects->GetValueDisplayList(objectItems));
  ASSERT_TRUE(objects->GetNewValueDisplayList(objectItems));
  ASSERT_EQ(objectItems.size(), 3u);
  EXPECT_EQ(objectItems[1], "Night");
  EXPECT_EQ(objectItems[2].rfind("[新建:日时间表]", 0), 0u) << objectItems[2];

  const struct {
    IMultiValueRow* row;
    const char* cell;
    std::vector<std::string> items;
    int selected; // -1: nothing
  } cases[] = {
      {choice.get(), "变风", {"[空白]", "单区", "变风量", "窗机"}, 2},
      {choice.get(), "热水", {"[空白]", "单区", "变风量", "窗机"}, -1}, // no item starts so
      {choice.get(), "", {"[空白]", "单区", "变风量", "窗机"}, 0},     // every item starts with ""
      {objects.get(), "nIGHT", objectItems, 1},                         // case does not matter
      {objects.get(), "[新建", objectItems, 2},
      {text.get(), "星期一", {"[空白]"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    auto g = Grid(c.row);
    g->SetCellText(0, 1, c.cell);
    ASSERT_TRUE(g->BeginEdit(0, 1));
    auto* combo = dynamic_cast<CSCellComboEx*>(g->GetEditCtrl());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Items(*combo), c.items);
    EXPECT_EQ(combo->GetCurSel(), c.selected);
    g->EndEdit(false);
  }
}

TEST_F(GridMultiValue, the_blank_marker_is_removed_from_values_and_kept_in_the_index_column) {
  CPrObject& system = Object("SYSTEM");
  CPrObject& week = Object("WEEK-SCHEDULE");
  auto choice = Row(system, "SYSTEM-TYPE", "PTAC");
  auto text = Row(week, "DAYS", "甲,乙");

  auto list = Grid(choice.get());
  EXPECT_EQ(list->GetCellText(0, 1), "窗机");
  ASSERT_TRUE(list->EditCell(0, 1, "[空白]"));
  EXPECT_EQ(list->GetCellText(0, 1), "") << "choosing the marker empties the cell";

  auto typed = Grid(text.get());
  ASSERT_TRUE(typed->EditCell(1, 1, "前[空白]后[空白]"));
  EXPECT_EQ(typed->GetCellText(1, 1), "前后");
  std::string joined;
  typed->CombString(joined);
  EXPECT_EQ(joined, "甲,前后");

  // Only value cells lose the marker, and every text is accepted.
  std::string index = "[空白]";
  EXPECT_EQ(typed->_OnModified(*typed->GetCell(0, 0), index, false), 1);
  EXPECT_EQ(index, "[空白]");
  std::string value = "x[空白]";
  EXPECT_EQ(typed->_OnModified(*typed->GetCell(0, 1), value, false), 1);
  EXPECT_EQ(value, "x");
}

TEST_F(GridMultiValue, tips_give_the_note_and_the_range) {
  Keyword("DAY-SCHEDULE", "HOURS").SetNote("开始和结束的时刻");
  Keyword("WEEK-SCHEDULE", "DAYS").SetNote("一周中的日子");
  CPrObject& day = Object("DAY-SCHEDULE");
  CPrObject& week = Object("WEEK-SCHEDULE");
  CPrObject& system = Object("SYSTEM");
  auto hours = Row(day, "HOURS");
  auto days = Row(week, "DAYS");
  auto silent = Row(system, "SYSTEM-TYPE"); // no note, no range
  CExRowDatas unbound;                       // no keyword at all
  const struct {
    IMultiValueRow* row;
    int col;
    const char* tip; // "" : no tip
  } cases[] = {
      {hours.get(), 0, "开始和结束的时刻"}, {hours.get(), 1, "1 ~ 24"}, {days.get(), 0, "一周中的日子"},
      {days.get(), 1, "一周中的日子"},      {silent.get(), 0, ""},       {silent.get(), 1, ""},
      {&unbound, 0, ""},                    {&unbound, 1, ""},
  };
  for (const auto& c : cases) {
    auto g = Grid(c.row);
    ASSERT_GE(g->GetRowCount(), 1);
    std::string tip;
    EXPECT_EQ(g->OnCellTip(0, c.col, tip), *c.tip != '\0') << c.col << " " << c.tip;
    if (*c.tip) {
      EXPECT_EQ(tip, c.tip);
    }
  }
}

TEST_F(GridMultiValue, the_height_fits_the_rows_and_the_header_unless_the_window_is_too_short) {
  CPrObject& week = Object("WEEK-SCHEDULE");
  auto days = Row(week, "DAYS"); // 4 rows
  const struct {
    int windowHeight;
    int textHeight, spacing;
    int result;
    long diff;
    int heightAfter;
  } cases[] = {
      {450, 16, 4, 1, 450 - (5 * 20 + 2), 5 * 20 + 2}, // 4 rows and the header at 20 pixels, 2 of border
      {102, 16, 4, 1, 0, 102},                         // fits already: stays
      {60, 16, 4, 0, 60 - 102, 60},                    // too short: left as it is
      {450, 18, 6, 1, 450 - (5 * 24 + 2), 5 * 24 + 2}, // the row height is both parts together
  };
  for (const auto& c : cases) {
    auto g = Grid(days.get());
    g->SetRowHeights(c.textHeight, c.spacing);
    g->MoveWindow(CRect(7, 9, 7 + 150, 9 + c.windowHeight));
    long diff = 999;
    EXPECT_EQ(g->ResizeWindowHeight(diff), c.result) << c.windowHeight;
    EXPECT_EQ(diff, c.diff);
    CRect r;
    g->GetWindowRect(&r);
    EXPECT_EQ(r, CRect(7, 9, 7 + 150, 9 + c.heightAfter));
  }
}

} // namespace
