// CWorkSetSunRadCity.h - EnergyModel's provider of the solar-radiation city: the city and its
// validity are kept in the current working set (the project settings of the active drawing).
#pragma once

#include "CSunRadDataCityName.h"

#include <string>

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

class TWorkSet;

// The current working set's solar-radiation city kept as stored while a command works the city out
// from the project's city to show figures: unless Commit() was called, the destructor puts the city
// and its validity back, so that a cancelled or untouched dialog leaves the project as it was. The
// figures of a later run work the city out again.
class CStoredSunRadCity {
public:
  CStoredSunRadCity();
  ~CStoredSunRadCity();
  CStoredSunRadCity(const CStoredSunRadCity&) = delete;
  CStoredSunRadCity& operator=(const CStoredSunRadCity&) = delete;

  // What the command leaves in the working set is the user's: kept.
  void Commit() { m_pWorkSet = nullptr; }

private:
  TWorkSet* m_pWorkSet = nullptr;
  std::string m_city;
  bool m_valid = false;
};
