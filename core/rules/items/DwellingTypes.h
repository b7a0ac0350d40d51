// DwellingTypes.h - visiting the dwelling types of a building: the first dwelling of each code, in
// storey order (the dwellings of one type repeat on the storeys and are judged once).
#pragma once

#include "rules/items/RoomRatioHelpers.h"

#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"

#include <string>
#include <vector>

// Calls `visit(dwelling)` for the first dwelling of each code (codes compared as
// IfSpcCodeInWinGrdRatioCodeArr does); with `skipUnnamed`, dwellings without a code are passed over.
template <class Visit> void ForEachDwellingType(SEBuilding& building, bool skipUnnamed, Visit&& visit) {
  std::vector<std::string> taken;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    XList<SEApartment>& dwellings = storeys[i].GetApartments();
    for (int j = 0; j < dwellings.Length(); ++j) {
      SEApartment& dwelling = dwellings[j];
      const std::string& name = dwelling.GetCode();
      if ((skipUnnamed && name.empty()) || IfSpcCodeInWinGrdRatioCodeArr(taken, name.c_str()))
        continue;
      taken.push_back(name);
      visit(dwelling);
    }
  }
}
