// SaidOnceTest.cpp - messages said once per command.
#include "base/AdsOut.h"
#include "base/SaidOnce.h"

#include <gtest/gtest.h>

TEST(SaidOnce, a_scope_says_each_text_once_and_forgets_when_its_outermost_ends) {
  AdsOutCapture out;
  SayOnce("\n甲");
  SayOnce("\n甲");
  EXPECT_EQ(out.Text(), "\n甲\n甲") << "outside a command every message is said";
  out.Clear();
  {
    const CSaidOnceScope command;
    SayOnce("\n甲");
    {
      const CSaidOnceScope nested; // a command the command runs
      SayOnce("\n甲");
      SayOnce("\n乙");
    }
    SayOnce("\n乙");
    SayOnce("\n甲");
  }
  EXPECT_EQ(out.Text(), "\n甲\n乙");
  out.Clear();
  {
    const CSaidOnceScope next;
    SayOnce("\n甲");
  }
  EXPECT_EQ(out.Text(), "\n甲") << "the next command says it again";
}
