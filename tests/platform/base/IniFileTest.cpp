// IniFileTest.cpp - ini files: reading, editing one line at a time, broken lines, private profiles.
#include "base/IniFile.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/PrivateProfile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

std::string Gbk(std::string_view utf8) {
  std::string out;
  EXPECT_TRUE(Cp936FromUtf8(utf8, out));
  return out;
}

// A settings file as people write them: comments, blanks around '=', a key twice, a section twice,
// CR LF line ends, code page 936.
const std::string kSample = Gbk("; 设置文件\r\n"
                                "[基本设置]\r\n"
                                "计算核心 = 1\r\n"
                                "  # 注释\r\n"
                                "Area=12.5  \r\n"
                                "计算核心=2\r\n"
                                "\r\n"
                                "[DOE2]\r\n"
                                "Path = \"c:\\doe2\" ; kept, not a comment\r\n"
                                "[基本设置]\r\n"
                                "Extra=x\r\n");

IniFile Sample() {
  IniFile ini;
  ini.Parse(kSample, "vesk.ini");
  return ini;
}

TEST(IniFileTest, reads_sections_entries_and_comments) {
  IniFile ini = Sample();
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"基本设置", "DOE2"}));
  const auto entries = ini.Entries("基本设置");
  ASSERT_EQ(entries.size(), 4u); // both headers of the section, duplicates kept, file order
  EXPECT_EQ(entries[0].key, "计算核心");
  EXPECT_EQ(entries[0].value, "1");
  EXPECT_EQ(entries[1].key, "Area");
  EXPECT_EQ(entries[1].value, "12.5");
  EXPECT_EQ(entries[3].key, "Extra");
  EXPECT_TRUE(ini.Problems().empty());
}

