// Utf16Test.cpp - UTF-16 bytes in either order to UTF-8: the basic plane, surrogate pairs, and the
// faults a strict reading refuses.
#include "base/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Utf16Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b)
    s += static_cast<char>(c);
  return s;
}

TEST(Utf16, both_byte_orders_give_the_same_text_and_pairs_join) {
  // "A", U+4E2D, U+1F600 (a surrogate pair D83D DE00).
  const std::string le = Utf16Bytes({0x41, 0x00, 0x2D, 0x4E, 0x3D, 0xD8, 0x00, 0xDE});
  const std::string be = Utf16Bytes({0x00, 0x41, 0x4E, 0x2D, 0xD8, 0x3D, 0xDE, 0x00});
  const std::string expected = "A\xE4\xB8\xAD\xF0\x9F\x98\x80";
  std::string out;
  ASSERT_TRUE(Utf8FromUtf16(le, false, true, out));
  EXPECT_EQ(out, expected);
  ASSERT_TRUE(Utf8FromUtf16(be, true, true, out));
  EXPECT_EQ(out, expected);
}

TEST(Utf16, strict_reading_refuses_lone_surrogates_and_odd_lengths_lenient_reading_replaces) {
  const std::string lone = Utf16Bytes({0x41, 0x00, 0x00, 0xDC, 0x42, 0x00});
  std::string out = "kept";
  size_t at = 99;
  EXPECT_FALSE(Utf8FromUtf16(lone, false, true, out, &at));
  EXPECT_EQ(at, 2u);
  EXPECT_EQ(out, "kept");
  EXPECT_FALSE(Utf8FromUtf16(Utf16Bytes({0x41, 0x00, 0x42}), false, true, out, &at));
  EXPECT_EQ(at, 2u);
  ASSERT_TRUE(Utf8FromUtf16(lone, false, false, out));
  EXPECT_EQ(out, "A\xEF\xBF\xBD" "B");
  ASSERT_TRUE(Utf8FromUtf16(Utf16Bytes({0x41, 0x00, 0x42}), false, false, out));
  EXPECT_EQ(out, "A");
}

} // namespace
