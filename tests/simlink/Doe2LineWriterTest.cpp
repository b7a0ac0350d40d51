// Doe2LineWriterTest.cpp - the line writer: lengths count characters, pieces end with their
// separator, long comments are cut, and a line that cannot be written fails the file.
#include "Doe2TestSupport.h"

namespace {

// n characters: `fill` repeated, with `sep` placed at the given indexes.
std::string Make(size_t n, const std::string& fill, const std::vector<size_t>& at = {}, const std::string& sep = " ") {
  // Built as UTF-32 so that one element is one character whatever its length in UTF-8. The indexes
  // in `at` must be below n; only the first character of `fill` and `sep` is used.
  std::u32string u(n, Utf32FromUtf8(fill)[0]);
  for (size_t i : at)
    u[i] = Utf32FromUtf8(sep)[0];
  return Utf8FromUtf32(u);
}

struct LineCase {
  const char* what;
  size_t length;
  std::vector<size_t> seps;
  // When false, the writer gets a null separator and may not cut the line at all.
  bool useSep;
  bool written;
  // Empty for a refused line.
  std::vector<size_t> pieces; // lengths in characters
};

class LineWriter : public Doe2Fixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LineWriter, cuts_and_refuses_by_characters_not_bytes) {
  const std::string fill = GetParam();
  // Without a separator the limit is 80 characters. With one, a line over 40 is cut after the last
  // separator before index 39, or, if there is none, after a later one: 60 characters with a blank
  // at 45 give 46 and 14. The rest is treated the same way: 90 with blanks at 30 and 60 gives 31,
  // then 59 characters with the blank at index 29, so 30 and 29.
  const LineCase cases[] = {
      {"41 characters, no separator", 41, {}, false, true, {41}},
      {"80 characters, no separator", 80, {}, false, true, {80}},
      {"81 characters, no separator", 81, {}, false, false, {}},
      {"40 characters with a separator stays whole", 40, {5}, true, true, {40}},
      {"50 characters, last blank before index 39 at 38", 50, {10, 20, 38, 45}, true, true, {39, 11}},
      {"60 characters, only separator at 45", 60, {45}, true, true, {46, 14}},
      {"60 characters, no separator", 60, {}, true, false, {}},
      {"separator only at index 0 does not count", 60, {0}, true, false, {}},
      {"90 characters, cut twice", 90, {30, 60}, true, true, {31, 30, 29}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto file = NewFile();
    const std::string text = Make(c.length, fill, c.seps);
    EXPECT_EQ(file->WriteLine(text, c.useSep ? " " : nullptr), c.written);
    EXPECT_EQ(file->Failed(), !c.written);
    const std::vector<std::string> lines = Lines(file->Text());
    if (!c.written) {
      EXPECT_TRUE(lines.empty()) << "nothing of a refused line reaches the file";
      continue;
    }
    // Must stop the test on a difference, since the loop indexes `pieces` by line.
    ASSERT_EQ(lines.size(), c.pieces.size());
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(Utf8CharCount(lines[i]), c.pieces[i]) << "piece " << i;
      if (i + 1 < lines.size()) {
        EXPECT_EQ(lines[i].back(), ' ') << "a piece ends with its separator";
      }
      joined += lines[i];
    }
    // Cutting neither loses nor adds a character.
    EXPECT_EQ(joined, text);
  }
}

// "x" takes one byte and "材" three in UTF-8, so 80 of the latter are 240 bytes; a writer that
// counted bytes would fail the second run.
INSTANTIATE_TEST_SUITE_P(Texts, LineWriter, ::testing::Values("x", "材"));

TEST_F(Doe2Fixture, an_empty_text_is_one_empty_line_and_every_line_ends_in_crlf) {
  auto file = NewFile();
  EXPECT_TRUE(file->WriteLine(""));
  file->WriteBlankLine();
  EXPECT_TRUE(file->WriteLine("A,B", ","));
  EXPECT_EQ(file->Text(), "\r\n\r\nA,B\r\n");
  // Text passed whole (a document's BDL) gets the file's line ends too.
  auto raw = NewFile();
  // Mixed line ends on purpose: a lone \n becomes \r\n, and an existing \r\n is not doubled.
  raw->WriteRaw("SYS-1 = SYSTEM\n  ZONE-NAMES = (Z1) ..\r\n\n");
  EXPECT_EQ(raw->Text(), "SYS-1 = SYSTEM\r\n  ZONE-NAMES = (Z1) ..\r\n\r\n");
}

TEST_F(Doe2Fixture, a_long_comment_is_cut_to_80_characters_and_never_split) {
  auto file = NewFile();
  // 102 characters with blanks at 22 and 52, places where an ordinary line would be cut.
  const std::string comment = "$ " + Make(100, "长", {20, 50});
  EXPECT_TRUE(file->WriteLine(comment, " "));
  EXPECT_FALSE(file->Failed());
  const std::vector<std::string> lines = Lines(file->Text());
  ASSERT_EQ(lines.size(), 1u) << "a continuation piece would lose its $ and be read as input";
  EXPECT_EQ(Utf8CharCount(lines[0]), 80u);
  EXPECT_EQ(lines[0], Utf8FromUtf32(Utf32FromUtf8(comment).substr(0, 80)));
}

TEST_F(Doe2Fixture, a_refused_line_names_its_start_and_later_lines_are_still_written) {
  auto file = NewFile();
  // 8 + 90 = 98 characters and no separator, so the line is over 80 and cannot be cut.
  EXPECT_FALSE(file->WriteLine("G1 CONS " + Make(90, "U")));
  EXPECT_TRUE(file->WriteLine("NEXT .."));
  EXPECT_NE(file->Error().find("G1 CONS UUU"), std::string::npos) << file->Error();
  EXPECT_EQ(file->Text(), "NEXT ..\r\n");
}

TEST_F(Doe2Fixture, a_character_code_page_936_cannot_hold_fails_the_file_naming_the_line) {
  auto file = NewFile();
  // The call returns true although the file has failed, so the return value alone does not tell
  // whether the text could be encoded; `Failed()` has to be asked as well.
  EXPECT_TRUE(file->WriteLine("$ 房间😀"));
  EXPECT_TRUE(file->Failed());
  EXPECT_NE(file->Error().find("房间"), std::string::npos) << file->Error();
}

TEST_F(Doe2Fixture, a_number_that_is_not_finite_fails_the_file_naming_the_format) {
  auto file = NewFile();
  // The error quotes the format and not the result, which shows which command had the bad number.
  const std::string line = file->Fmt("G1 CONS U=%.3f ..", std::nan(""));
  EXPECT_TRUE(file->Failed());
  EXPECT_NE(file->Error().find("G1 CONS U=%.3f"), std::string::npos) << file->Error();
  auto ok = NewFile();
  EXPECT_EQ(ok->Fmt("%.3f %d %s", 1.5, 2, std::string("x")), "1.500 2 x");
  EXPECT_FALSE(ok->Failed());
}

} // namespace
