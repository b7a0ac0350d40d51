// CRShapeCoefItem.h - the shape-coefficient check ("ShapeCoef"): the generic check of the item base,
// with the coefficient shown at the precision the rule file declares for it.
#pragma once

#include "rules/framework/CReportItem.h"

class CRShapeCoefItem : public CReportItem {
public:
  // "ShapeShow" (an integer; non-zero shows the coefficient in the report) besides the base's.
  bool InitAttribsFromStatement() override;
  // The base validation; a single row of a judged item shows the attribute "体型系数" (or "体形系数")
  // at its precision.
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  bool IsShow() const { return m_bShow; }

private:
  bool m_bShow = false; // read by the report writer only
};
