// CRSealItem.cpp - the air-tightness check item.
#include "rules/items/CRSealItem.h"

#include "rules/items/ItemRowText.h"

#include "model/SEBuilding.h"
#include "settings/COpeningType.h"
#include "settings/TWorkSet.h"

#include "base/Text.h"
#include "draftkernel/Ftoa.h"
#include "draftkernel/XStringList.h"

bool CRSealItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"MinFloor", &m_iMinFloor}, {"MaxFloor", &m_iMaxFloor}}) && ok;
}

int CRSealItem::OpeningKind() const {
  if (!m_pParent)
    return 0;
  if (m_pParent->GetChsName() == "幕墙气密性")
    return 1;
  if (m_pParent->GetChsName() == "户门气密性")
    return 2;
  return 0;
}

bool CRSealItem::EvaluateSeal(SEBuilding& building) {
  const int kind = OpeningKind();
  XStringList labels;
  const bool ok = kind == 2 ? building.GetDepartDoorLabels(m_iMinFloor, m_iMaxFloor, labels)
                            : building.GetExtWinLabels(m_iMinFloor, m_iMaxFloor, labels);
  TWorkSet* ws = building.GetWorkSet();
  const COpeningType* worst = ws ? ws->GetWorstSeal(kind, labels) : nullptr;
  m_bFound = worst != nullptr;
  if (worst) {
    m_iWorstLevel = worst->GetSealLevel();
    m_sWorstName = worst->GetLabel();
  }
  return ok;
}

Vesk::CheckStatus CRSealItem::Validate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0 || !m_bFound)
    return Vesk::kCheckNotNeeded;
  CRItemCheck* head = AppendHeadRow(rows);

  CRVarableList vars;
  AppendParameters(vars);
  const CRItemAttrib* lastSeal = nullptr;
  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    if (a.m_sKey != "最不利外窗气密性等级" && a.m_sKey != "最不利幕墙气密性等级" && a.m_sKey != "最不利户门气密性等级")
      continue;
    CROperand level(m_iWorstLevel);
    level.SetPrecision(a.m_nPrec);
    vars.Add(a.m_sBrief.empty() ? a.m_sKey : a.m_sBrief, level)->SetDesc(a.m_sKey);
    lastSeal = &a;
  }
  // The parameters once more behind the seal variables, as the value tables of the standards expect.
  AppendParameters(vars);
  const Vesk::CheckStatus status = TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
  if (m_validation.m_sDesc.find('@') != std::string::npos)
    head->m_sRequire = m_validation.m_table.GetValidateDesc(vars) + " [" + m_validation.m_sDesc + "]";
  if (lastSeal)
    head->m_sValue = ftoa(m_iWorstLevel, lastSeal->m_nPrec);
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  return status;
}

bool CRSealItem::EvaluateAttrib(SEBuilding& building) {
  CReportItem::EvaluateAttrib(building);
  return EvaluateSeal(building);
}
