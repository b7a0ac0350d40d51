// CRMaxWinRatioItem.cpp - the building's largest room window-to-wall ratio item.
#include "rules/items/CRMaxWinRatioItem.h"

#include "rules/items/ItemRowText.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"

// Takes the verdict from the base class's validation, condenses it into one head row, then asks
// the building which room and orientation give the largest ratio and adds a row tied to that room.
IMPLEMENT_DYNAMIC(CRMaxWinRatioItem, CObject)

Vesk::CheckStatus CRMaxWinRatioItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  auto* head = new CRItemCheck;
  GetCatName(head->m_sTitle);
  head->m_sRequire = NeedUpdValidateDesc() ? GetValidateDesc() : m_validation.m_sDesc;
  head->m_pItem = this;
  rows.Append(head);

  // The base's own rows land in this local list and are not passed on; only its status reaches the
  // caller's rows.
  CRItemCheckList own;
  const Vesk::CheckStatus status = CReportItem::DoValidate(own, building);
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  if (const CRItemAttrib* max = FindAttribByKey("窗墙比-最大"))
    max->GetValueStr(head->m_sValue);

  SESpace* space = nullptr;
  Vesk::OrientType o = Vesk::kOrientUndetermined;
  if (building) {
    building->CalMaxWinRatio(space, o);
    // Without a room the head row stands alone; otherwise the room's row copies the head's value
    // and verdict rather than being judged again.
    if (space) {
      auto* row = new CRItemCheck;
      const char* orient = SVeskUtil::GetOriDesc(o);
      // A null orientation text is replaced by an empty one, because appending a null pointer to a
      // std::string is undefined.
      row->m_sTitle = head->m_sTitle + "\\" + space->GetCode() + ":" + (orient ? orient : "");
      row->m_object.SetObject(space);
      row->m_sValue = head->m_sValue;
      row->m_sRequire = head->m_sRequire;
      row->m_status = head->m_status;
      row->m_sResult = head->m_sResult;
      row->m_pItem = this;
      rows.Append(row);
    }
  }
  return status;
}
