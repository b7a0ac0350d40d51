// TextTest.cpp - case folding, trims, splits and replaces on UTF-8 texts.
#include "base/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, case_folding_touches_ascii_letters_only) {
  EXPECT_EQ(AsciiUpper("sys\\std\\gb50189-外墙.ini"), "SYS\\STD\\GB50189-外墙.INI");
  EXPECT_EQ(AsciiLower("VESK.INI 北京"), "vesk.ini 北京");
  // Trail bytes of multi-byte characters lie in 0x80..0xBF and must stay as they are.
  const std::string chinese = "严寒地区A区";
  EXPECT_EQ(AsciiUpper(chinese), "严寒地区A区");
  EXPECT_TRUE(EqualsNoCase("Doe2.1E\\", "doe2.1e\\"));
  EXPECT_FALSE(EqualsNoCase("墙a", "墙b"));
  EXPECT_EQ(CompareNoCase("abc", "ABD"), -1);
  EXPECT_EQ(CompareNoCase("ABC", "abc"), 0);
  EXPECT_EQ(CompareNoCase("ab", "abc"), -1);
  EXPECT_TRUE(StartsWithNoCase("SYS\\vesk.ini", "sys\\"));
  EXPECT_TRUE(EndsWithNoCase("a.DBF", ".dbf"));
}

TEST(Text, trims) {
  EXPECT_EQ(Trim(" \t北京 \r\n"), "北京");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
}

TEST(Text, split_keeps_or_drops_empty_pieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Split("1,,3,", ","), (V{"1", "", "3", ""}));
  EXPECT_EQ(Split("1,,3,", ",", false), (V{"1", "3"}));
  EXPECT_EQ(Split("", ","), (V{""}));
  EXPECT_EQ(Split("", ",", false), V{});
  EXPECT_EQ(Split("a::b", "::"), (V{"a", "b"}));
  EXPECT_EQ(Split("东,南,西", ","), (V{"东", "南", "西"}));
  EXPECT_EQ(Join(V{"a", "", "b"}, "-"), "a--b");
}

TEST(Text, replace_does_not_rescan_inserted_text) {
  std::string s = "aaa";
  EXPECT_EQ(ReplaceAll(s, "a", "aa"), 3u);
  EXPECT_EQ(s, "aaaaaa");
  EXPECT_EQ(Replaced("sys\\std\\", "\\", "/"), "sys/std/");
  std::string unchanged = "abc";
  EXPECT_EQ(ReplaceAll(unchanged, "", "x"), 0u);
  EXPECT_EQ(unchanged, "abc");
}

} // namespace