TEST(IniFileTest, lookups_ignore_ascii_case_and_take_the_last_occurrence) {
  IniFile ini = Sample();
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"基本设置", "计算核心", "2"},
      {"基本设置", "AREA", "12.5"},
      {"doe2", "path", "\"c:\\doe2\" ; kept, not a comment"},
      {"DOE2", "Area", std::nullopt},
      {"missing", "Area", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.Get(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniFileTest, typed_reads_take_the_leading_number_or_the_default) {
  IniFile ini;
  ini.Parse("[S]\nint=12abc\nneg= -7\nreal=2.5e1x\ntext=abc\nempty=\n");
  struct Case {
    const char* key;
    int asInt;
    double asDouble;
    std::string asText;
  };
  const Case cases[] = {
      {"int", 12, 12.0, "12abc"}, {"neg", -7, -7.0, "-7"}, {"real", 2, 25.0, "2.5e1x"},
      {"text", 0, 0.0, "abc"},    {"empty", 0, 0.0, ""},   {"missing", 99, 9.5, "dflt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.GetInt("s", c.key, 99), c.asInt) << c.key;
    EXPECT_EQ(ini.GetDouble("s", c.key, 9.5), c.asDouble) << c.key;
    EXPECT_EQ(ini.GetString("s", c.key, "dflt"), c.asText) << c.key;
  }
}

// The second byte of a double-byte character may be ']' (0x5D): "乚" is 0x81 0x5D.
TEST(IniFileTest, double_byte_characters_never_end_a_section_name) {
  IniFile ini;
  ini.Parse(Gbk("[乚]\nk=乚]=v\n"));
  EXPECT_TRUE(ini.HasSection("乚"));
  EXPECT_EQ(ini.Get("乚", "k"), "乚]=v");
  EXPECT_TRUE(ini.Problems().empty());
}

TEST(IniFileTest, setting_a_key_rewrites_only_its_line) {
  IniFile ini = Sample();
  ASSERT_TRUE(ini.Set("基本设置", "计算核心", "3"));
  std::string expected = kSample;
  const std::string old = Gbk("计算核心=2\r\n");
  expected.replace(expected.find(old), old.size(), Gbk("计算核心=3\r\n"));
  EXPECT_EQ(ini.Bytes(), expected);

  ASSERT_TRUE(ini.Set("doe2", "PATH", "d:\\x")); // the key keeps its spelling and its blanks
  EXPECT_NE(ini.Bytes().find(Gbk("\r\nPath = d:\\x\r\n[基本设置]")), std::string::npos);
}

TEST(IniFileTest, new_keys_follow_the_sections_last_entry_and_new_sections_go_last) {
  IniFile ini;
  ini.Parse("[A]\nk=1\n; about B\n\n[B]\nx=2");
  ASSERT_TRUE(ini.Set("a", "new", "v"));
  ASSERT_TRUE(ini.Set("B", "y", "3"));
  ASSERT_TRUE(ini.Set("C", "z", "中"));
  EXPECT_EQ(ini.Bytes(), "[A]\nk=1\nnew=v\n; about B\n\n[B]\nx=2\ny=3\n[C]\nz=" + Gbk("中") + "\n");
  IniFile empty;
  ASSERT_TRUE(empty.Set("S", "k", "v"));
  EXPECT_EQ(empty.Bytes(), "[S]\r\nk=v\r\n");
}

// Edits move the lines after them: the index must follow, so that each later edit finds its own line.
TEST(IniFileTest, the_index_follows_lines_moved_by_earlier_edits) {
  IniFile ini;
  ini.Parse("[A]\nk=1\n[B]\nx=1\nx=2\n[a]\nm=1\n[C]\nk=1\n");
  ASSERT_TRUE(ini.Set("A", "n", "new"));  // after the last line of the twice-opened section A
  ASSERT_TRUE(ini.Set("c", "K", "2"));    // the line of C moved down by one
  ASSERT_TRUE(ini.RemoveKey("b", "X"));   // both lines of x go
  ASSERT_TRUE(ini.Set("C", "k", "3"));    // and C moved up by two
  ASSERT_TRUE(ini.Set("B", "y", "4"));    // B keeps its header as its last line
  EXPECT_EQ(ini.Bytes(), "[A]\nk=1\n[B]\ny=4\n[a]\nm=1\nn=new\n[C]\nk=3\n");
  EXPECT_EQ(ini.GetString("a", "N"), "new");
  EXPECT_EQ(ini.Entries("A").size(), 3u);
  EXPECT_FALSE(ini.Get("B", "x").has_value());
}

// Small sections are searched entry by entry, larger ones through a hash table: both answer alike,
// for ASCII and Chinese keys, folded case and repeated keys (the last occurrence counts).
TEST(IniFileTest, small_and_large_sections_answer_alike) {
  for (int keys : {3, 40}) {
    std::string text = "[S]\r\n";
    for (int i = 0; i < keys; ++i)
      text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    text += Gbk("面积") + "=1\r\nkey0=first again\r\n" + Gbk("面积") + " = 2 \r\n";
    IniFile ini;
    ini.Parse(text, "s.ini");
    EXPECT_EQ(ini.GetString("s", "KEY0"), "first again") << keys;
    EXPECT_EQ(ini.GetString("S", "key" + std::to_string(keys - 1)), std::to_string(keys - 1)) << keys;
    EXPECT_EQ(ini.GetString("S", "面积"), "2") << keys;
    EXPECT_FALSE(ini.Get("S", "Key" + std::to_string(keys)).has_value());
    EXPECT_EQ(ini.Entries("S").size(), static_cast<size_t>(keys + 3));
    ASSERT_TRUE(ini.Set("S", "面积", "3"));
    ASSERT_TRUE(ini.Set("S", "KEY1", "x"));
    EXPECT_EQ(ini.GetString("S", "面积"), "3");
    EXPECT_EQ(ini.GetString("S", "key1"), "x");
    EXPECT_NE(ini.Bytes().find(Gbk("面积") + " = 3\r\n"), std::string::npos) << keys;
    EXPECT_NE(ini.Bytes().find("\r\nKey1=x\r\n"), std::string::npos) << keys;
  }
}

TEST(IniFileTest, refuses_what_the_file_cannot_hold_and_changes_nothing) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"S", "k", "two\nlines"}, {"S", "a=b", "v"}, {"S", " k", "v"}, {"S", "[k", "v"}, {"S", ";k", "v"},
      {"S", "", "v"},           {"S]", "k", "v"},  {"", "k", "v"},   {"S", "k", "😀"},  {"S\r", "k", "v"},
  };
  for (const Case& c : cases) {
    IniFile ini = Sample();
    EXPECT_FALSE(ini.Set(c.section, c.key, c.value)) << c.section << "/" << c.key << "/" << c.value;
    EXPECT_FALSE(ini.Error().empty());
    EXPECT_EQ(ini.Bytes(), kSample);
  }
}

