// KeyValueCacheTest.cpp - the review forms' keyword-value cache: reset, values replaced, owned
// arrays and tables.
#include "forms/CKeyValueCache.h"

#include <gtest/gtest.h>

TEST(KeyValueCacheTest, reset_empties_everything_and_a_value_stored_twice_keeps_the_last) {
  CKeyValueCache& cache = GetKeyValueCache();
  EXPECT_EQ(&cache, &GetKeyValueCache()); // one instance
  // The instance is shared by the whole process, so entries left by an earlier test would spoil
  // the size checks below.
  cache.Reset();
  // Quiet and the form index get values other than their reset state, false and -1, so the checks
  // after the second Reset fail if either is left untouched.
  cache.SetQuiet(true);
  cache.SetFormIndex(3);
  cache.SetValue("工程名称", "甲");
  cache.SetValue("工程名称", "乙");
  std::string v;
  ASSERT_TRUE(cache.GetValue("工程名称", v));
  EXPECT_EQ(v, "乙");
  EXPECT_EQ(cache.Values().size(), 1u);
  cache.AddArray("多尺寸_窗", {"1", "2"}, 1);
  cache.AddArray("多尺寸_窗", {"3"}, 1); // the same keyword twice: two entries
  ASSERT_EQ(cache.Arrays().size(), 2u);
  // Unlike a value, a repeated array is appended, so the second call's list sits at index 1.
  EXPECT_EQ(cache.Arrays()[1]->m_values, std::vector<std::string>{"3"});
  CTabBookmark table(1, 2);
  table.SetName("节能检查");
  cache.AddTable(table);
  EXPECT_EQ(cache.Tables().size(), 1u);

  cache.Reset();
  EXPECT_FALSE(cache.IsQuiet());
  EXPECT_EQ(cache.GetFormIndex(), -1);
  EXPECT_TRUE(cache.Values().empty());
  EXPECT_TRUE(cache.Arrays().empty());
  EXPECT_TRUE(cache.Tables().empty());
  EXPECT_FALSE(cache.GetValue("工程名称", v));
  EXPECT_EQ(CKeyValueArray().m_nMode, 0);
}
