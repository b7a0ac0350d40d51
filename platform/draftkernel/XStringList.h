// XStringList.h - the library's list of texts: an owning list, indexed from 0, in insertion order.
//
// Filter lists, label lists and split values are kept in it. Entries are UTF-8 texts and may be
// empty; the list keeps what it is given.
#pragma once

#include "draftkernel/XString.h"

#include <string_view>
#include <vector>

class XStringList {
public:
  XStringList() = default;

  // Appends a copy of the text at the end.
  void Append(std::string_view text) { m_items.emplace_back(text); }
  // Removes every entry.
  void Reset() { m_items.clear(); }

  // Number of entries.
  int Length() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  bool IsValidIndex(int i) const { return i >= 0 && i < Length(); }
  // The entry at i; i must be a valid index.
  const XString& operator[](int i) const { return m_items.at(static_cast<size_t>(i)); }
  // Position of the first entry equal to the text, -1 when none. Mode 1 compares byte for byte;
  // any other mode ignores the case of ASCII letters (other bytes, Chinese text included, must
  // match exactly).
  int Index(std::string_view text, int mode = 1) const;

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

private:
  std::vector<XString> m_items;
};
