// CPrBitsTest.cpp - a status word: setting and clearing bits, and the any-of query.
#include "records/CPrBits.h"

#include <gtest/gtest.h>

TEST(CPrBits, sets_and_clears_only_the_given_bits_and_answers_any_of_them) {
  CPrBits bits;
  EXPECT_EQ(bits.GetWord(), 0u);
  EXPECT_FALSE(bits.HasStatus(-1));
  bits.SetStatus(0x5, true);
  EXPECT_TRUE(bits.HasStatus(0x1));
  EXPECT_TRUE(bits.HasStatus(0x6)) << "any one of the asked bits is enough";
  EXPECT_FALSE(bits.HasStatus(0x2));
  bits.SetStatus(0x3, false); // clears bit 1, bit 2 was not set
  EXPECT_EQ(bits.GetWord(), 0x4u);
  EXPECT_FALSE(bits.HasStatus(0));

  // The top bit is a flag like any other, also through a negative int.
  CPrBits top(static_cast<int>(0x80000000u));
  EXPECT_TRUE(top.HasStatus(static_cast<int>(0x80000000u)));
  top.SetStatus(static_cast<int>(0x80000000u), false);
  EXPECT_EQ(top, CPrBits());
}
