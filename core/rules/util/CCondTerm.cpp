// CCondTerm.cpp - one comparison of the three-valued condition tree.
#include "rules/util/CCondTerm.h"

#include "library/CompareFloat.h"

int CCondTerm::Evaluate(const CCondValueList& values) const {
  if (m_sName.empty())
    return 0;
  const CCondValue* found = nullptr;
  for (const CCondValue& v : values)
    if (v.m_sName == m_sName) {
      found = &v;
      break;
    }
  if (!found)
    return 0;
  const int c = CompareFullValue(found->m_dValue, m_dConst);
  bool holds = false;
  switch (m_op) {
  case kEqual:
    holds = c == 0;
    break;
  case kLess:
    holds = c < 0;
    break;
  case kLessEqual:
    holds = c <= 0;
    break;
  case kGreater:
    holds = c > 0;
    break;
  case kGreaterEqual:
    holds = c >= 0;
    break;
  default:
    return 0;
  }
  return holds ? 1 : -1;
}
