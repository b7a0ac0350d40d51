// CCondNode.h - a node of the three-valued condition tree: a term, or an and / or of two subtrees.
//
// An undecided part (0) stays undecided: an and is not met when either side is not met, met when
// both sides are met, else undecided; an or is met when either side is met, not met when both sides
// are not met, else undecided.
#pragma once

#include "rules/util/CCondTerm.h"

#include <memory>

class CCondNode {
public:
  enum Kind : int { kTerm = 0, kAnd = 1, kOr = 2 };

  CCondNode() = default;
  explicit CCondNode(const CCondTerm& term) : m_term(term) {}
  // Takes over both children.
  CCondNode(int kind, CCondNode* left, CCondNode* right) : m_kind(kind), m_pLeft(left), m_pRight(right) {}
  virtual ~CCondNode() = default;

  // The outcome of the subtree: 1 met, -1 not met, 0 undecided (also for an unknown kind).
  int Evaluate(const CCondValueList& values) const;

  int m_kind = kTerm;
  CCondTerm m_term;
  std::unique_ptr<CCondNode> m_pLeft;
  std::unique_ptr<CCondNode> m_pRight;
};
