// CRCaseStatement1.h - one case of an item's value table: "CASE (condition) assignments".
#pragma once

#include "rules/language/CROperand.h"
#include "rules/language/CRVarableList.h"

#include <memory>

class CRCaseStatement1 {
public:
  CRCaseStatement1() = default;
  // Copies the condition and every variable whenever the source has a condition: a case without
  // assignments still stops the search for the case that applies, so its copy must keep it.
  CRCaseStatement1(const CRCaseStatement1& other) { *this = other; }
  CRCaseStatement1& operator=(const CRCaseStatement1& other) {
    if (this == &other)
      return *this;
    Reset();
    m_vars.Reset();
    if (other.m_pCond) {
      m_pCond = std::make_unique<CROperand>(*other.m_pCond);
      m_vars = other.m_vars;
    }
    return *this;
  }

  void Reset() { m_pCond.reset(); }
  // A condition and at least one assignment.
  bool IsValid() const { return m_pCond && m_vars.Length() > 0; }

  std::unique_ptr<CROperand> m_pCond;
  CRVarableList m_vars;
};