TEST(IniFileTest, broken_lines_are_skipped_and_reported) {
  IniFile ini;
  ini.Parse("[Good]\nk=1\nno equals sign\n[Broken\nlost=1\n=nokey\n[Next]\nm=2\n", "x.ini");
  EXPECT_EQ(ini.Get("Good", "k"), "1");
  EXPECT_EQ(ini.Get("Good", "lost"), std::nullopt); // keys after a broken header belong nowhere
  EXPECT_EQ(ini.Get("Next", "m"), "2");
  ASSERT_EQ(ini.Problems().size(), 4u);
  EXPECT_EQ(ini.Problems()[0], "x.ini: line 3: line without '='");
  EXPECT_EQ(ini.Problems()[1], "x.ini: line 4: section header without ']'");
  EXPECT_EQ(ini.Problems()[2], "x.ini: line 5: entry outside any section");
  EXPECT_EQ(ini.Problems()[3], "x.ini: line 6: entry without a key");
}

TEST(IniFileTest, utf8_files_with_a_byte_order_mark_stay_utf8) {
  IniFile ini;
  ini.Parse("\xEF\xBB\xBF[设置]\nk=值\n");
  EXPECT_EQ(ini.Get("设置", "k"), "值");
  ASSERT_TRUE(ini.Set("设置", "k", "新值"));
  EXPECT_EQ(ini.Bytes(), "\xEF\xBB\xBF[设置]\nk=新值\n");
}

TEST(IniFileTest, remove_key_and_section) {
  IniFile ini = Sample();
  EXPECT_TRUE(ini.RemoveKey("基本设置", "计算核心"));
  EXPECT_EQ(ini.Get("基本设置", "计算核心"), std::nullopt);
  EXPECT_FALSE(ini.RemoveKey("基本设置", "计算核心"));
  EXPECT_TRUE(ini.RemoveSection("doe2"));
  EXPECT_FALSE(ini.HasSection("DOE2"));
  EXPECT_EQ(ini.Get("基本设置", "Extra"), "x");
}

class PrivateProfileTest : public ::testing::Test {
protected:
  void SetUp() override { m_path = MakeTempFile("profile", ".ini"); }
  void TearDown() override { unlink(m_path.c_str()); }
  std::string m_path;
};

TEST_F(PrivateProfileTest, integers_read_the_leading_number_or_the_default) {
  ASSERT_TRUE(WriteFileAtomic(m_path, Gbk("[其他设置]\na=12\nb= -3 \nc=abc\nd=\ne=7x\n")));
  struct Case {
    const char* key;
    int expected;
  };
  const Case cases[] = {{"a", 12}, {"b", -3}, {"c", 0}, {"d", 99}, {"e", 7}, {"missing", 99}};
  for (const Case& c : cases)
    EXPECT_EQ(GetPrivateProfileIntA("其他设置", c.key, 99, m_path), c.expected) << c.key;
  EXPECT_EQ(GetPrivateProfileIntA("其他设置", "a", 5, m_path + ".none"), 5);
}

// The whole reading of a setting: the value one whole number or the default, refused and named; a
// missing file, key or blank value is the default without a word.
TEST_F(PrivateProfileTest, whole_ints_are_read_whole_or_refused_and_named) {
  ASSERT_TRUE(WriteFileAtomic(m_path, Gbk("[基本设置]\nok= 12 \nneg=-3\nblank=\nabc=abc\ncomma=1,5\nfrac=1.5\n"
                                          "trail=7x\nnan=nan\nhuge=1e400\nwide=3000000000\n")));
  const struct {
    const char* key;
    int expected;
    const char* refusal; // "" when none
  } cases[] = {{"ok", 12, ""},
               {"neg", -3, ""},
               {"blank", 99, ""},
               {"missing", 99, ""},
               {"abc", 99, "abc“abc”不是数值"},
               {"comma", 99, "comma“1,5”数值后有多余字符"},
               {"frac", 99, "frac“1.5”不是整数"},
               {"trail", 99, "trail“7x”数值后有多余字符"},
               {"nan", 99, "nan“nan”不是有限数值"},
               {"huge", 99, "huge“1e400”不是有限数值"},
               {"wide", 99, "wide“3000000000”不是整数"}};
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(GetPrivateProfileIntWhole("基本设置", c.key, 99, m_path, &why), c.expected) << c.key;
    EXPECT_EQ(why, c.refusal) << c.key;
  }
  EXPECT_EQ(GetPrivateProfileIntWhole("基本设置", "ok", 5, m_path + ".none"), 5);
  // One setting read for use: the refusal is said on the command line with the file's path.
  for (const auto& c : cases) {
    AdsOutCapture out;
    EXPECT_EQ(ReadProfileSettingInt("基本设置", c.key, 99, m_path), c.expected) << c.key;
    EXPECT_EQ(out.Text(), *c.refusal ? "\n " + m_path + "：" + c.refusal + "，按默认值读取。" : "") << c.key;
  }
}

