// XSetTest.cpp - the duplicate-refusing set: equality, insertion at the cursor, sorting.
#include "foundation/XSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Named {
  std::string name;
  int rank = 0;
};

int g_compareCalls = 0;
int CompareNames(const Named* a, const Named* b) {
  ++g_compareCalls;
  return a->name.compare(b->name);
}

std::string Names(XSet<Named>& set) {
  std::string s;
  for (int i = 0; i < set.Length(); ++i)
    s += set[i]->name;
  return s;
}

TEST(XSet, append_refuses_equal_items_and_the_same_pointer) {
  XSet<Named> set(CompareNames, 1);
  auto* a = new Named{"a"};
  EXPECT_TRUE(set.Append(a));
  EXPECT_TRUE(set.Append(new Named{"b"}));
  auto twin = std::make_unique<Named>(Named{"a", 7});
  EXPECT_FALSE(set.Append(twin.get())) << "equal by comparison";
  EXPECT_FALSE(set.Append(a)) << "the same pointer";
  EXPECT_EQ(set.Length(), 2);
  EXPECT_EQ(twin->rank, 7) << "a refused item stays with the caller, untouched";
  EXPECT_FALSE(set.Insert(twin.get()));
  EXPECT_EQ(set.Find(twin.get()), a);
}

TEST(XSet, insert_goes_before_the_current_node_or_to_the_tail) {
  struct Case {
    int cursor; // -1: none (after appends)
    const char* result;
  };
  const Case cases[] = {{1, "axbc"}, {0, "xabc"}, {2, "abxc"}, {-1, "abcx"}};
  for (const Case& k : cases) {
    XSet<Named> set(CompareNames, 1);
    for (const char* s : {"a", "b", "c"})
      set.Append(new Named{s});
    if (k.cursor >= 0)
      set.MoveTo(k.cursor);
    EXPECT_TRUE(set.Insert(new Named{"x"})) << k.cursor;
    EXPECT_EQ(Names(set), k.result) << k.cursor;
  }
}

TEST(XSet, find_on_an_empty_set_calls_no_comparison) {
  XSet<Named> set(CompareNames, 0);
  Named key{"a"};
  g_compareCalls = 0;
  EXPECT_EQ(set.Find(&key), nullptr);
  EXPECT_EQ(g_compareCalls, 0);
  EXPECT_TRUE(set.Append(&key));
  EXPECT_EQ(set.Find(&key), &key);
}

TEST(XSet, move_to_outside_the_set_keeps_the_cursor) {
  XSet<Named> set(CompareNames, 1);
  for (const char* s : {"a", "b", "c"})
    set.Append(new Named{s});
  set.MoveTo(1);
  for (int i : {-1, 3, 99}) {
    set.MoveTo(i);
    EXPECT_EQ(set.CurPosition(), 1) << i;
    EXPECT_EQ(set.CurData()->name, "b") << i;
  }
}

TEST(XSet, sort_orders_by_the_comparison_and_keeps_everything_else) {
  XSet<Named> set(CompareNames, 1);
  for (const char* s : {"d", "b", "c", "a"})
    set.Append(new Named{s});
  set.Sort();
  EXPECT_EQ(Names(set), "abcd");
  set[1];
  EXPECT_EQ(set.Remove(), 1);
  EXPECT_EQ(Names(set), "acd");
}

} // namespace
