// CStringSet2.cpp - a string array used as a set.
#include "openings/CStringSet2.h"

#include <algorithm>

// The search is linear. Elements are only ever appended or cleared together, so a returned index
// stays valid until RemoveAll.
int CStringSet2::AddUnique(const std::string& text) {
  if (std::find(m_items.begin(), m_items.end(), text) != m_items.end())
    return -1;
  m_items.push_back(text);
  return static_cast<int>(m_items.size()) - 1;
}

bool CStringSet2::AllContain(const std::string& part) const {
  return std::all_of(m_items.begin(), m_items.end(),
                     [&](const std::string& s) { return s.find(part) != std::string::npos; });
}
