// EdObjectTokensTest.cpp - object tokens in place of addresses.
#include "cad/EdObjectTokens.h"

#include <gtest/gtest.h>

TEST(EdObjectTokens, tokens_map_back_to_their_objects_and_forged_ones_to_null) {
  int building = 0, writer = 0;
  const long a = EdTokenOf(&building);
  const long b = EdTokenOf(&writer);
  EXPECT_GT(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(EdTokenOf(&building), a) << "one object, one token";
  EXPECT_EQ(EdObjectOf(a), &building);
  EXPECT_EQ(EdObjectOf(reinterpret_cast<long>(&building)), nullptr) << "an address is no token";
  EXPECT_TRUE(EdReleaseToken(a));
  EXPECT_EQ(EdObjectOf(a), nullptr);
  EXPECT_FALSE(EdReleaseToken(a));
  EXPECT_NE(EdTokenOf(&building), a) << "a released token is never handed out again";
  EXPECT_EQ(EdTokenOf(nullptr), 0);
}
