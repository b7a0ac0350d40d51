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

TEST(EdObjectTokens, a_typed_look_up_refuses_a_token_of_another_kind) {
  int building = 0, writer = 0, plain = 0;
  const long b = EdTokenOf(&building, "SEBuilding");
  const long w = EdTokenOfKind(&writer, "CWordWriter");
  const long p = EdTokenOf(&plain);
  EXPECT_EQ(EdObjectOf(b, "SEBuilding"), &building);
  EXPECT_EQ(EdObjectOfKind<int>(w, "CWordWriter"), &writer);
  EXPECT_EQ(EdObjectOf(b, "CWordWriter"), nullptr) << "a building's token passed as the writer";
  EXPECT_EQ(EdObjectOf(p, "CWordWriter"), nullptr) << "a token without a kind";
  EXPECT_EQ(EdObjectOf(p), &plain) << "the untyped look-up is unchanged";
  EXPECT_EQ(EdObjectOf(b), &building);
  EXPECT_EQ(EdTokenOf(&plain, "SEBuilding"), p) << "an object keeps its token and takes the kind";
  EXPECT_EQ(EdObjectOf(p, "SEBuilding"), &plain);
  EXPECT_EQ(EdTokenOf(&building, "CWordWriter"), b);
  EXPECT_EQ(EdObjectOf(b, "CWordWriter"), nullptr) << "the first kind stays";
  for (const long t : {b, w, p})
    EXPECT_TRUE(EdReleaseToken(t));
  EXPECT_EQ(EdObjectOf(b, "SEBuilding"), nullptr) << "released";
}
