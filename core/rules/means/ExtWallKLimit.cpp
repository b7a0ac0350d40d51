// ExtWallKLimit.cpp - the external-wall K limit from the standard's rule file.
#include "rules/means/ExtWallKLimit.h"

#include "rules/framework/CReportRule.h"

#include "model/ModelContext.h"

#include <cmath>

double GetTMScaleLTMethodKL(SEBuilding* building) {
  // Without a building, the application prepares one of the current drawing for the rules and asks
  // again with it; it answers 0 when the model cannot be built.
  if (!building) {
    const double limit = GetExtWallKLimit(nullptr);
    return std::isnan(limit) ? 0.0 : limit;
  }
  CReportRuleScope scope;
  if (!InitReportRule(false))
    return 0.0;
  CReportItem* item = scope.Get()->GetItemByChsKey("外墙限值");
  if (!item)
    return 0.0;
  // The limit may depend on figures of the model (the shape coefficient, the storeys ...): the item
  // computes its attributes from the building, then its own rules.
  item->EvaluateAttrib(*building);
  const CRItemAttrib* limit = item->FindAttribByKey("限值-外墙K");
  return limit && limit->HasValue() ? limit->m_dValue : 0.0;
}
