// AntiHotChecksTest.cpp - which residential walls the anti-heat table tests, and its row labels.
#include "city/AntiHotChecks.h"

#include <gtest/gtest.h>

TEST(AntiHotChecks, residential_walls_tested_by_D_and_K) {
  struct SCase {
    double d, k;
    bool tested;
  } const cases[] = {
      {2.7, 1.2, true},   // D in [2.5, 3.0) with K in (1.0, 1.5)
      {2.7, 1.6, false},  // K too high for the middle band
      {2.49, 1.6, true},  // D below 2.5: always
      // By full values, never at the 2 decimals the book prints:
      {2.494, 0.5, true},  // below 2.5
      {2.499, 0.5, true},  // below 2.5 though it reads 2.50
      {2.5, 0.5, false},   // D 2.5 with K 0.5 outside the band
      {2.5, 1.0, false},   // K must lie above 1.0
      {2.5, 1.004, true},  // above 1.0 though it reads 1.00
      {2.999, 1.2, true},  // below 3.0 though it reads 3.00: in the band
      {3.0, 1.2, false},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(NeedsAntiHotCheck(c.d, c.k), c.tested) << c.d << " " << c.k;
}

TEST(AntiHotChecks, row_labels_by_group_and_item_kind) {
  EXPECT_EQ("东向" + AntiHotRowLabel("热桥梁", 0), "东向外墙");
  EXPECT_EQ(AntiHotRowLabel("梁柱", 0), "外墙");
  EXPECT_EQ(AntiHotRowLabel("热桥板", 0), "外墙");
  EXPECT_EQ(AntiHotRowLabel("加气混凝土外墙", 0), "加气混凝土外墙");
  const std::pair<int, const char*> kinds[] = {{1, "柱子"}, {2, "柱子"}, {8, "柱子"}, {3, "梁"},
                                               {4, "窗过梁"}, {5, "老虎窗屋顶"}, {6, "老虎窗外墙"}, {7, "外墙"}};
  for (const auto& [kind, label] : kinds)
    EXPECT_EQ(AntiHotRowLabel("梁柱", kind), label) << kind;
  EXPECT_EQ(AntiHotOrientText(0), "东向外墙");
  EXPECT_EQ(AntiHotOrientText(2), "西向外墙");
  EXPECT_EQ(AntiHotOrientText(4), "屋顶");
  EXPECT_EQ(AntiHotOrientText(5), "未知");
  EXPECT_EQ(AntiHotOrientText(-1), "未知");
}
