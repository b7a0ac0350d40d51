// CDornWaterPumpLoadPara.h - one part-load row of the heating water pumps: the capacity served,
// the pumps running and their energy at one load rate.
//
// The design building's heating plant holds four rows (25, 50, 75 and 100 % load); the reference
// building's rows are copied from them when the simulation link needs them.
#pragma once

#include "base/CObject.h"

#include <string>

class CMarkup;

class CDornWaterPumpLoadPara : public CObject {
  DECLARE_SERIAL(CDornWaterPumpLoadPara)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;
  // The pump energy of a row that gives none: the heating plant computes it from its pumps.
  static constexpr double kNoPumpEnergy = -1;

  CDornWaterPumpLoadPara() = default;
  // A row of the given load-rate label, heating capacity (kW), pump count and pump energy (kW).
  CDornWaterPumpLoadPara(const std::string& label, double capacity, int count, double pumpE)
      : LoadCoef(label), HeatCapacity(capacity), WaterPumpE(pumpE), Count(count) {}
  CDornWaterPumpLoadPara(const CDornWaterPumpLoadPara&) = default;
  CDornWaterPumpLoadPara& operator=(const CDornWaterPumpLoadPara&) = default;
  ~CDornWaterPumpLoadPara() override = default;

  // XML: the attributes "LoadCoef", "HeatCapacity", "Count", "Energy", "Hour", "WaterPumpE" on the
  // element the caller is positioned on. Reading gives missing attributes 0 (the label empty), and
  // the pump energy kNoPumpEnergy when "WaterPumpE" is missing or empty.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 2; label, capacity, count, energy, hours; (version 2) pump energy. A version-1
  // row keeps its pump energy; a newer version throws CFileException (none, -1).
  void Serialize(CArchive& ar) override;

  std::string LoadCoef;    // load rate as its percentage text ("25")
  double HeatCapacity = 0; // heating capacity at this rate, kW
  double Energy = 0;       // energy at this rate
  int Hour = 0;            // hours at this rate
  double WaterPumpE = 0;   // pump energy at this rate, kW; kNoPumpEnergy: not given
  int Count = 0;           // pumps running
};
