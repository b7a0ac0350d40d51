// CWorkSetAcSystems.cpp - the working set's air-conditioning system list.
#include "model/CWorkSetAcSystems.h"

#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

SEAcSystemList* CWorkSetAcSystems::Of(TWorkSet* workSet) {
  auto* holder = workSet ? dynamic_cast<CWorkSetAcSystems*>(workSet->GetAcSystems()) : nullptr;
  return holder ? &holder->m_list : nullptr;
}

const SEAcSystemList* CWorkSetAcSystems::Of(const TWorkSet* workSet) {
  const auto* holder = workSet ? dynamic_cast<const CWorkSetAcSystems*>(workSet->GetAcSystems()) : nullptr;
  return holder ? &holder->m_list : nullptr;
}

CStoredAcSystems::CStoredAcSystems() {
  TWorkSet* ws = GetCurWorkSetPtr();
  const SEAcSystemList* list = CWorkSetAcSystems::Of(ws);
  if (!list)
    return;
  m_pWorkSet = ws;
  m_list = *list;
  m_list.ClearSpaces();
  m_noCentralCold = ws->m_dornOptions.ColdPara.NoCentCool;
  m_heatType = ws->m_dornOptions.HeatPara.HeatProvider.HeatTypeVal;
}

CStoredAcSystems::~CStoredAcSystems() {
  SEAcSystemList* list = CWorkSetAcSystems::Of(m_pWorkSet);
  if (!list)
    return;
  *list = m_list;
  m_pWorkSet->m_dornOptions.ColdPara.NoCentCool = m_noCentralCold;
  m_pWorkSet->m_dornOptions.HeatPara.HeatProvider.HeatTypeVal = m_heatType;
}
