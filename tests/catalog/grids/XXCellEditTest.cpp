// XXCellEditTest.cpp - the number cell editor: edit type 1 lets only a number through, any other
// type every character.
#include "grids/XXCellEdit.h"

#include "draftkernel/CSGrid.h"
#include "ui/CWnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Overriding OnGetEditCtrl is how the tested editor gets into the grid; EditCell then works
// through it.
class NumberGrid : public CSGrid {
public:
  // Handed over when an editor is built, so changing it between edits switches the behaviour on
  // the same grid.
  int editType = 1;
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override { return new XXCellEdit(cell, editType, 3); }
};

} // namespace

TEST(XXCellEdit, type_one_takes_numbers_only_and_other_types_any_text) {
  CWnd parent;
  parent.CreateChild(nullptr, 1);
  NumberGrid grid;
  grid.Create(&parent, 7);
  grid.AppendColumn("K", 60);
  grid.AppendRow();
  struct Case {
    int type;
    const char* text;
    bool taken;
  } cases[] = {
      {1, "1.234", true}, {1, "-0.5", true}, {1, "1.2x", false}, {1, "abc", false},
      {0, "abc", true},   {0, "1.2x", true}, {2, "墙", true},
  };
  for (const Case& c : cases) {
    grid.editType = c.type;
    // Emptied first, so that text left by an accepted case cannot pass for the next result.
    grid.SetCellText(0, 0, "");
    std::string error;
    EXPECT_EQ(grid.EditCell(0, 0, c.text, &error), c.taken) << c.type << " " << c.text << " " << error;
    // For a refused text the return value alone is checked, not what the cell holds afterwards.
    if (c.taken) {
      EXPECT_EQ(grid.GetCellText(0, 0), c.text);
    }
  }
}
