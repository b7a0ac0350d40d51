// CKeyValueArray.h - the value list of one multi-value field of a review form, kept in the
// keyword-value cache.
#pragma once

#include <string>
#include <vector>

class CKeyValueArray {
public:
  std::string m_strName;              // the evaluated keyword of the field
  std::vector<std::string> m_values;  // the values in order
  int m_nMode = 0;                    // 1 for the multi-value fields
};
