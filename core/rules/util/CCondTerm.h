// CCondTerm.h - a named number and one comparison of it, the leaves of the three-valued condition
// tree (CCondNode).
//
// Outcomes: 1 met, -1 not met, 0 undecided. A value that is missing from the list makes the term
// undecided rather than false.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CCondValue {
  std::string m_sName;
  double m_dValue = 0.0;
};

using CCondValueList = std::vector<CCondValue>;

class CCondTerm {
public:
  enum Op : int { kEqual = 0, kLess = 1, kLessEqual = 2, kGreater = 3, kGreaterEqual = 4 };

  CCondTerm() = default;
  CCondTerm(int op, std::string name, double constant, int precision)
      : m_op(op), m_sName(std::move(name)), m_dConst(constant), m_prec(static_cast<std::uint8_t>(precision)) {}

  // The value named by the term (exact name) against the constant, both rounded to the term's
  // decimals: 1 when the operator's relation holds, -1 when not; 0 for an empty name, a value not in
  // the list or an operator outside 0..4.
  int Evaluate(const CCondValueList& values) const;

  int m_op = kEqual;
  std::string m_sName;
  double m_dConst = 0.0;
  std::uint8_t m_prec = 0; // decimals of the comparison
};