TEST_F(PrivateProfileTest, strings_lose_their_quotes_and_fit_the_buffer) {
  ASSERT_TRUE(WriteFileAtomic(m_path, Gbk("[config]\nurl=\"http://x\"\nname=中文abc\nodd=\"x'\n")));
  EXPECT_EQ(GetPrivateProfileStringA("CONFIG", "url", "", m_path), "http://x");
  EXPECT_EQ(GetPrivateProfileStringA("config", "odd", "", m_path), "\"x'");
  EXPECT_EQ(GetPrivateProfileStringA("config", "none", "dflt", m_path), "dflt");
  // A buffer of 4 holds 3 bytes: "中" (2 bytes) fits, "文" would be cut in half.
  EXPECT_EQ(GetPrivateProfileStringA("config", "name", "", m_path, 4), "中");
  EXPECT_EQ(GetPrivateProfileStringA("config", "name", "", m_path, 256), "中文abc");
}

TEST_F(PrivateProfileTest, writing_creates_file_and_section_and_keeps_the_rest) {
  unlink(m_path.c_str());
  ASSERT_TRUE(WritePrivateProfileStringA("config", "url", "http://a", m_path));
  ASSERT_TRUE(WritePrivateProfileStringA("CONFIG", "URL", "http://b", m_path));
  ASSERT_TRUE(WritePrivateProfileStringA("config", "当前", "是", m_path));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(m_path, bytes));
  EXPECT_EQ(bytes, Gbk("[config]\r\nurl=http://b\r\n当前=是\r\n"));
  std::string error;
  EXPECT_FALSE(WritePrivateProfileStringA("config", "k", "a\nb", m_path, &error));
  EXPECT_FALSE(error.empty());
}

// A file read once is kept parsed; every way the file can change on disk must still show in the
// next read. The in-place rewrites keep the size and happen at once after the read, within the
// coarse time stamp of the write before them: the case a cache of stamps alone gets wrong.
TEST_F(PrivateProfileTest, a_kept_file_answers_anew_after_every_kind_of_change) {
  const auto rewriteInPlace = [](const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> change;
    int expected;
  };
  const Case cases[] = {
      {"replaced whole by another file", [](const std::string& p) { ASSERT_TRUE(WriteFileAtomic(p, "[s]\na=22\n")); }, 22},
      {"rewritten in place, same size", [&](const std::string& p) { rewriteInPlace(p, "[s]\na=7\n"); }, 7},
      {"rewritten in place with its old modification time put back",
       [&](const std::string& p) {
         struct stat st;
         ASSERT_EQ(::stat(p.c_str(), &st), 0);
         rewriteInPlace(p, "[s]\na=8\n");
         const timespec times[2] = {st.st_atim, st.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
       },
       8},
      {"written through the layer", [](const std::string& p) { ASSERT_TRUE(WritePrivateProfileStringA("s", "a", "9", p)); }, 9},
      {"removed", [](const std::string& p) { ::unlink(p.c_str()); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFileAtomic(m_path, "[s]\na=1\n"));
    EXPECT_EQ(GetPrivateProfileIntA("s", "a", -1, m_path), 1);
    EXPECT_EQ(GetPrivateProfileIntA("s", "a", -1, m_path), 1) << "the kept copy";
    c.change(m_path);
    EXPECT_EQ(GetPrivateProfileIntA("s", "a", -1, m_path), c.expected);
    EXPECT_EQ(GetPrivateProfileIntA("s", "a", -1, m_path), c.expected) << "the copy kept after the change";
    IniFile ini;
    EXPECT_EQ(ini.Load(m_path), c.expected != -1);
    EXPECT_EQ(ini.GetInt("s", "a", -1), c.expected) << "Load shares the kept copy";
  }
}

// Editing a loaded copy changes neither the kept copy nor the file until it is saved.
TEST_F(PrivateProfileTest, a_loaded_copy_is_the_callers_own) {
  ASSERT_TRUE(WriteFileAtomic(m_path, "[s]\na=1\n"));
  IniFile ini;
  ASSERT_TRUE(ini.Load(m_path));
  ASSERT_TRUE(ini.Set("s", "a", "5"));
  EXPECT_EQ(GetPrivateProfileIntA("s", "a", -1, m_path), 1);
  ASSERT_TRUE(ini.Save(m_path));
  EXPECT_EQ(GetPrivateProfileIntA("s", "a", -1, m_path), 5);
}

} // namespace
