// CROperand.cpp - values of the rule language: copies, evaluation, value texts and filtering.
#include "rules/language/CROperand.h"

#include "rules/language/CRExpress.h"
#include "rules/language/CRVarableList.h"
#include "rules/language/RuleFormula.h"

#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"

CROperand::CROperand() = default;

CROperand::CROperand(int value) : m_kind(kInt), m_iVal(value) {}

CROperand::CROperand(double value) : m_kind(kDouble), m_dVal(value) {}

CROperand::CROperand(double value, int precision) : CRNumPrec(precision), m_kind(kDouble), m_dVal(value) {}

CROperand::CROperand(std::string_view text) : m_kind(kText), m_sVal(text) {}

CROperand::CROperand(CRExpress* express) : m_kind(express ? kExpress : kNone), m_pExpr(express) {}

CROperand::CROperand(const CROperand& other) : CRNumPrec(other) { *this = other; }

CROperand::CROperand(CROperand&& other) noexcept
    : CRNumPrec(other), m_kind(other.m_kind), m_iVal(other.m_iVal), m_dVal(other.m_dVal),
      m_sVal(std::move(other.m_sVal)), m_pExpr(std::move(other.m_pExpr)) {
  other.m_kind = kNone;
}

CROperand& CROperand::operator=(const CROperand& other) {
  if (this == &other)
    return *this;
  // Copied before this operand lets go of what it owns: `other` may live inside it.
  std::unique_ptr<CRExpress> express;
  if (other.m_kind == kExpress && other.m_pExpr)
    express = std::make_unique<CRExpress>(other.m_pExpr->GetType(), other.m_pExpr->GetLeft(),
                                          other.m_pExpr->GetRight());
  std::string text = other.m_kind == kText ? other.m_sVal : std::string();
  const int kind = other.m_kind;
  const int iVal = other.m_iVal;
  const double dVal = other.m_dVal;
  const int precision = other.m_nPrec;
  ReInit();
  m_nPrec = precision;
  m_kind = kind;
  m_iVal = iVal;
  m_dVal = dVal;
  m_sVal = std::move(text);
  m_pExpr = std::move(express);
  return *this;
}

CROperand& CROperand::operator=(CROperand&& other) noexcept {
  if (this == &other)
    return *this;
  std::unique_ptr<CRExpress> express = std::move(other.m_pExpr); // `other` may live inside this
  std::string text = std::move(other.m_sVal);
  m_nPrec = other.m_nPrec;
  m_kind = other.m_kind;
  m_iVal = other.m_iVal;
  m_dVal = other.m_dVal;
  other.m_kind = kNone;
  m_sVal = std::move(text);
  m_pExpr = std::move(express);
  return *this;
}

CROperand::~CROperand() = default;

void CROperand::ReInit() {
  m_kind = kNone;
  m_iVal = 0;
  m_dVal = 0.0;
  m_sVal.clear();
  m_pExpr.reset();
}

bool CROperand::EvaluateAs(const CRVarableList& vars, CROperand& result) const {
  switch (m_kind) {
  case kInt:
  case kDouble:
    result = *this;
    return true;
  case kExpress:
    return m_pExpr->EvaluateAs(vars, result);
  case kText:
    return EvaluateText(vars, result);
  default:
    result.ReInit();
    return true;
  }
}

bool CROperand::EvaluateText(const CRVarableList& vars, CROperand& result) const {
  if (const CRVarable* var = vars.FindVar(m_sVal)) {
    result = static_cast<const CROperand&>(*var);
    return true;
  }
  if (IsRuleFormula(m_sVal)) {
    double value = 0.0;
    if (EvaluateRuleFormula(m_sVal, vars, value)) {
      result = CROperand(value, kDefaultPrecision);
      return true;
    }
  }
  // A template: leading "@"s dropped, every "[name]" replaced by the value text of the variable.
  std::string_view rest(m_sVal);
  while (!rest.empty() && rest.front() == '@')
    rest.remove_prefix(1);
  std::string text;
  for (;;) {
    const size_t open = rest.find('[');
    if (open == std::string_view::npos) {
      text += rest;
      break;
    }
    const size_t close = rest.find(']', open + 1);
    if (close == std::string_view::npos)
      return false;
    const CRVarable* var = vars.FindVar(rest.substr(open + 1, close - open - 1));
    if (!var)
      return false;
    text += rest.substr(0, open);
    text += var->GetValidateDesc(vars);
    rest.remove_prefix(close + 1);
  }
  result = CROperand(std::string_view(text));
  return true;
}

bool CROperand::EvaluateAs(const CRVarableList& vars, double& value) const {
  CROperand result;
  if (!EvaluateAs(vars, result))
    return false;
  return result.AsNumberic(value);
}

bool CROperand::AsNumberic(double& value) const {
  if (m_kind == kInt) {
    value = m_iVal;
    return true;
  }
  if (m_kind == kDouble) {
    value = m_dVal;
    return true;
  }
  return false;
}

bool CROperand::GetNumbericStr(std::string& text) const {
  double value = 0.0;
  if (!AsNumberic(value)) {
    text.clear();
    return false;
  }
  text = ftoa(value, m_nPrec);
  return true;
}

std::string CROperand::GetValidateDesc(const CRVarableList& vars) const {
  switch (m_kind) {
  case kInt:
    return StrFormat("%d", m_iVal);
  case kDouble:
    return ftoa(m_dVal, m_nPrec);
  case kText: {
    const CRVarable* var = vars.FindVar(m_sVal);
    if (var && var->GetKind() == kDouble)
      return ftoa(var->GetDouble(), m_nPrec);
    return std::string();
  }
  case kExpress:
    return m_pExpr->GetValidateDesc(vars);
  default:
    return std::string();
  }
}

bool CROperand::FilterValidation(std::string_view name, CROperand& result) const {
  if (m_kind == kText)
    return m_sVal == name;
  if (m_kind == kExpress)
    return m_pExpr->FilterValidation(name, result);
  return false;
}
