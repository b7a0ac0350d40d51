// CRItemAttribValidate.h - the display record of one attribute's check: title, value, requirement
// and result texts with the status, as a result row shows them.
#pragma once

#include "base/CObject.h"
#include "foundation/VeskCheckStatus.h"

#include <string>

class CRItemAttribValidate : public CObject {
public:
  CRItemAttribValidate() = default;
  CRItemAttribValidate(const CRItemAttribValidate&) = default;
  CRItemAttribValidate& operator=(const CRItemAttribValidate&) = default;
  ~CRItemAttribValidate() override = default;

  std::string m_sTitle;
  std::string m_sValue;
  std::string m_sRequire;
  std::string m_sResult;
  Vesk::CheckStatus m_status = Vesk::kCheckNotNeeded;
};
