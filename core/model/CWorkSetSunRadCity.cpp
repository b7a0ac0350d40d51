// CWorkSetSunRadCity.cpp - the solar-radiation city kept in the current working set.
#include "model/CWorkSetSunRadCity.h"

#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

namespace {
// The provider this module installed; null when none or when another provider was already there.
CWorkSetSunRadCity* g_pOwnProvider = nullptr;
} // namespace

std::string CWorkSetSunRadCity::CityName() {
  const TWorkSet* ws = GetCurWorkSetPtr();
  return ws ? ws->GetSunRadCity() : std::string();
}

void CWorkSetSunRadCity::SetCityName(const std::string& name) {
  if (TWorkSet* ws = GetCurWorkSetPtr())
    ws->SetSunRadCity(name.c_str());
}

bool CWorkSetSunRadCity::IsCityNameValid() const {
  const TWorkSet* ws = GetCurWorkSetPtr();
  return ws && ws->IsSunRadCityValid();
}

void CWorkSetSunRadCity::SetCityNameValid(bool valid) {
  if (TWorkSet* ws = GetCurWorkSetPtr())
    ws->SetSunRadCityValid(valid);
}

void CWorkSetSunRadCity::Install(bool install) {
  if (install) {
    if (g_pSunRadCity == nullptr) {
      g_pOwnProvider = new CWorkSetSunRadCity();
      g_pSunRadCity = g_pOwnProvider;
    }
    return;
  }
  if (g_pOwnProvider && g_pSunRadCity == g_pOwnProvider)
    g_pSunRadCity = nullptr;
  delete g_pOwnProvider;
  g_pOwnProvider = nullptr;
}

CStoredSunRadCity::CStoredSunRadCity() : m_pWorkSet(GetCurWorkSetPtr()) {
  if (m_pWorkSet) {
    m_city = m_pWorkSet->GetSunRadCity();
    m_valid = m_pWorkSet->IsSunRadCityValid();
  }
}

CStoredSunRadCity::~CStoredSunRadCity() {
  // The drawing may have been closed by the command: only a working set still current is put back.
  if (!m_pWorkSet || m_pWorkSet != GetCurWorkSetPtr())
    return;
  m_pWorkSet->SetSunRadCity(m_city.c_str());
  m_pWorkSet->SetSunRadCityValid(m_valid);
}
