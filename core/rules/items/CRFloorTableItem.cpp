// CRFloorTableItem.cpp - the storey-height check item.
#include "rules/items/CRFloorTableItem.h"

#include "rules/items/ItemRowText.h"

#include "model/SEBuilding.h"

#include "base/StrFormat.h"
#include "base/Text.h"
#include "library/CompareFloat.h"

namespace {

// Storey heights are judged to the millimetre: 3.0004 m passes a 3 m limit.
constexpr unsigned char kHeightDigits = 3;

} // namespace

bool CRFloorTableItem::InitAttribsFromStatement() {
  bool ok = CReportItem::InitAttribsFromStatement();
  ok = ReadIntSettings({{"MaxOverNum", &m_iMaxOverNum}}) && ok;
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (!v)
      continue;
    const std::string& name = v->GetName();
    if (EqualsNoCase(name, "FloorHeightLimit")) {
      double limit = 0.0;
      // Evaluated over an empty variable list, so the limit can't depend on the item's parameters.
      // If evaluation fails, the earlier limit stays and the item reports a failed initialisation.
      if (v->EvaluateAs(CRVarableList(), limit))
        m_dHeightLimit = limit;
      else
        ok = false;
    } else if (EqualsNoCase(name, "When")) {
      // Only remembered here; NeedCheck evaluates it at validation, when the item's parameters can
      // be supplied.
      m_pWhen = v;
    }
  }
  return ok;
}

bool CRFloorTableItem::NeedCheck() const {
  if (!m_pWhen)
    return true;
  CRVarableList vars;
  AppendParameters(vars);
  CROperand result;
  if (!m_pWhen->EvaluateAs(vars, result))
    return true; // a condition that cannot be worked out does not spare the check
  // Only an integer 0 spares the check; a result of any other kind, even a real 0.0, still
  // requires it.
  return !(result.GetKind() == CROperand::kInt && result.GetInt() == 0);
}

Vesk::CheckStatus CRFloorTableItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  auto* head = new CRItemCheck;
  head->m_sTitle = m_sTitle;
  head->m_sRequire = m_validation.m_sDesc;
  head->m_pItem = this;
  rows.Append(head);

  // Affects the final status alone: the storey rows are written and judged against the limit even
  // when the condition spares the check.
  const bool needed = NeedCheck();
  XList<int> numbers(1);
  XList<double> heights(1);
  if (building)
    building->GetLstNatureFloor(numbers, heights);
  double highest = -1.0;
  int over = 0;
  // Stops at the shorter list, since number and height are paired by index.
  for (int i = 0; i < numbers.Length() && i < heights.Length(); ++i) {
    const double h = heights[i];
    if (h > highest)
      highest = h;
    auto* row = new CRItemCheck;
    row->m_sTitle = StrFormat("%s\\%d层", m_sTitle.c_str(), numbers[i]);
    row->m_sValue = StrFormat("%g米", h);
    row->m_sRequire = StrFormat("≤%g米", m_dHeightLimit);
    // A storey height is a drawing length, held at the millimetre the drawing is drawn in.
    if (CompareFloat(h, m_dHeightLimit, kHeightDigits) <= 0) {
      // With no storey allowed over the limit, the row states compliance; with an allowance, a
      // single storey over it isn't yet a failure, so the wording is only suitable or unsuitable.
      row->m_sResult = m_iMaxOverNum == 0 ? "满足" : "适宜";
    } else {
      row->m_sResult = m_iMaxOverNum == 0 ? "不满足" : "不适宜";
      ++over;
    }
    row->m_pItem = this;
    rows.Append(row);
  }
  // For heights 2.8, 3.0 and 3.3 with a limit of 3, an item without condition or allowance prints
  // "最大层高3.3米"; with an allowance of 1 it prints "1层超过3米".
  head->m_sValue = !m_pWhen && m_iMaxOverNum == 0 ? StrFormat("最大层高%g米", highest)
                                                  : StrFormat("%d层超过%g米", over, m_dHeightLimit);
  Vesk::CheckStatus status = Vesk::kCheckSatisfied;
  // The allowance is inclusive: with m_iMaxOverNum 2, two storeys over the limit pass and a third
  // fails.
  if (needed && over > m_iMaxOverNum)
    status = IfCanTradeOff() ? Vesk::kCheckFailedTradeOff : Vesk::kCheckFailed;
  head->m_status = status;
  head->m_sResult = SVeskUtil::GetCheckStatus(status);
  return status;
}
