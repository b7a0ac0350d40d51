// CSunRadDataCityName.h - the provider of the city whose measured solar radiation the current
// project uses.
//
// The base provider knows no city. The application installs a provider of its own in
// g_pSunRadCity (keeping the name with the project's settings) and removes it again; the per-city
// radiation map asks it first and tells it the city it settled on.
#pragma once

#include <string>

class CSunRadDataCityName {
public:
  virtual ~CSunRadDataCityName() = default;
  virtual std::string CityName() { return {}; }
  virtual void SetCityName(const std::string& /*name*/) {}
  virtual bool IsCityNameValid() const { return false; }
  virtual void SetCityNameValid(bool /*valid*/) {}
};

// The installed provider; null when none is installed (the provider's owner deletes it).
extern CSunRadDataCityName* g_pSunRadCity;
