// CRValidation.h - one validation block of a check item: whether a requirement applies, its
// description and reference, the trade-off switch and the value table.
//
// Requirement flag: 0 the item states no requirement; 1 a satisfied result is worded "适宜" instead
// of "满足"; other values are kept for the item to read. The trade-off's int value tells whether a
// failed item may be offset by the performance trade-off when no attribute of the item says so.
#pragma once

#include "rules/language/CROperand.h"
#include "rules/language/CRValidateTable.h"

#include "base/CObject.h"

#include <string>

class CRVarableList;

class CRValidation : public CObject {
public:
  CRValidation() : m_tradeOff(1) {}
  CRValidation(const CRValidation&) = default;
  CRValidation& operator=(const CRValidation&) = default;
  ~CRValidation() override = default;

  // Reads the block's assignments (names compared with case): "REQ" (an int), "TradeOff" (any
  // value), "DESC" (a text; every backslash-n pair becomes a line feed), "REF" (a text) and "VALUE"
  // (the table's value; its rows are emptied). False for a null list or a key of the wrong kind;
  // fields read before the refusal keep their new values (the caller discards the block then).
  bool InitFrom(const CRVarableList* vars);

  int m_iReq = 0;
  std::string m_sDesc;
  std::string m_sRef;
  CRValidateTable m_table;
  CROperand m_tradeOff;
};
