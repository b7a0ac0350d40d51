// ExtWallKLimit.cpp - the external-wall K limit from the standard's rule file.
#include "rules/means/ExtWallKLimit.h"

#include "rules/framework/CReportRule.h"

double GetTMScaleLTMethodKL(SEBuilding* building) {
  // Preparing a building of the current drawing for the rules is not part of the program yet: a
  // call without a building has no limit.
  if (!building)
    return 0.0;
  CReportRuleScope scope;
  if (!InitReportRule(false))
    return 0.0;
  CReportItem* item = scope.Get()->GetItemByChsKey("外墙限值");
  if (!item)
    return 0.0;
  // The item's attributes computed from the building model (its shape coefficient, storeys ...) are
  // not filled by the items yet: the rules evaluate alone, and a limit that needs a model value is
  // left without value.
  item->EvaluateSelfAttribFromRules();
  const CRItemAttrib* limit = item->FindAttribByKey("限值-外墙K");
  return limit && limit->HasValue() ? limit->m_dValue : 0.0;
}
