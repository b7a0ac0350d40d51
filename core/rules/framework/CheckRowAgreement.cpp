// CheckRowAgreement.cpp - the rows of one check agree with the check's own row.
#include "rules/framework/CheckRowAgreement.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CheckRowNotes.h"
#include "rules/language/CRItemCheck.h"

#include "base/Text.h"
#include "foundation/SVeskUtil.h"

#include <string>

namespace {

// What a row says in place of a requirement it has no limit for.
constexpr const char* kLimitUnknown = "限值未知";
// The figure of a part the building does not have.
constexpr const char* kAbsent = "无";

// Whether the check of `item` compares with a limit the rule file declares to assign and never did
// (a cell it has no source for): an attribute of the item or of its parents, still waiting for its
// value after the evaluation.
bool LimitNeverGiven(const CReportItem& item) {
  for (const std::string& name : CheckVariables(item))
    for (const CReportItem* at = &item; at; at = at->GetParent())
      if (const CRItemAttrib* a = at->FindAttribByBrief(name.c_str())) {
        if (a->m_state == CRItemAttrib::kToAssign)
          return true;
        break;
      }
  return false;
}

} // namespace

Vesk::CheckStatus AgreeCheckRows(const CReportItem& item, CRItemCheckList& rows, int from, Vesk::CheckStatus status) {
  if (from < 0 || from >= rows.Length())
    return status;
  CRItemCheck& head = rows[from];
  if (head.m_pItem != &item || head.m_status != Vesk::kCheckUnknown)
    return status;
  const bool limitNeverGiven = LimitNeverGiven(item);
  bool any = false, allNone = true, allAbsent = true;
  for (int i = from + 1; i < rows.Length(); ++i) {
    CRItemCheck& row = rows[i];
    if (row.m_sResult.empty())
      continue; // a row that lists, and judges nothing (the elements of a group)
    const bool figure = !row.m_sValue.empty() && row.m_sValue != kAbsent;
    if (row.m_pItem == &item && limitNeverGiven && figure && Trim(row.m_sRequire).empty() &&
        (row.m_status == Vesk::kCheckSatisfied || row.m_status == Vesk::kCheckNotNeeded)) {
      row.m_status = Vesk::kCheckUnknown;
      row.m_sResult = SVeskUtil::GetCheckStatus(Vesk::kCheckUnknown);
      row.m_sRequire = kLimitUnknown;
    }
    any = true;
    allNone = allNone && row.m_status == Vesk::kCheckNotNeeded;
    allAbsent = allAbsent && row.m_sResult == kAbsent;
  }
  if (!any || !allNone)
    return status;
  // Nothing below the check needs a verdict: neither does the check.
  head.m_status = Vesk::kCheckNotNeeded;
  head.m_sResult = allAbsent ? kAbsent : SVeskUtil::GetCheckStatus(Vesk::kCheckNotNeeded);
  return status == Vesk::kCheckUnknown ? Vesk::kCheckNotNeeded : status;
}
