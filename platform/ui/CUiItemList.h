// CUiItemList.h - the items of a list or combo box: texts with a data word, kept in insertion or
// sorted order.
//
// A sorted list orders by the code-page-936 bytes of the texts, case-insensitively for ASCII
// letters, as sorted list boxes of the suite's users expect. Searches ignore ASCII case; FindString
// matches a prefix, FindStringExact the whole text; both search from the item after `startAfter`
// and wrap around (-1 searches from the top).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CUiItemList {
public:
  explicit CUiItemList(bool sorted = false) : m_sorted(sorted) {}

  void SetSorted(bool sorted) { m_sorted = sorted; }
  // Adds at the end (or the sorted place); returns the index.
  int Add(std::string_view text);
  // Inserts before `index` (-1: at the end); returns the index or -1 when `index` is out of range.
  int Insert(int index, std::string_view text);
  // Returns the count left, or -1 when `index` is out of range.
  int Delete(int index);
  void Clear() { m_items.clear(); }
  int Count() const { return static_cast<int>(m_items.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  const std::string& Text(int index) const { return m_items[static_cast<std::size_t>(index)].text; }
  std::uintptr_t Data(int index) const { return m_items[static_cast<std::size_t>(index)].data; }
  void SetData(int index, std::uintptr_t data) { m_items[static_cast<std::size_t>(index)].data = data; }
  int Find(int startAfter, std::string_view text, bool exact) const;

private:
  struct Item {
    std::string text;
    std::uintptr_t data = 0;
  };
  bool m_sorted;
  std::vector<Item> m_items;
};
