// CDornChillUnit.h - one chiller (or group of equal chillers) of a project's cooling plant.
//
// The energy-consumption options keep the chillers of the design building's cooling plant as these
// records; the plant dialogs edit them and the energy calculation reads capacity and COP.
#pragma once

#include "base/CObject.h"

#include <string>
#include <vector>

class CMarkup;

class CDornChillUnit : public CObject {
  DECLARE_SERIAL(CDornChillUnit)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  // Chiller types. Types 3 and 4 take their heat from the outdoor air.
  enum Type {
    WaterCooledScrew = 0,
    WaterCooledCentrifugal = 1,
    UserDefined = 2, // CSType holds the name
    AirCooledScrew = 3,
    AirSourceHeatPump = 4,
  };

  CDornChillUnit() = default;
  CDornChillUnit(const CDornChillUnit&) = default;
  CDornChillUnit& operator=(const CDornChillUnit&) = default;
  ~CDornChillUnit() override = default;

  // Appends the names of the fixed types in the order of types 0, 1, 3, 4.
  static void GetAllTypeStr(std::vector<std::string>& names);
  // The name of the type; CSType for a user-defined type; empty for a value that is no type.
  std::string GetTypeStr() const;
  // A fixed name (compared byte for byte) sets its type; any other text sets type 2 and is kept.
  void SetTypeStr(const std::string& name);
  // 1 for the air-source types 3 and 4, else 0.
  int IsAirSourceHeatPump() const;
  // Number of units × rated cooling capacity, kW.
  double GetToltalCoolCapacity() const;

  // XML: the attributes "EType", "CSType", "CoolCapacity", "COP", "Num" on the element the caller
  // is positioned on. Reading converts EType, Num and CoolCapacity (missing: 0), keeps the COP
  // unless the attribute is present and not empty, and takes CSType as text.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 2; type, capacity, number, COP, then (version 2) the type text. A newer
  // version throws CFileException (none, -1); the type text of a version-1 record is kept.
  void Serialize(CArchive& ar) override;

  int EType = WaterCooledScrew; // chiller type (Type)
  std::string CSType;           // name of a user-defined type
  double CoolCapacity = 500;    // rated cooling capacity of one unit, kW
  double COP = 5;               // coefficient of performance at rated conditions
  int Num = 1;                  // number of units
};
