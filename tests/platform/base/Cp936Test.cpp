// Cp936Test.cpp - code page 936 conversions against known GBK bytes.
#include "base/Cp936.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Known {
  const char* utf8;
  const char* cp936;
};

// Bytes as published in the GB 2312 / GBK code tables.
const Known kKnown[] = {
    {"北京", "\xB1\xB1\xBE\xA9"},
    {"上海", "\xC9\xCF\xBA\xA3"},
    {"天津", "\xCC\xEC\xBD\xF2"},
    {"重庆", "\xD6\xD8\xC7\xEC"},
    {"中", "\xD6\xD0"},
    {"外墙K=0.5", "\xCD\xE2\xC7\xBD" "K=0.5"},
    {"", ""},
    {"plain ascii", "plain ascii"},
};

TEST(Cp936, converts_known_texts_both_ways) {
  for (const Known& k : kKnown) {
    std::string enc;
    ASSERT_TRUE(Cp936FromUtf8(k.utf8, enc)) << k.utf8;
    EXPECT_EQ(enc, k.cp936) << k.utf8;
    EXPECT_EQ(Utf8FromCp936(k.cp936), k.utf8);
    EXPECT_EQ(Cp936Length(k.utf8), std::string(k.cp936).size()) << k.utf8;
  }
}

TEST(Cp936, invalid_bytes_read_as_replacement_characters) {
  // 0xFF is never valid; a lead byte cut off at the end of the text is incomplete.
  EXPECT_EQ(Utf8FromCp936("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf8FromCp936("\xB1\xB1\xB1"), "北\xEF\xBF\xBD");
  EXPECT_EQ(Utf8FromCp936("\xB1"), "\xEF\xBF\xBD");
}

TEST(Cp936, strict_reading_refuses_a_damaged_text_and_names_the_byte) {
  for (const Known& k : kKnown) {
    std::string out = "stale";
    ASSERT_TRUE(Utf8FromCp936Strict(k.cp936, out)) << k.utf8;
    EXPECT_EQ(out, k.utf8);
  }
  const struct {
    std::string bytes;
    size_t offset; // the first byte that is not code page 936
  } bad[] = {
      {"a\xFF" "b", 1},
      {"\xB1\xB1\xB1", 2},             // lead byte cut off by the end of the text
      {"\xB1\xB1" "x\n\xB1\x0A", 4}, // a line feed is never a trail byte
      {std::string("\xB1\xB1\0\xFF", 4), 3},
  };
  for (const auto& b : bad) {
    std::string out = "stale";
    size_t offset = 99;
    EXPECT_FALSE(Utf8FromCp936Strict(b.bytes, out, &offset));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(offset, b.offset);
  }
}

// Code page 936 where it is code page 936, UTF-8 where a writer stored UTF-8: the UTF-8 bytes of
// "展厅" happen to be valid code page 936 too (Python's cp936 codec reads them as "灞曞巺"), and are
// still read as the name they are.
TEST(Cp936, code_page_or_utf8_reads_each_as_itself_and_refuses_neither) {
  for (const Known& k : kKnown) {
    std::string out;
    ASSERT_TRUE(Utf8FromCp936OrUtf8(k.cp936, out)) << k.utf8;
    EXPECT_EQ(out, k.utf8);
  }
  std::string asCp936;
  ASSERT_TRUE(Utf8FromCp936Strict("展厅", asCp936)); // the garbling a plain code page 936 reading gives
  EXPECT_EQ(asCp936, "灞曞巺");
  for (const char* utf8 : {"展厅", "会议室", "<Name>展厅 B</Name>", "°C"}) {
    std::string out;
    ASSERT_TRUE(Utf8FromCp936OrUtf8(utf8, out)) << utf8;
    EXPECT_EQ(out, utf8);
  }
  std::string out = "stale";
  size_t offset = 99;
  EXPECT_FALSE(Utf8FromCp936OrUtf8("\xB1\xB1" "a\xFF", out, &offset));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(offset, 3u);
}

// A name written as UTF-8 inside code page 936 text is found, with its place; the code page 936 bytes
// of the room and building names a room-type file holds are never taken for one, nor is UTF-8 of
// two-byte characters ("°C"), which code page 936 text can look like.
TEST(Cp936, a_utf8_name_in_code_page_936_text_is_found_and_real_names_are_not_taken_for_one) {
  std::string before;
  ASSERT_TRUE(Cp936FromUtf8("<Name>会议室</Name>\n<Name>", before));
  size_t at = 0, length = 0;
  ASSERT_TRUE(FindUtf8Run(before + "展厅</Name>", at, length));
  EXPECT_EQ(at, before.size());
  EXPECT_EQ(length, std::string("展厅").size());
  const char* names[] = {"会议室", "展厅", "办公室", "卧室", "起居室", "走廊", "卫生间", "厨房", "餐厅", "大堂", "商场",
                         "客房", "病房", "教室", "门厅", "楼梯间", "办公建筑", "旅馆建筑", "商场建筑", "医院建筑",
                         "学校建筑", "住宅", "设备用房", "中庭", "营业厅", "阅览室", "多功能厅", "电梯厅", "储藏间"};
  for (const char* name : names) {
    std::string cp936;
    ASSERT_TRUE(Cp936FromUtf8(std::string("<Name>") + name + "</Name>", cp936));
    EXPECT_FALSE(FindUtf8Run(cp936, at, length)) << name;
  }
  EXPECT_FALSE(FindUtf8Run("20°C", at, length));
  EXPECT_FALSE(FindUtf8Run("plain ASCII", at, length));
}

TEST(Cp936, unstorable_or_malformed_text_is_an_error_on_writing) {
  std::string out = "stale";
  std::string error;
  EXPECT_FALSE(Cp936FromUtf8("墙😀", out, &error));
  EXPECT_TRUE(out.empty());
  EXPECT_NE(error.find("第3字节"), std::string::npos) << error;

  EXPECT_FALSE(Cp936FromUtf8("a\xC3", out, &error)); // cut-off UTF-8 sequence
  EXPECT_FALSE(Cp936FromUtf8("\xED\xA0\x80", out, &error)); // a surrogate is not UTF-8
  EXPECT_FALSE(Cp936FromUtf8("\xC0\xAF", out, &error)); // overlong '/'

  EXPECT_EQ(Cp936FromUtf8Lossy("墙😀x"), "\xC7\xBD?x");
  EXPECT_EQ(Cp936Length("墙😀"), 3u);
}

TEST(Cp936, ordering_follows_code_page_bytes_not_utf8) {
  // In UTF-8 (code point) order 上 (U+4E0A) sorts before 北 (U+5317); in code page 936 北 (B1)
  // comes before 上 (C9). Sorted lists of the stored files follow the code page.
  std::vector<std::string> cities = {"重庆", "上海", "天津", "北京", "Beijing"};
  std::sort(cities.begin(), cities.end(), Cp936Less());
  const std::vector<std::string> expected = {"Beijing", "北京", "上海", "天津", "重庆"};
  EXPECT_EQ(cities, expected);

  EXPECT_LT(std::string("上海"), std::string("北京")); // the UTF-8 order the helper must not use
  EXPECT_LT(Cp936Compare("北京", "上海"), 0);
  EXPECT_EQ(Cp936Compare("北京", "北京"), 0);
  EXPECT_GT(Cp936Compare("北京市", "北京"), 0);
  EXPECT_LT(Cp936Compare("Z", "北"), 0); // bytes compare unsigned: 0x5A < 0xB1
}

// Each character of the basic plane converts as iconv converts it alone ("?" where it cannot), the
// first time and again from what was kept of it. The test opens its own converter.
TEST(Cp936, every_basic_plane_character_converts_as_iconv_converts_it) {
  iconv_t cd = iconv_open("CP936", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1))
    cd = iconv_open("GBK", "UTF-8");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  int wrong = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF)
        continue;
      std::string utf8;
      if (cp < 0x800)
        utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
      else
        utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                static_cast<char>(0x80 | (cp & 0x3F))};
      char in[4], out[8];
      std::copy(utf8.begin(), utf8.end(), in);
      char* inp = in;
      char* outp = out;
      size_t inLeft = utf8.size(), outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
      const std::string expected = ok ? std::string(out, static_cast<size_t>(outp - out)) : "?";
      if (Cp936FromUtf8Lossy(utf8) != expected && wrong++ < 5)
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp) << " pass " << pass;
    }
  iconv_close(cd);
  EXPECT_EQ(wrong, 0);
}

