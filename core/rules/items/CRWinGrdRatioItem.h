// CRWinGrdRatioItem.h - the room window-to-floor ratio check ("WinGrdRatio"): room by room the
// window and openable ratios of every room the item's filter admits, judged by the value table.
#pragma once

#include "rules/items/CROpenAreaItem.h"

class CRWinGrdRatioItem : public CROpenAreaItem {
public:
  // A summary row, then the room rows (no dwelling rows).
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
  // The rooms with exterior windows.
  Vesk::CheckStatus ValidateByStorey(CRItemCheckList& rows, SEBuilding* building) override;
  // The og, ow, oh, oc and wg ratios of the rooms; only rooms the filter admits count as handled.
  Vesk::CheckStatus ValidateByStorey0(CRItemCheckList& rows, bool openings, SEBuilding* building) override;
};
