// TDbSpaceUsageTest.cpp - the usage text of a space: the program's usage callback when it answers,
// the stored usage otherwise.
#include "draftkernel/TDbSpace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int Answers(TDbSpace* space, std::string& usage) {
  usage = "callback:" + space->GetUsage();
  return 1;
}
int Declines(TDbSpace*, std::string& usage) {
  usage = "ignored";
  return 0;
}

TEST(TDbSpaceUsage, TheCallbackInForceTellsTheText) {
  TDbSpace space;
  ASSERT_EQ(space.SetUsage("卧室"), Acad::eOk);
  const PFN_SPACE_USAGE before = SetSpaceUsagePtr(nullptr);
  struct Case {
    PFN_SPACE_USAGE callback;
    const char* text;
  } cases[] = {{nullptr, "卧室"}, {&Answers, "callback:卧室"}, {&Declines, "卧室"}};
  for (const Case& c : cases) {
    SetSpaceUsagePtr(c.callback);
    EXPECT_EQ(GetSpaceUsagePtr(), c.callback);
    EXPECT_EQ(space.GetUsageText(), c.text);
  }
  EXPECT_EQ(SetSpaceUsagePtr(before), &Declines); // the previous callback comes back
  EXPECT_EQ(space.GetUsage(), "卧室");
}

} // namespace
