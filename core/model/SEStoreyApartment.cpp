// SEStoreyApartment.cpp - the storey's dwelling units collecting the spaces that lie inside them.
#include "model/SEStorey.h"

#include "model/SEApartment.h"
#include "model/SEBuilding.h"

#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

void SEStorey::ApartmentGetSpc() {
  if (m_apartments.Length() == 0)
    return;
  const TWorkSet* ws = m_pBuilding ? m_pBuilding->GetWorkSet() : nullptr;
  const CCurEnvSetting* env = ws ? &ws->m_curEnvSetting : GetCurEnvSettingPtr();
  // Public buildings have no dwelling units to fill.
  if (env && env->GetProjectType() == CCurEnvSetting::PT_PUBLIC)
    return;
  for (int i = 0; i < m_apartments.Length(); ++i)
    m_apartments[i].GetSpc(this);
}
