// CRExpress.cpp - evaluation, requirement texts and filtering of rule-language conditions.
#include "rules/language/CRExpress.h"

#include "rules/language/CRVarableList.h"

#include "draftkernel/Ftoa.h"
#include "library/CompareFloat.h"

#include <algorithm>

namespace {

bool IsComparison(int type) { return type >= CRExpress::kEqual && type <= CRExpress::kGreaterEqual; }

// Whether a three-way comparison answer c (-1, 0, 1) satisfies the comparison type.
bool Holds(int type, int c) {
  switch (type) {
  case CRExpress::kEqual:
    return c == 0;
  case CRExpress::kNotEqual:
    return c != 0;
  case CRExpress::kLess:
    return c < 0;
  case CRExpress::kLessEqual:
    return c <= 0;
  case CRExpress::kGreater:
    return c > 0;
  case CRExpress::kGreaterEqual:
    return c >= 0;
  default:
    return false;
  }
}

bool HasAny(const std::string& s, const char* chars) { return s.find_first_of(chars) != std::string::npos; }

// A limit the rule file gives as the text "不限制": the standard's table sets no requirement there.
bool IsNoRequirement(const CROperand& op) {
  return op.GetKind() == CROperand::kText && op.GetText() == CRExpress::kNoRequirement;
}

} // namespace

CRExpress::CRExpress(int type, const CROperand& left, const CROperand& right)
    : m_type(type), m_left(left), m_right(right) {}

CRExpress::~CRExpress() = default;

const char* CRExpress::GetTypeDesc(int type) {
  switch (type) {
  case kAnd:
    return "且";
  case kOr:
    return "或";
  case kEqual:
    return "＝";
  case kNotEqual:
    return "≠";
  case kLess:
    return "＜";
  case kLessEqual:
    return "≤";
  case kGreater:
    return "＞";
  case kGreaterEqual:
    return "≥";
  default:
    return "";
  }
}

bool CRExpress::EvaluateAs(const CRVarableList& vars, CROperand& result) const {
  if (m_type == kEmpty)
    return false;
  // A side is known when it evaluates to a value; a failed evaluation or no value is a missing figure.
  CROperand a, b;
  const bool knownA = m_left.EvaluateAs(vars, a) && a.GetKind() != CROperand::kNone;
  const bool knownB = m_right.EvaluateAs(vars, b) && b.GetKind() != CROperand::kNone;
  const bool ints = a.GetKind() == CROperand::kInt && b.GetKind() == CROperand::kInt;
  // A comparison with a limit that sets no requirement is no requirement, whatever the figure (even
  // one not known); in "and" and "or" such a part drops out and the other part decides.
  const bool freeA = knownA && IsNoRequirement(a), freeB = knownB && IsNoRequirement(b);
  if (IsComparison(m_type) && (freeA || freeB)) {
    result = CROperand(kNoRequirement);
    return true;
  }
  if ((m_type == kAnd || m_type == kOr) && (freeA || freeB)) {
    if (freeA && freeB) {
      result = a;
      return true;
    }
    const bool otherKnown = freeA ? knownB : knownA;
    if (!otherKnown)
      return false;
    result = freeA ? b : a;
    return true;
  }
  if (m_type == kAnd || m_type == kOr) {
    if (!knownA || !knownB) {
      // Three-valued: only a known side that settles the outcome alone (false for "and", true for
      // "or") gives a verdict; otherwise the whole is unknown.
      const CROperand* known = knownA ? &a : (knownB ? &b : nullptr);
      if (!known || known->GetKind() != CROperand::kInt || (known->GetInt() != 0) != (m_type == kOr))
        return false;
      result = CROperand(m_type == kOr ? 1 : 0);
      return true;
    }
    if (ints) {
      const bool x = a.GetInt() != 0, y = b.GetInt() != 0;
      result = CROperand((m_type == kAnd ? x && y : x || y) ? 1 : 0);
    }
    return true;
  }
  if (!IsComparison(m_type))
    return true; // an unknown type compares nothing; the result stays as it was
  if (!knownA || !knownB)
    return false;
  int c = 0;
  if (ints) {
    c = a.GetInt() < b.GetInt() ? -1 : (a.GetInt() > b.GetInt() ? 1 : 0);
  } else {
    double x = 0.0, y = 0.0;
    if (!a.AsNumberic(x) || !b.AsNumberic(y))
      return false; // a text (a name that is no variable) or an expression is no figure to compare
    c = CompareFullValue(x, y);
  }
  result = CROperand(Holds(m_type, c) ? 1 : 0);
  return true;
}

