// XStringListTest.cpp - finding an entry of the library's text list.
#include "draftkernel/XStringList.h"

#include <gtest/gtest.h>

namespace {

TEST(XStringList, index_finds_the_first_equal_entry_by_mode) {
  XStringList list;
  for (const char* s : {"C1518", "", "c1518", "卧室", "C1518"})
    list.Append(s);
  const struct {
    const char* text;
    int mode;
    int index;
  } cases[] = {
      {"C1518", 1, 0},   // exact: first of two equal entries
      {"c1518", 1, 2},   // exact: case matters
      {"c1518", 0, 0},   // case ignored: the earlier entry wins
      {"C151", 1, -1},   // no prefix match
      {"C15180", 0, -1}, // no longer text either
      {"", 1, 1},        // an empty entry is an entry
      {"卧室", 0, 3},    // non-ASCII bytes compare exactly in both modes
      {"客厅", 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(list.Index(c.text, c.mode), c.index) << c.text << " mode " << c.mode;
  EXPECT_EQ(XStringList().Index("x"), -1);
}

} // namespace
