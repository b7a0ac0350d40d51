// TextWordsTest.cpp - the words of a text between blanks and tabs, counted from 1.
#include "draftkernel/TextWords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every word by CT_strnth, until it has none.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (int n = 1; const char* w = CT_strnth(text, n, word); ++n) {
    EXPECT_EQ(w, word.c_str());
    words.push_back(word);
  }
  EXPECT_EQ(word, "") << "past the last word the output is emptied";
  return words;
}

TEST(CT_strnth, words_are_runs_between_blanks_and_tabs) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"", {}},
      {" \t  ", {}},
      {"one", {"one"}},
      {"  one  two\tthree ", {"one", "two", "three"}},
      {"\t\tK=0.5\t外墙 ", {"K=0.5", "外墙"}},
      {"a\nb\rc d", {"a\nb\rc", "d"}}, // only blanks and tabs separate
      {"外墙　屋顶", {"外墙　屋顶"}},     // the full-width blank is part of the word
  };
  for (const Case& c : cases)
    EXPECT_EQ(Words(c.text), c.words) << c.text;
}

TEST(CT_strnth, a_word_number_below_one_or_past_the_end_gives_null) {
  std::string word = "old";
  EXPECT_EQ(CT_strnth("a b", 0, word), nullptr);
  EXPECT_EQ(word, "");
  word = "old";
  EXPECT_EQ(CT_strnth("a b", -3, word), nullptr);
  EXPECT_EQ(CT_strnth("a b", 3, word), nullptr);
  EXPECT_STREQ(CT_strnth("a b", 2, word), "b");
}

} // namespace
