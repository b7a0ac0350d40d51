// ItemRowText.h - the small rules every check item's result rows share: the text of a missing figure,
// the status text (advisory items say "适宜" for "满足"), the turn of a failure into one the trade-off
// may offset, and the comparison of a value with its "≤" limit.
#pragma once

#include "rules/framework/CReportItem.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CRItemCheck.h"

#include "base/NumberText.h"
#include "draftkernel/Ftoa.h"
#include "foundation/SVeskUtil.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The value text of a figure the building has the element for but not the value (a window or door
// without K, a ground without its K table row, a coefficient never computed): never a 0.
inline constexpr const char* kMissingFigure = "－";

// A switch of the item (an attribute whose value is a choice: -1, 0, 1 ...) read whole from its text:
// nothing when the attribute has no value or its text is no whole number ("－", "nan", "0.5"), so
// that such a switch is never taken for the choice 0.
inline std::optional<int> SwitchFigure(const CReportItem& item, const char* key) {
  const std::optional<double> v = ParseFiniteDouble(item.GetAttribByKey(key));
  if (!v || *v != std::trunc(*v) || std::fabs(*v) > 1e9)
    return std::nullopt;
  return static_cast<int>(*v);
}
// Why SwitchFigure reads nothing for the switch: "<key>“<text>”不是整数" ("－" for no value).
inline std::string SwitchRefusal(const CReportItem& item, const char* key) {
  const std::string text = item.GetAttribByKey(key);
  return FieldRefusal(key, text.empty() ? std::string(kMissingFigure) : text, "不是整数");
}

// A description without the "@" markers that ask for the computed requirement in front (a row that
// shows the description as it stands, with no requirement computed, drops them).
inline std::string StripMarkers(const std::string& text) {
  const size_t n = text.find_first_not_of('@');
  return n == std::string::npos ? std::string() : text.substr(n);
}

// The conclusion of a row of `item` with that status: the status text, "适宜" for "满足" when the
// item's requirement level is 1 (advisory).
inline std::string ItemStatusText(const CReportItem& item, Vesk::CheckStatus status) {
  const std::string text = SVeskUtil::GetCheckStatus(status);
  return item.GetValidation().m_iReq == 1 ? SuitableWording(text) : text;
}

// A limit the rule file gave as a text ("不限制": the standard sets none for this case) is no number to
// compare with.
inline bool IsTextLimit(const CRItemAttrib& limit) {
  return limit.HasValue() && limit.GetExtVal() && limit.GetExtVal()->GetKind() == CROperand::kText;
}

// The conclusion of a row whose check needs no verdict: "无" for a part the building lacks (the row's
// value reads "无", or it shows none while `buildingHasPart` is false), else "不需要", the one word for
// a figure the standard sets no requirement for.
inline std::string NotNeededText(const CRItemCheck& row, bool buildingHasPart = true) {
  const bool lacks = row.m_sValue == "无" || (row.m_sValue.empty() && !buildingHasPart);
  return lacks ? std::string("无") : SVeskUtil::GetCheckStatus(Vesk::kCheckNotNeeded);
}

// A failure becomes a failure the performance trade-off may offset when the item allows that.
inline Vesk::CheckStatus TradeOffStatus(const CReportItem& item, Vesk::CheckStatus status) {
  return status == Vesk::kCheckFailed && item.IfCanTradeOff() ? Vesk::kCheckFailedTradeOff : status;
}

// True for "not satisfied" with or without the trade-off.
inline bool IsFailure(Vesk::CheckStatus s) { return s == Vesk::kCheckFailed || s == Vesk::kCheckFailedTradeOff; }

// The rule language's "value ≤ limit": satisfied, failed, or unknown when it gives no integer. The
// operands carry `precision`, the decimals they are shown with; the language compares their full
// values (CompareFullValue), never the figures rounded to those decimals.
inline Vesk::CheckStatus LessEqualStatus(double value, double limit, int precision) {
  constexpr int kLessEqual = 6;
  const CRExpress check(kLessEqual, CROperand(value, precision), CROperand(limit, precision));
  CROperand result;
  if (!check.EvaluateAs(CRVarableList(), result) || result.GetKind() != CROperand::kInt)
    return Vesk::kCheckUnknown;
  return result.GetInt() != 0 ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
}

// The figure `value` of the variable `name` as a row prints it beside the limit the item's value table
// compares it with (CRValidateTable::FindComparedLimit): with `precision` decimals and, beyond that
// limit, the decimals that tell it from the limit (q1=1.504 beside Q1≤1.50). Without such a
// comparison, at `precision` decimals.
inline std::string TableFigureText(const CReportItem& item, const CRVarableList& vars, std::string_view name,
                                   double value, int precision) {
  int type = 0;
  double limit = 0.0;
  if (!item.GetValidation().m_table.FindComparedLimit(vars, name, type, limit))
    return ftoa(value, precision);
  const CRExpress check(type, CROperand(value, precision), CROperand(limit, precision));
  CROperand result;
  const bool beyond = check.EvaluateAs(CRVarableList(), result) && result.GetKind() == CROperand::kInt && result.GetInt() == 0;
  return ftoaAgainstLimit(value, limit, precision, beyond);
}

// Appends the row of an attribute judged "value ≤ limit" with that title and requirement text: the
// value at its precision, or "无" and no judgement when the building has no such value, "－" and
// "未知结论" when it has no figure for it; a failure the trade-off may offset when the item allows
// that. The row's status.
inline Vesk::CheckStatus AppendLessEqualRow(CReportItem& item, CRItemCheckList& rows, const CRItemAttrib& a,
                                            std::string title, std::string require) {
  auto* row = new CRItemCheck;
  row->m_sTitle = std::move(title);
  row->m_sValue = ftoa(a.m_dValue, a.m_nPrec);
  row->m_sRequire = std::move(require);
  row->m_pItem = &item;
  Vesk::CheckStatus s = Vesk::kCheckUnknown;
  if (a.m_state == CRItemAttrib::kNoValue) {
    s = Vesk::kCheckNotNeeded;
    row->m_sValue = "无";
  } else if (a.m_state == CRItemAttrib::kComputed) {
    s = TradeOffStatus(item, LessEqualStatus(a.m_dValue, a.m_dLimit, a.m_nPrec));
    row->m_sValue = ftoaAgainstLimit(a.m_dValue, a.m_dLimit, a.m_nPrec, IsFailure(s));
  } else if (!a.HasValue()) {
    row->m_sValue = kMissingFigure; // its 0 is no figure
  }
  row->m_status = s;
  row->m_sResult = s == Vesk::kCheckNotNeeded ? "无" : ItemStatusText(item, s);
  rows.Append(row);
  return s;
}
