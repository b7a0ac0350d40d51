// CQxcsItemEx.h - the project's copy of its city's climate record, taken from the weather library
// so that the project keeps its climate data wherever it is opened.
//
// This holds the record and its lookup by full city name with the fallback city; the XML form,
// the outdoor-table overlay and the standard's region texts are added by the settings storage.
#pragma once

#include "CQxcsItem.h"

#include <string>

class CQxcsItemEx : public CQxcsItem {
public:
  CQxcsItemEx() = default;
  CQxcsItemEx(const CQxcsItemEx&) = default;
  explicit CQxcsItemEx(const CQxcsItem& item) : CQxcsItem(item) {}
  CQxcsItemEx& operator=(const CQxcsItemEx&) = default;
  CQxcsItemEx& operator=(const CQxcsItem& item) {
    CQxcsItem::operator=(item);
    return *this;
  }
  ~CQxcsItemEx() override = default;

  // Makes the record the weather library's record of "province-city"; when the library lacks it,
  // that of "北京-北京" or of the library's first city (with two lines on the command line when
  // `report`). Leaves the library loaded or unloaded as it found it.
  void SetCityData(const std::string& fullName, bool report);
};
