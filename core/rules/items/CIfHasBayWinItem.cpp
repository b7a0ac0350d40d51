// CIfHasBayWinItem.cpp - the bay-window presence item and its rows.
#include "rules/items/CIfHasBayWinItem.h"

#include "rules/items/AttribRowsFrame.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CRItemCheck.h"

// The rule items have no runtime class of their own; CObject heads the chain.
IMPLEMENT_DYNAMIC(CIfHasBayWinItem, CObject)

Vesk::CheckStatus CIfHasBayWinItem::Validate(CRItemCheckList& rows, SEBuilding*) {
  return ValidateWithAttribRows(*this, rows, [this](CRItemCheckList& out) {
    for (const char* key : {"有凸窗-东向", "有凸窗-西向", "有凸窗-南向", "有凸窗-北向", "有凸窗-平均"}) {
      const CRItemAttrib* a = FindAttribByKey(key);
      if (!a || (a->m_state != CRItemAttrib::kComputed && a->m_state != CRItemAttrib::kGiven))
        continue;
      const bool has = GetAttribByKey(key) == "1";
      CRItemCheck* row = NewAttribRow(*this, *a);
      row->m_sValue = has ? "有凸窗" : "无凸窗";
      row->m_sRequire = "不得设置凸窗";
      // Bay windows fail a computed answer; a given one cannot be judged.
      const Vesk::CheckStatus status = a->m_state == CRItemAttrib::kComputed
                                           ? TradeOffStatus(*this, has ? Vesk::kCheckFailed : Vesk::kCheckSatisfied)
                                           : Vesk::kCheckUnknown;
      row->m_status = status;
      row->m_sResult = ItemStatusText(*this, status);
      out.Append(row);
    }
  });
}
