// CRWinRatioItem.cpp - the building's window-to-wall ratio check item.
#include "rules/items/CRWinRatioItem.h"

#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/StdPredicates.h"

#include "base/Text.h"
#include "draftkernel/Ftoa.h"

namespace {

// The comparison "value ≤ limit" of the rule language.
constexpr int kLessEqual = 6;
// A limit above 1 (100 %) asks nothing; a limit of 1 within this nudge is still a requirement.
constexpr double kRatioLimitNudge = 0.00001;

// The label of a ratio attribute's row: the text after the first "-" of its key ("南向"), with the
// facade name under the 2015 public-building standard ("南向-立面3").
std::string RatioLabel(const std::string& key) {
  const size_t dash = key.find('-');
  if (dash == std::string::npos)
    return key;
  const std::string label = key.substr(dash + 1);
  return IsPublic2015GB_LMTmp() ? label + "-" + GetOrientFacadeName(label.c_str()) : label;
}

// The ratio attributes that take their limit from "限值-<key>".
const char* const kRatioKeys[] = {"窗墙比-东向", "窗墙比-西向", "窗墙比-南向", "窗墙比-北向", "窗墙比-平均"};

bool IsRatioKey(const std::string& key) {
  for (const char* k : kRatioKeys)
    if (EqualsNoCase(key, k))
      return true;
  return false;
}

} // namespace

void CRWinRatioItem::CopyLimits() {
  for (const char* key : kRatioKeys) {
    CRItemAttrib* a = FindAttribByKey(key);
    if (!a || a->m_compare != 0)
      continue;
    // A limit attribute without a value (declared but never assigned, or one the model cannot give)
    // is no limit: its 0 would fail every ratio. The ratio keeps no comparison; Validate says
    // "未知结论" for it.
    const CRItemAttrib* limit = FindAttribByKey((std::string("限值-") + key).c_str());
    if (limit && limit->HasValue()) {
      a->m_compare = kLessEqual;
      a->m_dLimit = limit->m_dValue;
    }
  }
}

bool CRWinRatioItem::HasUnvaluedLimit(const CRItemAttrib& a) const {
  if (a.m_compare != 0 || !IsRatioKey(a.m_sKey))
    return false;
  const CRItemAttrib* limit = FindAttribByKey(("限值-" + a.m_sKey).c_str());
  return limit && !limit->HasValue();
}

Vesk::CheckStatus CRWinRatioItem::Validate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  CRItemCheck* head = AppendHeadRow(rows);
  // The design values the item judges: every ratio it declares, in its order ("南向=0.23; 北向=0.18").
  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    if (!IsRatioKey(a.m_sKey))
      continue;
    const size_t dash = a.m_sKey.find('-');
    const std::string value = a.HasValue()                             ? ftoa(a.m_dValue, a.m_nPrec)
                              : a.m_state == CRItemAttrib::kNoValue ? std::string("无")
                                                                      : std::string(kMissingFigure);
    head->m_sValue += (head->m_sValue.empty() ? "" : "; ") + a.m_sKey.substr(dash + 1) + "=" + value;
  }

  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    if (HasUnvaluedLimit(a)) {
      // The rule file asks for this ratio to be judged but its limit has no value: no verdict
      // ("无" as usual when the building has no such ratio).
      auto* row = new CRItemCheck;
      row->m_sTitle = m_sTitle + "\\" + RatioLabel(a.m_sKey);
      row->m_sRequire = "限值未知";
      row->m_pItem = this;
      const bool none = a.m_state == CRItemAttrib::kNoValue;
      row->m_sValue = none ? "无" : (a.HasValue() ? ftoa(a.m_dValue, a.m_nPrec) : std::string(kMissingFigure));
      row->m_status = none ? Vesk::kCheckNotNeeded : Vesk::kCheckUnknown;
      row->m_sResult = none ? "无" : ItemStatusText(*this, row->m_status);
      rows.Append(row);
      status = CombineCheckStatus(status, row->m_status);
      continue;
    }
    if (a.m_compare != kLessEqual)
      continue;
    const Vesk::CheckStatus s = AppendLessEqualRow(
        *this, rows, a, m_sTitle + "\\" + RatioLabel(a.m_sKey),
        a.m_dLimit <= 1.0 + kRatioLimitNudge ? "≤" + ftoa(a.m_dLimit, a.m_nPrec) : "不要求");
    status = CombineCheckStatus(status, s);
  }

  CRVarableList vars;
  if (AppendParameters(vars)) {
    status = CombineCheckStatus(status, TradeOffStatus(*this, m_validation.m_table.Evaluate(vars)));
  } else {
    // Without the item's figures its own verdict is unknown; a failure of its rows still stands.
    status = CombineCheckStatus(status, Vesk::kCheckUnknown);
  }
  head->m_sResult = ItemStatusText(*this, status);
  head->m_status = status;
  return status;
}

bool CRWinRatioItem::EvaluateAttrib(SEBuilding& building) {
  const bool ok = CReportItem::EvaluateAttrib(building);
  CopyLimits();
  return ok;
}
