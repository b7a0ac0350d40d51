// CRItemAttrib.cpp - attributes of check items: texts, switches and their result rows.
#include "rules/framework/CRItemAttrib.h"

#include "rules/framework/CReportItem.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CRVarableList.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"
#include "foundation/SVeskUtil.h"

#include <cstring>

namespace {

// A switch and a rounded attribute text read the value nudged up by 0.000001 (so 0.9999995 reads 1).
constexpr double kPrintNudge = 0.000001;

} // namespace

std::string SuitableWording(const std::string& result) { return result == "满足" ? "适宜" : result; }

std::string AttribPrintNudged(double value, int precision) {
  return StrFormat("%.*f", ClampRulePrecision(precision), value + kPrintNudge);
}

// The copy constructor goes through here too, so a field left out would silently keep its default
// in every copied attribute. The two owned records are cloned, and a null one in the source clears
// the one held here.
CRItemAttrib& CRItemAttrib::operator=(const CRItemAttrib& other) {
  if (this == &other)
    return *this;
  m_sKey = other.m_sKey;
  m_sBrief = other.m_sBrief;
  m_nPrec = other.m_nPrec;
  m_dValue = other.m_dValue;
  m_dLimit = other.m_dLimit;
  m_state = other.m_state;
  m_compare = other.m_compare;
  m_bFixed = other.m_bFixed;
  m_pExtVal = other.m_pExtVal ? std::make_unique<CROperand>(*other.m_pExtVal) : nullptr;
  m_pValid = other.m_pValid ? std::make_unique<CRItemAttribValidate>(*other.m_pValid) : nullptr;
  return *this;
}

// The excluded words win over "限值": "传热系数限值" gives true, while "温差限值" gives false because a
// temperature difference may lie below zero.
bool CRItemAttrib::IsNonNegativeLimitKey(const std::string& key) {
  if (key.find("限值") == std::string::npos)
    return false;
  for (const char* word : {"温度", "温差", "露点"})
    if (key.find(word) != std::string::npos)
      return false;
  return true;
}

int CRItemAttrib::CompareFindByKey(const CRItemAttrib* a, const void* key) {
  return EqualsNoCase(a->m_sKey, static_cast<const char*>(key)) ? 0 : 1;
}

int CRItemAttrib::CompareFindByBrief(const CRItemAttrib* a, const void* brief) {
  return a->m_sBrief == static_cast<const char*>(brief) ? 0 : 1;
}

// An empty text matches every key, since both sides of the comparison are then empty.
int CRItemAttrib::CompareFindBySubKeyStart(const CRItemAttrib* a, const void* text) {
  const std::string_view t(static_cast<const char*>(text));
  if (a->m_sKey.size() < t.size())
    return 1;
  return EqualsNoCase(std::string_view(a->m_sKey).substr(0, t.size()), t) ? 0 : 1;
}

void CRItemAttrib::GetValueStr(std::string& out) const { out = ftoa(m_dValue, m_nPrec); }

void CRItemAttrib::GetLimitStr(std::string& out, bool withComparison) const {
  out = withComparison ? CRExpress::GetTypeDesc(m_compare) : "";
  out += ftoa(m_dLimit, m_nPrec);
}

// Both operands are constants, so the expression needs no variables and is run with an empty list.
// An answer that is not an int counts as no verdict.
int CRItemAttrib::ComparisonStatus() const {
  if (m_state != kComputed || m_compare == 0)
    return Vesk::kCheckUnknown;
  const CRExpress check(m_compare, CROperand(m_dValue, m_nPrec), CROperand(m_dLimit, m_nPrec));
  const CRVarableList none;
  CROperand result;
  if (!check.EvaluateAs(none, result) || result.GetKind() != CROperand::kInt)
    return Vesk::kCheckUnknown;
  return result.GetInt() != 0 ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
}

// Further decimals are asked for on a plain failure alone; an unknown verdict prints like a met
// one.
std::string CRItemAttrib::GetJudgedValueStr(int precision) const {
  const int decimals = precision >= 0 ? precision : m_nPrec;
  return ftoaAgainstLimit(m_dValue, m_dLimit, decimals, ComparisonStatus() == Vesk::kCheckFailed);
}

bool CRItemAttrib::IsBoolTrue() const { return HasValue() && AttribPrintNudged(m_dValue, m_nPrec) == "1"; }

void CRItemAttrib::SetExtVal(const CROperand& value) {
  if (m_pExtVal)
    *m_pExtVal = value;
  else
    m_pExtVal = std::make_unique<CROperand>(value);
}

// The first display setter called creates the record, even when it stores an empty text, and from
// then on HasDisplayRecord() answers true.
CRItemAttribValidate& CRItemAttrib::Record() {
  if (!m_pValid)
    m_pValid = std::make_unique<CRItemAttribValidate>();
  return *m_pValid;
}

void CRItemAttrib::PrintOut() const {
  adsout << m_sKey << "  " << m_sBrief << "：";
  if (m_pExtVal && m_pExtVal->GetKind() == CROperand::kText)
    adsout << m_pExtVal->GetText();
  else
    adsout << m_dValue;
  adsout << ".\n";
}

// States without a branch below (declared, unknown key, to be assigned, given) leave the value
// text empty and the status unknown. The requirement is written before the state is looked at, so
// a row without a verdict still shows its limit.
CRItemCheck* CRItemAttrib::NewCheckItem(const CReportItem& item) const {
  auto* row = new CRItemCheck;
  if (item.GetParent())
    row->m_sTitle = item.GetParent()->GetTitle() + "\\";
  row->m_sTitle += item.GetTitle() + "\\" + m_sKey;
  GetLimitStr(row->m_sRequire, true);
  int status = Vesk::kCheckUnknown;
  if (m_state == kNoValue) {
    row->m_sValue = "无";
    status = Vesk::kCheckNotNeeded;
  } else if (m_state == kMissing) {
    row->m_sValue = "－"; // the element is there, its figure is not: no verdict
  } else if (m_state == kComputed) {
    status = ComparisonStatus();
    row->m_sValue = GetJudgedValueStr();
  }
  // This comes before the result text is chosen, so that text and status both tell of the
  // trade-off.
  if (status == Vesk::kCheckFailed && item.IfCanTradeOff())
    status = Vesk::kCheckFailedTradeOff;
  row->m_sResult = status == Vesk::kCheckNotNeeded ? "无" : SVeskUtil::GetCheckStatus(Vesk::CheckStatus(status));
  // Just the wording changes for requirement kind 1; m_status keeps the plain verdict, so code
  // that folds statuses is not affected.
  if (item.GetValidation().m_iReq == 1)
    row->m_sResult = SuitableWording(row->m_sResult);
  row->m_status = Vesk::CheckStatus(status);
  return row;
}
