// CIfHasBayWinItem.h - the check item "IfHasBayWin": whether the building has bay windows, per
// facade ("有凸窗-东向" ... "有凸窗-北向") and as a whole ("有凸窗-平均"), where the standard allows
// none ("不得设置凸窗").
#pragma once

#include "rules/framework/CReportItem.h"

class CIfHasBayWinItem : public CReportItem {
  DECLARE_DYNAMIC(CIfHasBayWinItem)

public:
  CIfHasBayWinItem() = default;
  ~CIfHasBayWinItem() override = default;

  // The item row, then one row per declared bay-window attribute that has a value, in the order
  // east, west, south, north, whole: "有凸窗" when its value reads exactly "1" at its precision,
  // else "无凸窗". A computed value fails with bay windows (-3 when the trade-off is allowed) and
  // passes without; a given one cannot be judged (-2). The building is not read.
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building) override;
};
