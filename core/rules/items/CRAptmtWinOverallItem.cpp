// CRAptmtWinOverallItem.cpp - the dwelling window heat-transfer and shading group item.
#include "rules/items/CRAptmtWinOverallItem.h"

#include "rules/items/CSubOriAptmtWinOverallItem.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CombineCheckStatus.h"

#include "settings/CEGlobalSetting.h"

#include "base/Text.h"

IMPLEMENT_DYNAMIC(CRAptmtWinOverallItem, CWinReportItem)

CRAptmtWinOverallItem::CRAptmtWinOverallItem() { m_iOtherFlag = kRowsInCheckList; }

bool CRAptmtWinOverallItem::InitAttribsFromStatement() {
  const bool ok = CWinReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"LIST", &m_iList}, {"NUMBER", &m_iNumber}, {"MaxNUMBER", &m_iMaxNumber}}) && ok;
}

bool CRAptmtWinOverallItem::EvaluateAttrib(SEBuilding& building) {
  const CNoBayWinScope scope(*this);
  return CReportItem::EvaluateAttrib(building);
}

Vesk::CheckStatus CRAptmtWinOverallItem::Validate(CRItemCheckList& rows, SEBuilding*) {
  const CNoBayWinScope scope(*this);
  if (HasOtherFlag(kNoValidate))
    return Vesk::kCheckNotNeeded;
  auto* head = new CRItemCheck;
  GetCatName(head->m_sTitle);
  rows.Append(head);

  int listing = m_iNumber;
  if (HasOtherFlag(kRowsInCheckList))
    listing = g_iDlgRptChkList == 1 ? -1 : -2;
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_children.Length(); ++i)
    if (auto* sub = dynamic_cast<CSubOriAptmtWinOverallItem*>(&m_children[i]))
      status = CombineCheckStatus(status, sub->Validate(rows, listing));

  const bool noResult = m_validation.m_iReq == 0 && veskSet.DoNotGiveResult();
  if (m_validation.m_iReq != 0)
    head->m_sRequire = m_validation.m_sDesc;
  if (noResult)
    status = Vesk::kCheckNotNeeded;
  else
    status = TradeOffStatus(*this, status);
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  if (HasOtherFlag(kRowsInCheckList))
    head->m_pItem = this;
  return status;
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