// Types 1 and 2 join the texts of both sides with the type's text. A comparison is described only
// as "variable op number": the name, then by the first rule that matches
//   - a K limit ("K" or "k" in the name) of "<" or "<=" 10, an R limit ("R" or "r") of ">" or ">=" 0:
//     "(不限制)" - no limit;
//   - a K limit of 0 or an R limit of 10: "(不允许)" - not allowed;
//   - otherwise the comparison's sign and the number, both at the variable's precision (2 when the
//     list has no such variable).
std::string CRExpress::GetValidateDesc(const CRVarableList& vars) const {
  if (m_type == kAnd || m_type == kOr) {
    const std::string l = m_left.GetValidateDesc(vars);
    const std::string r = m_right.GetValidateDesc(vars);
    if (!l.empty() && !r.empty())
      return l + GetTypeDesc() + r;
    return l.empty() ? r : l;
  }
  if (!IsComparison(m_type) || m_left.GetKind() != CROperand::kText)
    return std::string();
  const std::string& name = m_left.GetText();
  CROperand limitOperand;
  if (m_right.EvaluateAs(vars, limitOperand) && IsNoRequirement(limitOperand))
    return name + "(不限制)";
  double limit = 0.0;
  if (!m_right.EvaluateAs(vars, limit))
    return std::string();
  const CRVarable* var = vars.FindVar(name);
  const int precision = ClampRulePrecision(var ? var->GetPrecision() : 2);
  const bool kLimit = HasAny(name, "Kk") && (m_type == kLess || m_type == kLessEqual);
  const bool rLimit = HasAny(name, "Rr") && (m_type == kGreater || m_type == kGreaterEqual);
  const bool isTen = CompareFloat(limit, 10.0, precision) == 0;
  const bool isZero = CompareFloat(limit, 0.0, precision) == 0;
  if ((kLimit && isTen) || (rLimit && isZero))
    return name + "(不限制)";
  if ((kLimit && isZero) || (rLimit && isTen))
    return name + "(不允许)";
  return name + GetTypeDesc() + ftoa(limit, precision);
}

bool CRExpress::FindComparedLimit(const CRVarableList& vars, std::string_view name, int& type, double& limit) const {
  if (m_type == kAnd || m_type == kOr) {
    const auto side = [&](const CROperand& op) {
      const CRExpress* e = op.GetKind() == CROperand::kExpress ? op.GetExpress() : nullptr;
      return e && e->FindComparedLimit(vars, name, type, limit);
    };
    return side(m_left) || side(m_right);
  }
  if (!IsComparison(m_type) || m_left.GetKind() != CROperand::kText || m_left.GetText() != name)
    return false;
  CROperand right;
  if (!m_right.EvaluateAs(vars, right) || IsNoRequirement(right) || !right.AsNumberic(limit))
    return false;
  type = m_type;
  return true;
}

bool CRExpress::FilterValidation(std::string_view name, CROperand& result) const {
  if (IsComparison(m_type)) {
    CROperand ignored;
    const bool left = m_left.FilterValidation(name, ignored);
    const bool right = m_right.FilterValidation(name, ignored);
    if (!left && !right)
      return false;
    result = CROperand(new CRExpress(m_type, m_left, m_right));
    return true;
  }
  if (m_type != kAnd && m_type != kOr)
    return false;
  CROperand l, r;
  const bool left = m_left.FilterValidation(name, l);
  const bool right = m_right.FilterValidation(name, r);
  if (left && right)
    result = CROperand(new CRExpress(m_type, l, r));
  else if (left)
    result = std::move(l);
  else if (right)
    result = std::move(r);
  return left || right;
}
