// CCondNode.cpp - evaluation of the three-valued condition tree.
#include "rules/util/CCondNode.h"

int CCondNode::Evaluate(const CCondValueList& values) const {
  if (m_kind == kTerm)
    return m_term.Evaluate(values);
  if (m_kind != kAnd && m_kind != kOr)
    return 0;
  // A missing child is undecided.
  const int a = m_pLeft ? m_pLeft->Evaluate(values) : 0;
  const int b = m_pRight ? m_pRight->Evaluate(values) : 0;
  // An undecided side decides nothing either way: an and is met only when both sides are, an or
  // fails only when both sides do.
  if (m_kind == kAnd) {
    if (a == -1 || b == -1)
      return -1;
    return (a == 1 && b == 1) ? 1 : 0;
  }
  if (a == 1 || b == 1)
    return 1;
  return (a == -1 && b == -1) ? -1 : 0;
}
