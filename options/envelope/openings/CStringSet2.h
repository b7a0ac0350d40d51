// CStringSet2.h - texts kept once each, in the order they were first added.
#pragma once

#include <string>
#include <vector>

class CStringSet2 {
public:
  // Appends a text that is not yet present (exact comparison) and returns its index; -1 when it
  // was present.
  int AddUnique(const std::string& text);
  // True when every element contains `part` (also for an empty set).
  bool AllContain(const std::string& part) const;
  int GetSize() const { return static_cast<int>(m_items.size()); }
  const std::string& GetAt(int i) const { return m_items[static_cast<size_t>(i)]; }
  void RemoveAll() { m_items.clear(); }

private:
  std::vector<std::string> m_items;
};
