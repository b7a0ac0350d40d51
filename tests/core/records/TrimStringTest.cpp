// TrimStringTest.cpp - names cut to a number of characters, not bytes.
#include "records/TrimString.h"

#include <gtest/gtest.h>

TEST(TrimString, counts_characters_not_bytes) {
  const struct {
    const char* text;
    int n;
    const char* want;
  } cases[] = {
      {"办公室", 2, "办公"},           // 9 bytes, 3 characters
      {"办公室", 3, "办公室"},
      {"办公室", 16, "办公室"},
      {"abcdefghijklmnopq", 16, "abcdefghijklmnop"},
      {"一二三四五六七八九十一二三四五六七", 16, "一二三四五六七八九十一二三四五六"},
      {"a办b", 2, "a办"},
      {"", 16, ""},
      {"abc", 0, ""},
      {"abc", -1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrimString(c.text, c.n), c.want) << c.text << " " << c.n;
}
