// CRCaseStatement.h - one row "CASE (condition) value;" of a validation's result table.
#pragma once

#include "rules/language/CROperand.h"

#include <memory>

class CRCaseStatement {
public:
  CRCaseStatement() = default;
  // Takes over both operands (either may be null).
  CRCaseStatement(CROperand* condition, CROperand* value) : m_pCond(condition), m_pValue(value) {}
  // Copies both operands when the source has both; an incomplete source gives an empty row.
  CRCaseStatement(const CRCaseStatement& other) { *this = other; }
  CRCaseStatement& operator=(const CRCaseStatement& other);

  // Both the condition and the value are present.
  bool IsValid() const { return m_pCond && m_pValue; }
  const CROperand* GetCondition() const { return m_pCond.get(); }
  const CROperand* GetValue() const { return m_pValue.get(); }
  void SetValue(CROperand* value) { m_pValue.reset(value); }

private:
  std::unique_ptr<CROperand> m_pCond;
  std::unique_ptr<CROperand> m_pValue;
};
