// CRAptmtWinOverallItem.cpp - the dwelling window heat-transfer and shading group item.
#include "rules/items/CRAptmtWinOverallItem.h"

#include "rules/items/CSubOriAptmtWinOverallItem.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CombineCheckStatus.h"

#include "settings/CEGlobalSetting.h"

#include "base/Text.h"

IMPLEMENT_DYNAMIC(CRAptmtWinOverallItem, CWinReportItem)

Vesk::CheckStatus CRAptmtWinOverallItem::ValidateSub(CReportItem& child, CRItemCheckList& rows, int listing) {
  if (auto* sub = dynamic_cast<CSubOriAptmtWinOverallItem*>(&child))
    return sub->Validate(rows, listing);
  return Vesk::kCheckNotNeeded;
}

bool CRAptmtWinOverallItem::SubItmIsSubOriSpcExtWinSCz() const {
  return m_children.Length() > 0 && EqualsNoCase(m_children[0].GetEnKey(), "SubOriSpcExtWinSCz");
}

int CRAptmtWinOverallItem::GetSpaceWinKDat(XList<COriAptmtWinKDat>& out, bool& onlyFailing) {
  const CNoBayWinScope scope(*this);
  onlyFailing = true;
  int count = 0;
  for (int i = 0; i < m_children.Length(); ++i) {
    const auto* sub = dynamic_cast<const CSubOriAptmtWinOverallItem*>(&m_children[i]);
    if (!sub)
      continue;
    auto* list = new COriAptmtWinKDat(sub->GetOriName().c_str());
    bool failingOnly = true;
    sub->GetExpSpcDat(list->m_dats, failingOnly, m_iNumber, m_iMaxNumber);
    if (!failingOnly)
      onlyFailing = false;
    count += list->m_dats.Length();
    out.Append(list);
  }
  return count;
}
