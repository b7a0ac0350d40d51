// ScriptLinesTest.cpp - splitting scripts into lines: line ends, comments, Enter lines, files.
#include "base/ScriptLines.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> All(ScriptLines& lines) {
  std::vector<std::string> out;
  std::string line;
  while (lines.Take(line))
    out.push_back(line);
  return out;
}

TEST(ScriptLines, lines_end_at_lf_or_crlf_comments_go_and_empty_lines_stay) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"LINE\r\n0,0\n\n^C", {"LINE", "0,0", "", "^C"}}, // the empty line is an Enter
      {"# a comment\nOPEN\n  # not a comment: it starts with a blank\n", {"OPEN", "  # not a comment: it starts with a blank"}},
      {"\n", {""}},
      {"", {}},
      {"a\r\rb\n", {"a\r\rb"}}, // only the CR before the LF ends the line
  };
  for (const auto& c : cases) {
    ScriptLines lines(c.text);
    EXPECT_EQ(lines.Remaining(), c.lines.size()) << c.text;
    EXPECT_EQ(All(lines), c.lines) << c.text;
    EXPECT_TRUE(lines.Empty());
  }
}

TEST(ScriptLines, peek_shows_the_next_line_and_take_hands_it_out) {
  ScriptLines lines("first\nsecond\n");
  std::string line = "untouched";
  EXPECT_TRUE(lines.Peek(line));
  EXPECT_EQ(line, "first");
  EXPECT_EQ(lines.Remaining(), 2u) << "peeking takes nothing";
  lines.Drop();
  EXPECT_TRUE(lines.Take(line));
  EXPECT_EQ(line, "second");
  line = "untouched";
  EXPECT_FALSE(lines.Peek(line));
  EXPECT_FALSE(lines.Take(line));
  EXPECT_EQ(line, "untouched");
  lines.Drop(); // nothing left: no effect
  lines.AppendLine("third\r");
  EXPECT_TRUE(lines.Take(line));
  EXPECT_EQ(line, "third");
}

TEST(ScriptLines, a_file_loses_its_byte_order_mark_and_a_missing_file_is_an_error) {
  const std::string path = MakeTempFile("vesk-script", ".scr");
  ASSERT_TRUE(WriteFileAtomic(path, "\xEF\xBB\xBFOPEN\r\n# comment\n平面图.dwx\n"));
  ScriptLines lines;
  std::string error;
  ASSERT_TRUE(lines.AppendFile(path, error)) << error;
  EXPECT_EQ(All(lines), (std::vector<std::string>{"OPEN", "平面图.dwx"}));
  std::remove(path.c_str());

  EXPECT_FALSE(lines.AppendFile(path, error));
  EXPECT_NE(error.find("vesk-script"), std::string::npos) << error;
  EXPECT_TRUE(lines.Empty());
}

} // namespace
