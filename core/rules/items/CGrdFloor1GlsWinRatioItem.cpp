// CGrdFloor1GlsWinRatioItem.cpp - the non-insulating glazing share item and its rows.
#include "rules/items/CGrdFloor1GlsWinRatioItem.h"

#include "rules/items/AttribRowsFrame.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CRItemCheck.h"

#include "draftkernel/Ftoa.h"

// The rule items have no runtime class of their own; CObject heads the chain.
IMPLEMENT_DYNAMIC(CGrdFloor1GlsWinRatioItem, CObject)

Vesk::CheckStatus CGrdFloor1GlsWinRatioItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  return ValidateWithAttribRows(*this, rows, [this](CRItemCheckList& out) {
    for (int i = 0; i < m_attribs.Length(); ++i) {
      const CRItemAttrib& a = m_attribs[i];
      if (a.m_compare != CRExpress::kLessEqual)
        continue;
      CRItemCheck* row = NewAttribRow(*this, a);
      row->m_sValue = ftoa(a.m_dValue, a.m_nPrec);
      row->m_sRequire = std::string(CRExpress::GetTypeDesc(CRExpress::kLessEqual)) + ftoa(a.m_dLimit, a.m_nPrec);
      if (a.m_state == CRItemAttrib::kNoValue) {
        row->m_sValue = "无";
        row->m_sResult = "无";
        row->m_status = Vesk::kCheckNotNeeded;
      } else {
        const Vesk::CheckStatus status = a.m_state == CRItemAttrib::kComputed
                                             ? TradeOffStatus(*this, LessEqualStatus(a.m_dValue, a.m_dLimit, a.m_nPrec))
                                             : Vesk::kCheckUnknown;
        row->m_status = status;
        row->m_sResult = ItemStatusText(*this, status);
        row->m_sValue = ftoaAgainstLimit(a.m_dValue, a.m_dLimit, a.m_nPrec, IsFailure(status));
      }
      out.Append(row);
    }
  });
}

int CGrdFloor1GlsWinRatioItem::GetPropModeFlag() const { return FindAttribByKey("非中空窗面积比-南向") ? 1 : 0; }
