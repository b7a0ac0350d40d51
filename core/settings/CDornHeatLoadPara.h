// CDornHeatLoadPara.h - one part-load row of a heat source: the heating capacity and the energies of
// the heat-pump units and of the water pumps at one load rate.
#pragma once

#include "base/CObject.h"

#include <string>

class CMarkup;

class CDornHeatLoadPara : public CObject {
  DECLARE_SERIAL(CDornHeatLoadPara)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  CDornHeatLoadPara() = default;
  // A row of the given load-rate label, heating capacity (kW) and energies (kW) of the heat-pump
  // units and of the water pumps; energy and hours 0.
  CDornHeatLoadPara(const std::string& label, double capacity, double unitE, double pumpE)
      : LoadCoef(label), HeatCapacity(capacity), UnitE(unitE), PumpE(pumpE) {}
  CDornHeatLoadPara(const CDornHeatLoadPara&) = default;
  CDornHeatLoadPara& operator=(const CDornHeatLoadPara&) = default;
  ~CDornHeatLoadPara() override = default;

  // The capacity over the sum of the two energies; 0 when their product is below
  // kTolPlantEnergyProduct in magnitude.
  double GetCOP() const;
  // The row's capacity, or `capacity` (kW) when the row's is below kTolPlantZero, over the heat-pump
  // units' energy; 0 when that energy is below kTolPlantZero.
  double GetCOP(double capacity) const;

  // XML: the attributes "LoadCoef", "ColdCapacity", "ChillUnitE", "HeatPumpE", "Energy", "Hour" on
  // the element the caller is positioned on; reading converts each (missing: 0, the label empty).
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 1; capacity, the two energies, energy, hours. The label is not stored.
  void Serialize(CArchive& ar) override;

  std::string LoadCoef;    // load rate as its percentage text ("25")
  double HeatCapacity = 0; // heating capacity at this rate, kW (XML "ColdCapacity")
  double UnitE = 0;        // energy of the heat-pump units at this rate, kW (XML "ChillUnitE")
  double PumpE = 0;        // energy of the water pumps at this rate, kW (XML "HeatPumpE")
  double Energy = 0;       // energy at this rate
  int Hour = 0;            // hours at this rate
};
