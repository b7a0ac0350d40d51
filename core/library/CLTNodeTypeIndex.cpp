// CLTNodeTypeIndex.cpp - whether walls belong to an index pointer's node.
#include "library/CLTNodeTypeIndex.h"

#include "base/Text.h"

#include <algorithm>

bool CLTNodeTypeIndex::Fit(const std::vector<std::string>& handles) const {
  return std::all_of(handles.begin(), handles.end(), [&](const std::string& h) {
    return std::any_of(m_handles.begin(), m_handles.end(), [&](const std::string& mine) { return EqualsNoCase(h, mine); });
  });
}
