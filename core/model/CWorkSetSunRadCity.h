// CWorkSetSunRadCity.h - EnergyModel's provider of the solar-radiation city: the city and its
// validity are kept in the current working set (the project settings of the active drawing).
#pragma once

#include "CSunRadDataCityName.h"

class CWorkSetSunRadCity : public CSunRadDataCityName {
public:
  // The current working set's city; empty without a working set.
  std::string CityName() override;
  // Nothing changes without a working set.
  void SetCityName(const std::string& name) override;
  // False without a working set.
  bool IsCityNameValid() const override;
  void SetCityNameValid(bool valid) override;

  // Installs a provider in g_pSunRadCity when none is installed (install true), or removes and
  // deletes the one installed here (install false); a provider installed by someone else stays.
  static void Install(bool install);
};
