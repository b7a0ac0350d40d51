// CDornHeatPumpUnit.h - one heat-pump unit (or group of equal units) of a project's heat source.
#pragma once

#include "base/CObject.h"

#include <string>

class CMarkup;

class CDornHeatPumpUnit : public CObject {
  DECLARE_SERIAL(CDornHeatPumpUnit)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  CDornHeatPumpUnit() = default;
  CDornHeatPumpUnit(const CDornHeatPumpUnit&) = default;
  CDornHeatPumpUnit& operator=(const CDornHeatPumpUnit&) = default;
  ~CDornHeatPumpUnit() override = default;

  // Count × rated capacity, kW.
  double GetCapacity() const { return Count * RatedCapacity; }

  // XML: the attributes "Type", "RatedCapacity", "COP", "Count" on the element the caller is
  // positioned on; reading converts each (missing: 0, the type empty).
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 1; type text, rated capacity, count, COP.
  void Serialize(CArchive& ar) override;

  std::string Type = "风冷-螺杆式"; // kind of unit
  double RatedCapacity = 500.0;      // rated heating capacity of one unit, kW
  double COP = 4.0;                  // coefficient of performance
  int Count = 1;                     // number of units
};
