// TextWords.cpp - the words of a text between blanks and tabs.
#include "draftkernel/TextWords.h"

namespace {

bool IsWordGap(char c) { return c == ' ' || c == '\t'; }

} // namespace

const char* CT_strnth(std::string_view text, int n, std::string& word) {
  word.clear();
  if (n < 1)
    return nullptr;
  size_t pos = 0;
  for (int k = 1;; ++k) {
    while (pos < text.size() && IsWordGap(text[pos]))
      ++pos;
    if (pos == text.size())
      return nullptr;
    const size_t start = pos;
    while (pos < text.size() && !IsWordGap(text[pos]))
      ++pos;
    if (k == n) {
      word.assign(text.substr(start, pos - start));
      return word.c_str();
    }
  }
}
