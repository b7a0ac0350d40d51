// CDornHeatWaterPump.h - one heating water pump (or group of equal pumps) of a project's heating
// plant.
//
// It has the form of the cooling plant's pumps (CDornColdPump) with the defaults of a heating pump;
// unlike those, reading XML converts every attribute, the shaft power included.
#pragma once

#include "base/CObject.h"

#include <string>

class CMarkup;

class CDornHeatWaterPump : public CObject {
  DECLARE_SERIAL(CDornHeatWaterPump)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  // Pump types.
  enum PumpType { SingleSpeed = 0, VariableFrequency = 1, UserDefined = 2 };

  CDornHeatWaterPump() = default;
  CDornHeatWaterPump(const CDornHeatWaterPump&) = default;
  CDornHeatWaterPump& operator=(const CDornHeatWaterPump&) = default;
  ~CDornHeatWaterPump() override = default;

  // "单速", "变频", CSType for a user-defined type; empty for any other value.
  std::string GetType() const;
  // "单速" sets 0, "变频" sets 1; any other text sets 2 and is kept.
  void SetType(const std::string& name);

  // XML: the attributes "EType", "ShaftPower", "PressHead", "DeltaT", "Coef", "Num", "CSType" on the
  // element the caller is positioned on; reading converts each (missing: 0, the text empty).
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 2; type, shaft power, head, temperature difference, efficiency, number, then
  // (version 2) the type text.
  void Serialize(CArchive& ar) override;

  int EType = SingleSpeed;  // pump type (PumpType)
  std::string CSType;       // name of a user-defined type
  double ShaftPower = 8.0;  // shaft power of one pump, kW
  double PressHead = 30.0;  // head, m
  double DeltaT = 15.0;     // supply and return water temperature difference, °C
  double Coef = 80.0;       // efficiency, %
  int Num = 1;              // number of pumps
};
