// CRFloorTableItem.h - the storey-height check ("FloorTable"): every natural storey's height against
// a limit, with a number of storeys allowed over it and an optional condition of the check.
#pragma once

#include "rules/framework/CReportItem.h"

class CRFloorTableItem : public CReportItem {
public:
  // "FloorHeightLimit" (a constant number, metres), "MaxOverNum" (an integer) and "When" (an
  // expression) besides the base's.
  bool InitAttribsFromStatement() override;
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // False only when the "When" condition evaluates to the integer 0 over the item's parameters; the
  // report shows the storey table only when this is true.
  bool NeedCheck() const;

  double GetHeightLimit() const { return m_dHeightLimit; }
  int GetMaxOverNum() const { return m_iMaxOverNum; }

private:
  double m_dHeightLimit = 3.0;        // metres
  int m_iMaxOverNum = 0;              // storeys allowed over the limit
  const CROperand* m_pWhen = nullptr; // the assignment's value in the statements; not owned
};