// The comparison is the order of the two texts converted whole (the test converts them itself),
// also where they share a beginning, where a character code page 936 lacks or a broken byte stands
// for "?", and where one text begins the other.
TEST(Cp936, comparison_is_the_order_of_the_converted_texts) {
  const char* texts[] = {"北京", "北京市", "北京a", "北", "北京\xF0\x9F\x98\x80", "北京?", "北京\xF0\x9F\x8E\x89",
                         "北京\xFF", "北京\xC3", "A北", "a北", "\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC", "上海",
                         "上海路", "a\xF0\x9F\x98\x80z", "a?z", "a?y", "", "?", "Z"};
  const auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
  for (const char* a : texts)
    for (const char* b : texts)
      EXPECT_EQ(Cp936Compare(a, b), sign(Cp936FromUtf8Lossy(a).compare(Cp936FromUtf8Lossy(b)))) << a << " | " << b;
}

TEST(Cp936, truncation_never_splits_a_character) {
  struct Case {
    const char* text;
    size_t bytes;
    const char* expected;
  } cases[] = {
      {"北京ab", 0, ""},   {"北京ab", 1, ""},     {"北京ab", 2, "北"},    {"北京ab", 3, "北"},
      {"北京ab", 4, "北京"}, {"北京ab", 5, "北京a"}, {"北京ab", 99, "北京ab"}, {"a北", 2, "a"},
      {"墙😀x", 3, "墙😀"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp936Truncate(c.text, c.bytes), c.expected) << c.text << " / " << c.bytes;
}

TEST(Cp936, utf8_validity) {
  EXPECT_TRUE(IsValidUtf8("北京 abc"));
  EXPECT_FALSE(IsValidUtf8("\xB1\xB1")); // code page 936 bytes are not UTF-8
  EXPECT_TRUE(IsValidUtf8(""));
}

} // namespace
