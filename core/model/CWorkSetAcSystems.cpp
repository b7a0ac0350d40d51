// CWorkSetAcSystems.cpp - the working set's air-conditioning system list.
#include "model/CWorkSetAcSystems.h"

#include "settings/TWorkSet.h"

SEAcSystemList* CWorkSetAcSystems::Of(TWorkSet* workSet) {
  auto* holder = workSet ? dynamic_cast<CWorkSetAcSystems*>(workSet->GetAcSystems()) : nullptr;
  return holder ? &holder->m_list : nullptr;
}

const SEAcSystemList* CWorkSetAcSystems::Of(const TWorkSet* workSet) {
  const auto* holder = workSet ? dynamic_cast<const CWorkSetAcSystems*>(workSet->GetAcSystems()) : nullptr;
  return holder ? &holder->m_list : nullptr;
}
