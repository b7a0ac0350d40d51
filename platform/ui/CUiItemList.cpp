// CUiItemList.cpp - item storage, sorted insertion and searches.
#include "ui/CUiItemList.h"

#include "base/Cp936.h"
#include "base/Text.h"

namespace {

int SortCompare(std::string_view a, std::string_view b) { return Cp936Compare(AsciiLower(a), AsciiLower(b)); }

} // namespace

int CUiItemList::Add(std::string_view text) {
  std::size_t at = m_items.size();
  if (m_sorted) {
    at = 0;
    while (at < m_items.size() && SortCompare(m_items[at].text, text) <= 0)
      ++at;
  }
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), Item{std::string(text), 0});
  return static_cast<int>(at);
}

int CUiItemList::Insert(int index, std::string_view text) {
  if (index < 0)
    index = Count();
  if (index > Count())
    return -1;
  m_items.insert(m_items.begin() + index, Item{std::string(text), 0});
  return index;
}

int CUiItemList::Delete(int index) {
  if (!Valid(index))
    return -1;
  m_items.erase(m_items.begin() + index);
  return Count();
}

int CUiItemList::Find(int startAfter, std::string_view text, bool exact) const {
  const int n = Count();
  if (n == 0)
    return -1;
  int start = (startAfter < 0 || startAfter >= n) ? 0 : startAfter + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    const std::string& t = m_items[static_cast<std::size_t>(i)].text;
    if (exact ? EqualsNoCase(t, text) : StartsWithNoCase(t, text))
      return i;
  }
  return -1;
}
