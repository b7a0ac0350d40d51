// SiteClimaticZone.h - a standard's climate-zone override for one city.
#pragma once

#include <string>

struct SiteClimaticZone {
  std::string m_sProvince;
  std::string m_sCity;
  std::string m_sRegion;    // climate region text, as the weather table writes it
  std::string m_sSubRegion; // sub-region text, empty when the standard gives none

  bool operator==(const SiteClimaticZone&) const = default;
};
