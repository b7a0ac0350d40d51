// BalcSlabShadeDataTest.cpp - the closed-balcony shading record.
#include "model/BalcSlabShadeData.h"

#include "records/CPrExtShadeData.h"

#include <gtest/gtest.h>

TEST(SetBalcSlabShadeData, makes_a_fixed_balcony_overhang_of_the_depth) {
  CPrExtShadeData record(SEExtShading::kShutter, "百叶");
  record.Acti = 1;
  record.GetSlabShading().Eh = 300.0;
  SetBalcSlabShadeData(record, 1500.0);
  EXPECT_EQ(record.Type, SEExtShading::kSlab);
  const CPrSlabShading& s = record.GetSlabShading();
  EXPECT_EQ(s.Ah, 1500.0);
  EXPECT_EQ(s.Eh, 0.0);
  EXPECT_EQ(s.Av, 0.0);
  EXPECT_EQ(s.Ev, 0.0);
  EXPECT_EQ(s.Dh, 0.0);
  EXPECT_EQ(s.nStar, 0.0);
  EXPECT_EQ(s.BalcShad, 1);
  EXPECT_EQ(record.Name, "封闭阳台近似");
  EXPECT_EQ(record.Acti, 0);
}
