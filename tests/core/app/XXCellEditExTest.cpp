// XXCellEditExTest.cpp - the exported cell editor: typed characters for free text and numbers,
// read-only, typed-ahead characters dropped, deletion through either base.
#include "app/XXCellEditEx.h"

#include "draftkernel/CSGrid.h"
#include "ui/CEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The editor with its protected hooks opened for the test, counting the live ones.
struct XXCellEditExProbe : XXCellEditEx {
  static inline int alive = 0;
  XXCellEditExProbe(CSGridCell& cell, int type, int precision, int readOnly) : XXCellEditEx(cell, type, precision, readOnly) { ++alive; }
  ~XXCellEditExProbe() override { --alive; }
  using XXCellEditEx::PeekMessage;
  using XXCellEditEx::SetSel;
};

// Column 0 edits with type `type` at precision 2, read-only by `readOnly`.
struct EditGrid : CSGrid {
  int type = 0;
  int readOnly = 0;
  EditGrid() { AppendColumn("值", 80); }
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override { return new XXCellEditExProbe(cell, type, 2, readOnly); }
};

struct CellEditEx : ::testing::Test {
  CWnd parent;
  CWnd other;
  EditGrid grid;
  void SetUp() override {
    parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 200));
    other.CreateChild(&parent, 2, CRect(0, 150, 50, 170));
    ASSERT_TRUE(grid.CreateChild(&parent, 500, CRect(0, 0, 200, 100)));
    grid.AppendRow();
  }
  void TearDown() override {
    grid.EndEdit(false);
    CWnd::PumpMessages();
  }
  // Opens the editor on an empty cell and types `keys` one WM_CHAR each; the text it then shows.
  std::string Type(int type, int readOnly, const std::string& start, const std::string& keys) {
    grid.type = type;
    grid.readOnly = readOnly;
    grid.SetCellText(0, 0, start);
    EXPECT_TRUE(grid.BeginEdit(0, 0));
    auto* ed = dynamic_cast<XXCellEditExProbe*>(grid.GetEditCtrl());
    EXPECT_NE(ed, nullptr);
    if (!ed)
      return "<no editor>";
    CEdit& edit = ed->GetEdit();
    edit.SetSel(static_cast<int>(edit.GetText().size()), -1);
    for (char c : keys)
      edit.SendMessage(WM_CHAR, static_cast<unsigned char>(c), 1);
    const std::string text = edit.GetText();
    grid.EndEdit(false);
    CWnd::PumpMessages();
    return text;
  }
};

TEST_F(CellEditEx, typed_characters_free_text_and_numbers_at_precision_two) {
  const struct {
    int type;
    const char* keys;
    const char* shown;
  } cases[] = {
      // Free text takes every character as typed.
      {0, "12.5", "12.5"},
      {0, "-a.b x", "-a.b x"},
      {0, "1.2.3", "1.2.3"},
      // Numbers: a lone sign is the start of one; a keystroke that leaves no number puts the value
      // before it back (with the decimals it needs) and selects it all, so the next key replaces it.
      {1, "12.5", "12.5"},
      {1, "-3", "-3"},
      {1, "-", "-"},
      {1, "5x", "5"},
      {1, "1.5a", "1.5"},
      {1, "1a2", "2"},
      {1, "1.2.3", "3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Type(c.type, 0, "", c.keys), c.shown) << "type " << c.type << " keys " << c.keys;
}

TEST_F(CellEditEx, a_read_only_editor_takes_no_typing_but_keeps_its_text_selectable) {
  for (int type : {0, 1}) {
    EXPECT_EQ(Type(type, 1, "7.5", "123-a"), "7.5") << type;
    grid.type = type;
    grid.readOnly = 1;
    ASSERT_TRUE(grid.BeginEdit(0, 0));
    auto* ed = dynamic_cast<XXCellEditExProbe*>(grid.GetEditCtrl());
    ASSERT_NE(ed, nullptr);
    EXPECT_TRUE(ed->GetEdit().IsReadOnly());
    ed->SetSel(0, -1);
    int from = -1, to = -1;
    ed->GetEdit().GetSel(from, to);
    EXPECT_EQ(std::make_pair(from, to), std::make_pair(0, 3)) << "selectable";
    std::string error;
    EXPECT_FALSE(ed->Input("1", error));
    grid.EndEdit(false);
    CWnd::PumpMessages();
  }
  EXPECT_EQ(Type(0, 0, "7.5", "x"), "7.5x") << "not read-only: typing goes on";
}

TEST_F(CellEditEx, peek_drops_only_the_editors_waiting_characters) {
  grid.type = 1;
  ASSERT_TRUE(grid.BeginEdit(0, 0));
  auto* ed = dynamic_cast<XXCellEditExProbe*>(grid.GetEditCtrl());
  ASSERT_NE(ed, nullptr);
  CEdit& edit = ed->GetEdit();
  edit.PostMessage(WM_CHAR, '1', 1);
  edit.PostMessage(WM_CHAR, '2', 1);
  edit.PostMessage(WM_KEYDOWN, 0x25, 1);
  other.PostMessage(WM_CHAR, '3', 1);
  ed->PeekMessage();
  EXPECT_EQ(edit.RemovePostedMessages(WM_CHAR, WM_CHAR), 0);
  EXPECT_EQ(edit.RemovePostedMessages(WM_KEYDOWN, WM_KEYDOWN), 1) << "its other messages stay";
  EXPECT_EQ(other.RemovePostedMessages(WM_CHAR, WM_CHAR), 1) << "another window's characters stay";
  grid.EndEdit(false);
  CWnd::PumpMessages();
}

// Deleting through the cell-control side, the button edit or the numeric side deletes the whole
// editor (the sanitizer build checks that each deletion is clean).
TEST_F(CellEditEx, deletion_through_each_base_deletes_the_whole_editor) {
  CSGridCell* cell = grid.GetCell(0, 0);
  ASSERT_NE(cell, nullptr);
  const int before = XXCellEditExProbe::alive;
  CSCellCtrl* asCell = new XXCellEditExProbe(*cell, 1, 2, 0);
  CNumLogic* asLogic = new XXCellEditExProbe(*cell, 0, 2, 1);
  CSCellButtonEdit* asButton = new XXCellEditExProbe(*cell, 1, 3, 0);
  EXPECT_EQ(XXCellEditExProbe::alive, before + 3);
  delete asCell;
  delete asLogic;
  delete asButton;
  EXPECT_EQ(XXCellEditExProbe::alive, before);
}

} // namespace
