// TextWords.h - the words of a text, counted from 1.
//
// A word is a run of characters between blanks (character 32) or tabs (character 9); nothing else
// separates words, so a line feed or a full-width blank belongs to the word it stands in. Texts are
// UTF-8 and the separators are ASCII, so a multi-byte character is never split.
#pragma once

#include <string>
#include <string_view>

// Word `n` (1 the first) of the text, copied into `word`. Returns word.c_str(), or null with `word`
// emptied when the text has fewer than n words or n is below 1. The word goes into a string the
// caller owns, so no length of a buffer has to be guessed.
const char* CT_strnth(std::string_view text, int n, std::string& word);
