// CAuditTabItem.h - one item of a standard's review-form or label-report list.
#pragma once

#include <string>

struct CAuditTabItem {
  std::string m_sName;     // the item's name (the entry's key in the standard file)
  std::string m_sTmplFile; // its report template file
  std::string m_sText2;    // a second text, empty when the file gives none

  bool operator==(const CAuditTabItem&) const = default;
};
