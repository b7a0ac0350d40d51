// EnclosureNamesTest.cpp - names and labels of envelope items in the provincial reports.
#include "provincial/EnclosureNames.h"

#include <gtest/gtest.h>

namespace {

TEST(EnclosureNames, TypesOrientationsAndKinds) {
  const struct {
    int type;
    const char* name;
  } types[] = {{1, "外墙"}, {3, "外窗"}, {12, "挑空楼板"}, {16, "沉降缝、伸缩缝"}, {18, "与非采暖阳台相邻外墙"},
               {22, "周边屋顶"}, {0, "未知"}, {23, "未知"}, {-1, "未知"}};
  for (auto t : types)
    EXPECT_EQ(EnclosureTypeName(t.type), t.name) << t.type;
  EXPECT_EQ(OrientName(0), "东");
  EXPECT_EQ(OrientName(6), "其它");
  EXPECT_EQ(OrientName(7), "");
  EXPECT_EQ(OrientName(-1), Province::kGuizhou ? "计算" : "");
  const struct {
    int kind;
    const char* name;
  } kinds[] = {{0, ""}, {1, "柱子"}, {2, "柱子"}, {8, "柱子"}, {3, "梁"}, {4, "窗过梁"}, {5, "老虎窗屋顶"},
               {6, "老虎窗墙"}, {7, "老虎窗窗"}, {9, ""}};
  for (auto k : kinds)
    EXPECT_EQ(ItemKindName(k.kind), k.name) << k.kind;
}

TEST(EnclosureNames, LabelsTakeTheKindBeforeTheTypeAndAddTheOrientation) {
  EXPECT_EQ(EnclosureLabel(1, 0, 1, false), "外墙");
  EXPECT_EQ(EnclosureLabel(1, 0, 1, true), "外墙－南");
  EXPECT_EQ(EnclosureLabel(1, 3, 2, true), "梁－西");
  EXPECT_EQ(EnclosureLabel(7, 5, 4, false), "老虎窗屋顶");
  EXPECT_EQ(EnclosureLabel(1, 0, -1, true), Province::kGuizhou ? "外墙－计算" : "外墙");
  EXPECT_EQ(EnclosureLabel(1, 0, 9, true), Province::kGuizhou ? "外墙－" : "外墙");
}

} // namespace
