// CRExpress.h - a condition of the rule language: two operands joined by "and", "or" or a comparison.
//
// A figure that is missing (a variable without value, a name that is no variable, a template that
// failed) makes a comparison unknown: the expression cannot be evaluated and draws no verdict, so a
// requirement is never passed or failed on a value that is not there. "And" and "or" are three-valued
// over unknowns: a false side settles an "and", a true side an "or"; otherwise the whole is unknown.
// Comparisons of two ints are exact; otherwise both sides are rounded to the smaller of their
// precisions (CompareFloat). Expressions are copied only through the operand that owns them.
#pragma once

#include "rules/language/CROperand.h"

#include "base/CObject.h"

#include <string>
#include <string_view>

class CRExpress : public CObject {
public:
  enum ExpressType : int {
    kEmpty = 0,
    kAnd = 1,
    kOr = 2,
    kEqual = 3,
    kNotEqual = 4,
    kLess = 5,
    kLessEqual = 6,
    kGreater = 7,
    kGreaterEqual = 8,
  };

  CRExpress() = default;
  // Copies both operands.
  CRExpress(int type, const CROperand& left, const CROperand& right);
  CRExpress(const CRExpress&) = delete;
  CRExpress& operator=(const CRExpress&) = delete;
  ~CRExpress() override;

  int GetType() const { return m_type; }
  const CROperand& GetLeft() const { return m_left; }
  const CROperand& GetRight() const { return m_right; }

  // "且" "或" "＝" "≠" "＜" "≤" "＞" "≥" for types 1 to 8; "" for any other.
  static const char* GetTypeDesc(int type);
  const char* GetTypeDesc() const { return GetTypeDesc(m_type); }

  // The text a rule file gives as a limit where the standard's table sets no requirement.
  static constexpr const char* kNoRequirement = "不限制";

  // Evaluates into `result` an int 1 or 0 (precision 6). Numbers are compared by full value (the
  // unrounded figures, GB/T 8170-2008 4.3.1; CompareFullValue). False (unknown, `result` left as it
  // was) for type 0 and for a comparison with a side that is missing or no number; an "and" or "or"
  // with an unknown side is false unless the other side settles it. And/or of two known sides that
  // are not both ints leave `result` as it was and answer true. A comparison with a side that is the
  // text kNoRequirement gives that text (no requirement, whatever the other side); in "and" and "or"
  // such a side drops out and the other side is the result.
  bool EvaluateAs(const CRVarableList& vars, CROperand& result) const;
  // The requirement in words: "K≤0.50", "K≤0.50且D≥2.5", "Kw(不限制)", "Kw(不允许)"; see the .cpp.
  std::string GetValidateDesc(const CRVarableList& vars) const;
  // The first comparison "name op limit" (left side the variable's name, right side a number), through
  // "and" and "or": its type and limit; false when the expression holds none.
  bool FindComparedLimit(const CRVarableList& vars, std::string_view name, int& type, double& limit) const;
  // Keeps the comparisons that name `name` (a whole comparison is kept when either side is the name);
  // false when none does.
  bool FilterValidation(std::string_view name, CROperand& result) const;

private:
  int m_type = kEmpty;
  CROperand m_left;
  CROperand m_right;
};
