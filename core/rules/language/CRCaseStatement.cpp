// CRCaseStatement.cpp - rows of a validation's result table.
#include "rules/language/CRCaseStatement.h"

CRCaseStatement& CRCaseStatement::operator=(const CRCaseStatement& other) {
  if (this == &other)
    return *this;
  if (!other.IsValid()) {
    m_pCond.reset();
    m_pValue.reset();
    return *this;
  }
  m_pCond = std::make_unique<CROperand>(*other.m_pCond);
  m_pValue = std::make_unique<CROperand>(*other.m_pValue);
  return *this;
}
