// XIntListTest.cpp - the integer list's text form (runs of consecutive numbers, repeats kept in
// their run), the last position of a value, appending and copying.
#include "foundation/XIntList.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

XIntList XIntListMake(const std::vector<int>& values) {
  XIntList l;
  for (int v : values)
    l.Add(v);
  return l;
}

std::vector<int> Values(const XIntList& l) {
  std::vector<int> out;
  for (int i = 0; i < l.Length(); ++i)
    out.push_back(l[i]);
  return out;
}

TEST(XIntList, StrDescWritesRunsOfConsecutiveNumbers) {
  const struct {
    std::vector<int> in;
    const char* text;
  } cases[] = {
      {{5, 1, 2, 3, 7}, "1~3,5,7"},
      {{3, 3, 4}, "3~4"}, // a repeat stays inside its run
      {{6}, "6"},
      {{}, ""},
      {{1, 3, 4, 5}, "1,3~5"},
      {{4, 4}, "4"}, // one number, repeated: written once
      {{-2, -1, 1}, "-2~-1,1"}, // basement storeys; 0 is no storey, so -1 and 1 are apart
      {{INT_MAX, INT_MIN}, "-2147483648,2147483647"}, // the gap does not fit an int
  };
  for (const auto& c : cases) {
    XIntList l = XIntListMake(c.in);
    EXPECT_EQ(l.StrDesc(), c.text) << ::testing::PrintToString(c.in);
  }
}

TEST(XIntList, StrDescSortsTheListInPlace) {
  XIntList l = XIntListMake({5, 1, 2, 3, 7});
  l.StrDesc();
  EXPECT_EQ(Values(l), (std::vector<int>{1, 2, 3, 5, 7}));
}

TEST(XIntList, GetIndexFindsTheLastOccurrence) {
  const XIntList l = XIntListMake({7, 3, 7, 4});
  EXPECT_EQ(l.GetIndex(7), 2);
  EXPECT_EQ(l.GetIndex(3), 1);
  EXPECT_EQ(l.GetIndex(5), -1);
  EXPECT_EQ(XIntList().GetIndex(0), -1);
}

TEST(XIntList, AppendListKeepsRepeatsAndCopiesAreIndependent) {
  XIntList a = XIntListMake({1, 2});
  a.AppendList(XIntListMake({2, 3}));
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 2, 3}));
  a.AppendList(a); // onto itself: doubled, not endless
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 2, 3, 1, 2, 2, 3}));

  XIntList b(a);
  b[0] = 9;
  XIntList c;
  c = b;
  c.Add(4);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(b.Length(), 8);
  EXPECT_EQ(Values(c).front(), 9);
  EXPECT_EQ(c.Length(), 9);
}

} // namespace
