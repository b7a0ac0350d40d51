// CRMaxWinRatioItem.h - the building's largest room window-to-wall ratio ("MaxWinRatio"): the item's
// own judgement in a head row, then the room and orientation where the largest ratio occurs.
#pragma once

#include "rules/framework/CReportItem.h"

class CRMaxWinRatioItem : public CReportItem {
  DECLARE_DYNAMIC(CRMaxWinRatioItem)

public:
  CRMaxWinRatioItem() = default;
  ~CRMaxWinRatioItem() override = default;

  // 0 without rows when REQ is 0; else the head row (value "窗墙比-最大") and the room's row.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
};
