// LoadedCityTest.cpp - the loaded-city file against bytes built by hand: the wide-string layout,
// the long-length prefix, version-1 filtering by province, 8-bit strings, and a cut file.
#include "project/LoadedCity.h"

#include "OptionsTestSupport.h"

#include "base/Cp936.h"

#include <gtest/gtest.h>

#include <cstdint>

using optionstest::TempFolder;

namespace {

// UTF-16LE of a text of ASCII and the few Chinese characters the tests use.
std::string Utf16(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

std::string Int32(std::int32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  return out;
}

// A wide string as the archive writes it: FF FE FF, the length prefix, UTF-16LE.
std::string Wide(const std::u16string& text) {
  std::string out = "\xFF\xFE\xFF";
  if (text.size() < 255) {
    out += static_cast<char>(text.size());
  } else {
    out += '\xFF';
    out += static_cast<char>(text.size() & 0xFF);
    out += static_cast<char>(text.size() >> 8);
  }
  return out + Utf16(text);
}

// An 8-bit string: the length byte and the code-page-936 bytes.
std::string Narrow(const std::string& utf8) {
  const std::string bytes = Cp936FromUtf8Lossy(utf8);
  return std::string(1, static_cast<char>(bytes.size())) + bytes;
}

std::string File(int version, const std::vector<std::string>& strings) {
  std::string out = Wide(u"OSTREVA_LOADED_CITY") + Int32(version) + Int32(static_cast<int>(strings.size()));
  for (const std::string& s : strings)
    out += s;
  return out;
}

} // namespace

TEST(LoadedCity, written_bytes_match_the_archive_layout_built_by_hand) {
  const std::u16string longName(300, u'x');
  const std::string expected =
      File(2, {Wide(u"\u5317\u4EAC-\u5317\u4EAC"), Wide(longName)}); // 北京-北京
  EXPECT_EQ(LoadedCitiesBytes({"北京-北京", std::string(300, 'x')}), expected);
  // Offsets of the header: marker, length 19, the tag, version 2.
  EXPECT_EQ(expected.substr(0, 4), std::string("\xFF\xFE\xFF\x13", 4));
  EXPECT_EQ(expected.substr(42, 4), Int32(2));
  EXPECT_EQ(expected.substr(46, 4), Int32(2));
  // The long city: FF, then the 16-bit length 300.
  EXPECT_EQ(expected.substr(50 + 3 + 1 + 2 * 5 + 3, 3), std::string("\xFF\x2C\x01", 3));
}

TEST(LoadedCity, reading_keeps_filters_and_adds_the_current_city) {
  struct Case {
    const char* what;
    std::string bytes; // empty: no file
    std::string current;
    std::vector<std::string> expected;
    bool whole;
  };
  const Case cases[] = {
      {"no file: the current city alone", "", "北京-北京", {"北京-北京"}, true},
      {"version 2 keeps everything, the current city once",
       File(2, {Wide(u"\u706B\u661F"), Wide(u"\u5317\u4EAC-\u5317\u4EAC")}), "北京-北京",
       {"火星", "北京-北京"}, true},
      {"version 1 keeps province names and cities of provinces only",
       File(1, {Wide(u"\u5317\u4EAC"), Wide(u"\u706B\u661F"), Wide(u""), Wide(u"\u706B\u661F-\u5317\u4EAC"),
                Wide(u"\u5317\u4EAC-\u5317\u4EAC")}),
       "", {"北京", "北京-北京"}, true},
      {"8-bit strings are read", File(2, {Narrow("上海-上海")}), "北京-北京", {"上海-上海", "北京-北京"}, true},
      {"a cut file is discarded", File(2, {Wide(u"\u706B\u661F")}).substr(0, 55), "北京-北京", {"北京-北京"}, false},
      {"a foreign file is discarded", std::string("hello"), "北京-北京", {"北京-北京"}, false},
      {"a count beyond the file is discarded", File(2, {}).substr(0, 46) + Int32(1000000), "", {}, false},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    if (!c.bytes.empty())
      dir.WriteBytes("LoadedCity.cfg", c.bytes);
    std::vector<std::string> cities{"stale"};
    EXPECT_EQ(ReadLoadedCities(dir.File("LoadedCity.cfg"), c.current, cities), c.whole) << c.what;
    EXPECT_EQ(cities, c.expected) << c.what;
  }
}

TEST(LoadedCity, what_is_written_reads_back_and_sorts_by_gbk_bytes) {
  TempFolder dir;
  std::vector<std::string> cities{"上海-上海", "北京-北京", "安徽-合肥"};
  ASSERT_TRUE(WriteLoadedCities(dir.File("LoadedCity.cfg"), cities));
  std::vector<std::string> back;
  EXPECT_TRUE(ReadLoadedCities(dir.File("LoadedCity.cfg"), "北京-北京", back));
  EXPECT_EQ(back, cities);
  SortLoadedCities(back);
  // GBK: 安 B0B2, 北 B1B1, 上 C9CF.
  EXPECT_EQ(back, (std::vector<std::string>{"安徽-合肥", "北京-北京", "上海-上海"}));
}
