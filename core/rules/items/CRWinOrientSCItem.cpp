// CRWinOrientSCItem.cpp - the window shading check with its calculation-parameter rows.
#include "rules/items/CRWinOrientSCItem.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"

IMPLEMENT_DYNAMIC(CRWinOrientSCItem, CWinReportItem)

bool CRWinOrientSCItem::InitAttribsFromStatement() {
  const bool ok = CWinReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"LIST", &m_iListMode},
                          {"CHECK", &m_iCheckMode},
                          {"SEASON", &m_iSeason},
                          {"TYPEMODE", &m_iTypeMode},
                          {"LISTCALCPARA", &m_iListCalcPara}}) &&
         ok;
}

bool CRWinOrientSCItem::EvaluateAttrib(SEBuilding& building) {
  const CNoBayWinScope scope(*this);
  return CReportItem::EvaluateAttrib(building);
}

Vesk::CheckStatus CRWinOrientSCItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  CRItemCheckList own;
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  {
    const CNoBayWinScope scope(*this);
    status = CReportItem::DoValidate(own, building);
  }
  if (status == Vesk::kCheckNotNeeded || own.Length() != 1) {
    rows << own;
    return status;
  }
  if (m_iCheckMode != 0) {
    adsout << "\n逐朝向检查SC尚未完成";
    rows << own;
    return status;
  }
  CRItemCheck& single = own[0];
  if (const CRItemAttrib* sc = FindAttribByKey("外窗SC"))
    single.m_sValue = ftoa(sc->m_dValue, sc->m_nPrec);
  const char* const params[] = {"外墙K", "外墙D", "窗墙比", "建筑窗地比", "外窗K"};
  bool anyParam = false;
  for (const char* key : params)
    anyParam = anyParam || FindAttribByKey(key);
  if (m_iListCalcPara == 1 && anyParam) {
    const std::string head = single.m_sTitle + "\\计算参数";
    auto* headRow = new CRItemCheck;
    headRow->m_sTitle = head;
    headRow->m_pItem = this;
    own.Append(headRow);
    for (const char* key : params)
      if (const CRItemAttrib* a = FindAttribByKey(key)) {
        auto* row = new CRItemCheck;
        row->m_sTitle = head + "\\" + key;
        // The plain printf form at the attribute's precision (no trimming of zeros).
        row->m_sValue = ftoa(a->m_dValue, a->m_nPrec < 0 ? 0 : a->m_nPrec);
        row->m_pItem = this;
        own.Append(row);
      }
  }
  rows << own;
  return status;
}
