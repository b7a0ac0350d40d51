// CDynPropertyTest.cpp - the root answers of the property parts and the shared routines.
#include "palette/CDynProperty.h"

#include <gtest/gtest.h>

TEST(DynPropRoot, RootDefaults) {
  TDynChoiceProperty<CDynPropCategory> p;
  EXPECT_EQ(p.GetDisplayName(), "默认属性");
}
