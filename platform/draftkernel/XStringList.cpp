// XStringList.cpp - look-up of an entry of the library's text list.
#include "draftkernel/XStringList.h"

namespace {

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameText(std::string_view a, std::string_view b, int mode) {
  if (a.size() != b.size())
    return false;
  if (mode == 1)
    return a == b;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i]))
      return false;
  return true;
}

} // namespace

int XStringList::Index(std::string_view text, int mode) const {
  for (int i = 0; i < Length(); ++i)
    if (SameText(m_items[static_cast<size_t>(i)], text, mode))
      return i;
  return -1;
}
