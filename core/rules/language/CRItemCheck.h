// CRItemCheck.h - one result row of a check, for the result grids and the reports.
//
// The title is the item's name path ("\"-joined) and, for attribute rows, the attribute's key; the
// value is the design value as text ("无" when there is none); the requirement is an attribute's
// limit or the item's description with the requirement text of its table; the result is the status
// text, "适宜" in place of "满足" when the requirement flag is 1. Rows are owned by the list they are
// collected in.
#pragma once

#include "rules/language/CRItemEObject.h"

#include "foundation/VeskCheckStatus.h"
#include "foundation/XList.h"

#include <string>

class CReportItem;

class CRItemCheck {
public:
  CRItemCheck() = default;
  CRItemCheck(const CRItemCheck&) = default;
  CRItemCheck& operator=(const CRItemCheck&) = default;

  std::string m_sTitle;
  std::string m_sValue;
  std::string m_sRequire;
  std::string m_sResult;
  Vesk::CheckStatus m_status = Vesk::kCheckNotNeeded;
  CRItemEObject m_object;
  CReportItem* m_pItem = nullptr; // the item that made the row; not owned
};

// An owning list of result rows.
class CRItemCheckList : public XList<CRItemCheck> {
public:
  CRItemCheckList() : XList<CRItemCheck>(1) {}
};
