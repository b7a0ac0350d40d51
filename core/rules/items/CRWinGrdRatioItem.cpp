// CRWinGrdRatioItem.cpp - the room window-to-floor ratio check item.
#include "rules/items/CRWinGrdRatioItem.h"

#include "rules/items/ItemRowText.h"

Vesk::CheckStatus CRWinGrdRatioItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  CRItemCheck* head = AppendHeadRow(rows);
  const Vesk::CheckStatus status = ValidateByStorey(rows, building);
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  return status;
}

Vesk::CheckStatus CRWinGrdRatioItem::ValidateByStorey(CRItemCheckList& rows, SEBuilding* building) {
  return ValidateByStorey0(rows, false, building);
}

Vesk::CheckStatus CRWinGrdRatioItem::ValidateByStorey0(CRItemCheckList& rows, bool openings, SEBuilding* building) {
  return ValidateRooms(rows, openings, building, false, false, true);
}
