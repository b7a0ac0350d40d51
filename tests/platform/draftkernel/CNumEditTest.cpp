// CNumEditTest.cpp - the numeric edit: which texts are numbers or may still become one, keystrokes
// that would spoil the number refused with the text kept, typed text that is no number refused.
#include "draftkernel/CNumEdit.h"

#include "ui/CUiAction.h"
#include "ui/UiDefs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CNumEdit, numbers_and_their_beginnings) {
  const struct {
    const char* text;
    bool number, start;
  } cases[] = {{"12", true, true},   {"-12.5", true, true}, {".5", true, true},   {"30.", true, true},
               {"+4", true, true},   {"", false, true},     {"-", false, true},   {".", false, true},
               {"-.", false, true},  {"1.2.3", false, false}, {"1-", false, false}, {"1e3", false, false},
               {" 1", false, false}, {"abc", false, false}, {"--1", false, false}, {"１２", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CNumEdit::IsNumberText(c.text), c.number) << c.text;
    EXPECT_EQ(CNumEdit::IsNumberStart(c.text), c.start) << c.text;
  }
}

TEST(CNumEdit, keystrokes_that_spoil_the_number_are_refused) {
  CNumEdit edit;
  ASSERT_TRUE(edit.CreateChild(nullptr, 209, CRect(0, 0, 60, 20)));
  auto key = [&](char c) { edit.SendMessage(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1); };
  for (char c : std::string("-1a2.x5.-"))
    key(c);
  EXPECT_EQ(edit.GetText(), "-12.5");
  double v = 0;
  ASSERT_TRUE(edit.GetNumber(v));
  EXPECT_DOUBLE_EQ(v, -12.5);
  // A sign in the middle is refused; replacing the whole text by a digit is not.
  edit.SetSel(2, 2);
  key('-');
  EXPECT_EQ(edit.GetText(), "-12.5");
  edit.SetSel(0, -1);
  key('7');
  EXPECT_EQ(edit.GetText(), "7");
  // Back space still works, also down to an empty text, which is no number.
  edit.SendMessage(WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(edit.GetText(), "");
  v = 3;
  EXPECT_FALSE(edit.GetNumber(v));
  EXPECT_EQ(v, 3);
  // A Chinese character is no digit.
  edit.SendMessage(WM_CHAR, 0x4E00, 1);
  EXPECT_EQ(edit.GetText(), "");
  edit.SetNumber(123.456, 2);
  EXPECT_EQ(edit.GetText(), "123.46");
  edit.DestroyWindow();
}

TEST(CNumEdit, typed_text_must_be_a_number) {
  CNumEdit edit;
  ASSERT_TRUE(edit.CreateChild(nullptr, 210, CRect(0, 0, 60, 20)));
  edit.SetNumber(45, 1);
  std::string error;
  CUiAction bad{"type", 210, {"北"}, "北", "type 210 北"};
  EXPECT_FALSE(edit.DoUserAction(bad, error));
  EXPECT_NE(error.find("number"), std::string::npos) << error;
  EXPECT_EQ(edit.GetText(), "45.0");
  CUiAction good{"type", 210, {"-7.25"}, "-7.25", "type 210 -7.25"};
  error.clear();
  EXPECT_TRUE(edit.DoUserAction(good, error)) << error;
  double v = 0;
  ASSERT_TRUE(edit.GetNumber(v));
  EXPECT_DOUBLE_EQ(v, -7.25);
  edit.DestroyWindow();
}

} // namespace
