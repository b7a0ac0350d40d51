// CReadFileInfoTest.cpp - comment stripping of hand-edited text files in the three modes.
#include "CReadFileInfo.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A temporary file holding `utf8` in code page 936, as the installation's text files are stored.
class TextFile {
public:
  explicit TextFile(const std::string& utf8) : m_path(MakeTempFile("readfileinfo", ".txt")) {
    std::string bytes;
    EXPECT_TRUE(Cp936FromUtf8(utf8, bytes));
    EXPECT_TRUE(WriteFileAtomic(m_path, bytes));
  }
  ~TextFile() { std::remove(m_path.c_str()); }
  const std::string& path() const { return m_path; }

private:
  std::string m_path;
};

std::vector<std::string> Read(const std::string& text, int mode) {
  TextFile file(text);
  CReadFileInfo reader(file.path(), mode);
  return reader.GetInfo();
}

TEST(CReadFileInfo, single_lines_in_each_mode) {
  struct Case {
    int mode;
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {3, "a = 1 ; note", "a = 1 "},
      {3, "a // x ; y", "a "},
      {3, "// whole line", ""},
      {3, "; whole line", ""},
      {3, "x /* c */ y", "x  y"},
      {3, "/* a */ /* b */ z", "  z"},
      {3, "a /* x ; y */ b ; c", "a  b "},
      {3, "k = 1 /* open", "k = 1 "},
      {3, "a/*/ b */c", "ac"},            // "/*/" opens a comment, the later "*/" closes it
      {3, "外墙 ; 备注", "外墙 "},
      {1, "a ; b", "a ; b"},
      {1, "a // b", "a "},
      {1, "x /* c */ y ; z", "x  y ; z"},
      {2, "; only a remark", ""},
      {2, "a = 1 ; x ; y", "a = 1 "},
      {2, "a // b /* c", "a // b /* c"},
      {3, "", ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = Read(std::string(c.line) + "\n", c.mode);
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(lines[0], c.expected) << "mode " << c.mode << ": " << c.line;
  }
}

TEST(CReadFileInfo, block_comments_run_across_lines_and_keep_the_line_count) {
  const std::vector<std::string> lines = Read("first\r\n"
                                              "second ; x\r\n"
                                              "third /* begins\r\n"
                                              "inside ; still\r\n"
                                              "ends here */\r\n"
                                              "after */ tail\r\n"
                                              "last",
                                              3);
  const std::vector<std::string> expected = {"first", "second ", "third ", "", "", "after */ tail", "last"};
  EXPECT_EQ(lines, expected);
}

TEST(CReadFileInfo, a_closer_without_opener_is_reported_with_file_and_line) {
  TextFile file("ok\nb */\nc // x */ y\n/* a */ d */\n");
  CReadFileInfo reader(file.path(), 3);
  const std::vector<std::string> expected = {"ok", "b */", "c ", " d */"};
  EXPECT_EQ(reader.GetInfo(), expected);
  ASSERT_TRUE(reader.HasErrorInfo());
  const std::vector<std::string> errors = {
      "文件\"" + file.path() + "\"第 2 行格式有误，没有匹配的 */ !",
      "文件\"" + file.path() + "\"第 4 行格式有误，没有匹配的 */ !",
  };
  EXPECT_EQ(reader.GetErrorInfo(), errors);

  // A closer before a line comment has no opener either.
  TextFile before("x */ // y\n");
  CReadFileInfo second(before.path(), 3);
  EXPECT_EQ(second.GetInfo(), std::vector<std::string>{"x */ // y"});
  EXPECT_EQ(second.GetErrorInfo().size(), 1u);
}

TEST(CReadFileInfo, a_comment_left_open_at_the_end_empties_the_rest_without_error) {
  TextFile file("a /* never closed\nb\nc\n");
  CReadFileInfo reader(file.path(), 1);
  EXPECT_EQ(reader.GetInfo(), (std::vector<std::string>{"a ", "", ""}));
  EXPECT_FALSE(reader.HasErrorInfo());
  // Reading again starts afresh.
  ASSERT_TRUE(reader.Get());
  EXPECT_EQ(reader.GetInfo().size(), 3u);
}

TEST(CReadFileInfo, a_file_that_cannot_be_opened_gives_false_and_nothing) {
  TextFile file("x */\n");
  CReadFileInfo reader(file.path(), 3);
  ASSERT_EQ(reader.GetInfo().size(), 1u);
  ASSERT_TRUE(reader.HasErrorInfo());
  EXPECT_FALSE(reader.Get("/nonexistent/folder/list.txt"));
  EXPECT_TRUE(reader.GetInfo().empty());
  EXPECT_FALSE(reader.HasErrorInfo());
  EXPECT_EQ(reader.fileName(), "/nonexistent/folder/list.txt");

  CReadFileInfo unnamed;
  EXPECT_EQ(unnamed.mode(), 3);
  EXPECT_FALSE(unnamed.Get());
}

} // namespace
