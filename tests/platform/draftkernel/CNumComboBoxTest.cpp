// CNumComboBoxTest.cpp - the combo box of whole numbers: its list from a range, and what its text
// counts as; the recorded registration for loading on demand.
#include "draftkernel/CNumComboBox.h"
#include "draftkernel/AddCommand.h"
#include "draftkernel/DemandLoad.h"

#include <gtest/gtest.h>

namespace {

TEST(CNumComboBox, list_of_the_range_and_the_text_as_a_number) {
  CNumComboBox box;
  box.Fill(1, 31, 31);
  EXPECT_EQ(box.GetCount(), 31);
  EXPECT_EQ(box.GetText(), "31");
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"7", true, 7},   {" 12 ", true, 12}, {"31", true, 31}, {"32", false, 0}, {"0", false, 0},
               {"1a", false, 0}, {"", false, 0},     {"+5", false, 0}, {"-1", false, 0}, {"3.0", false, 0},
               {"99999999999", false, 0}};
  for (const auto& c : cases) {
    box.SetWindowText(c.text);
    int v = 0;
    EXPECT_EQ(box.GetNumber(v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  box.Fill(1, 28, 30); // a value outside the new range selects nothing
  EXPECT_EQ(box.GetCurSel(), -1);
  box.SetNumber(5);
  EXPECT_EQ(box.GetCurSel(), 4);
}

void NoOp() {}

TEST(DemandLoad, registrations_are_recorded_in_call_order) {
  ClearDemandLoadRecord();
  const ArxCommandTable table[] = {{"ONE", NoOp, 0}, {"TWO", NoOp, 0}};
  EXPECT_EQ(GetCustomFlag() & 8, 0);
  InitDLRegistry(nullptr, "Group");
  UpdateDLRegistry("Group", table, 2);
  EXPECT_EQ(DemandLoadRecord(), (std::vector<std::string>{"Group", "Group:ONE", "Group:TWO"}));
  ClearDemandLoadRecord();
  EXPECT_TRUE(DemandLoadRecord().empty());
}

} // namespace
