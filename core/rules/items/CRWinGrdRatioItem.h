// CRWinGrdRatioItem.h - the room window-to-floor ratio check ("WinGrdRatio"): room by room the
// window and openable ratios of every room the item's filter admits, judged by the value table.
// Rooms are told by kind (CROpenAreaItem::AdmitRoom): by its type when it has one, else its name
// ("主卧" a 卧室, "客厅" an 起居室), else the project's default room usage (the row says so); a room
// that nothing tells of is named in a row without verdict.
#pragma once

#include "rules/items/CROpenAreaItem.h"

class CRWinGrdRatioItem : public CROpenAreaItem {
public:
  // A summary row, then the room rows (no dwelling rows).
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
  // The rooms with exterior windows.
  Vesk::CheckStatus ValidateByStorey(CRItemCheckList& rows, SEBuilding* building) override;
  // The og, ow, oh, oc and wg ratios of the rooms, told by kind; only rooms the filter admits (or
  // whose kind is unknown) count as handled.
  Vesk::CheckStatus ValidateByStorey0(CRItemCheckList& rows, bool openings, SEBuilding* building) override;
};
