// CPrBitsArrayTest.cpp - the status-word array: its first capacity and its growth.
#include "model/CPrBitsArray.h"

#include <gtest/gtest.h>

TEST(CPrBitsArray, starts_with_n_clear_words_none_in_use) {
  struct Case {
    int n, growBy;
    int capacity;
  } cases[] = {{0, 4, 0}, {-3, 4, 0}, {1, 0, 1}, {5, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CPrBitsArray a(c.n, c.growBy);
    EXPECT_EQ(a.GetCapacity(), c.capacity);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetGrowBy(), c.growBy);
    EXPECT_EQ(a.GetData() == nullptr, c.capacity == 0);
    for (int i = 0; i < c.capacity; ++i)
      EXPECT_EQ(a.GetData()[i].GetWord(), 0u);
    EXPECT_EQ(a.GetAt(0), nullptr) << "no word is in use yet";
  }
}

TEST(CPrBitsArray, grows_by_its_step_and_keeps_the_words_added) {
  struct Case {
    int n, growBy;
    int capacities[5]; // after each of five additions
  } cases[] = {
      {0, 2, {2, 2, 4, 4, 6}},
      {2, 3, {2, 2, 5, 5, 5}},
      {1, 0, {1, 2, 3, 4, 5}}, // a step below 1 grows one word at a time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << "," << c.growBy);
    CPrBitsArray a(c.n, c.growBy);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(a.Add(CPrBits(1 << i)), i);
      EXPECT_EQ(a.GetCapacity(), c.capacities[i]);
    }
    ASSERT_EQ(a.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(a.GetAt(i)->GetWord(), 1u << i) << "word " << i << " survives the growth";
    EXPECT_EQ(a.GetAt(5), nullptr);
    EXPECT_EQ(a.GetAt(-1), nullptr);
  }
}
