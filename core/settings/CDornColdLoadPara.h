// CDornColdLoadPara.h - one part-load row of a cooling plant: the capacity and the energies of the
// plant's parts at one load rate.
//
// The design building's cooling plant holds four rows (25, 50, 75 and 100 % load); the reference
// building's rows are copied from them when the simulation link needs them.
#pragma once

#include "base/CObject.h"

#include <string>

class CMarkup;

class CDornColdLoadPara : public CObject {
  DECLARE_SERIAL(CDornColdLoadPara)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  CDornColdLoadPara() = default;
  // A row of the given load-rate label, cooling capacity (kW) and energies of the chillers, the
  // cooling-water pumps, the chilled-water pumps and the cooling tower.
  CDornColdLoadPara(const std::string& label, double capacity, double chillerE, double coolPumpE, double freezePumpE,
                    double towerE)
      : LoadCoef(label), ColdCapacity(capacity), ChillUnitE(chillerE), CoolPumpE(coolPumpE), FreezePumpE(freezePumpE),
        CoolTowerE(towerE) {}
  CDornColdLoadPara(const CDornColdLoadPara&) = default;
  CDornColdLoadPara& operator=(const CDornColdLoadPara&) = default;
  ~CDornColdLoadPara() override = default;

  // The row's COP: the cooling capacity over the chiller energy alone when the applied standard
  // computes the design building's pumps on their own (its design-building pump method is not 0),
  // else over the sum of the chiller, both pumps' and the cooling tower's energies; 0 when that
  // denominator is at most kTolPlantZero.
  double COP() const;
  // The same with `capacity` (kW) in place of the row's capacity when the row's is below
  // kTolPlantZero.
  double COP(double capacity) const;

  // XML: the attributes "LoadCoef", "ColdCapacity", "ChillUnitE", "CoolPumpE", "FreezePumpE",
  // "Energy", "NumOfHours", "CoolTowerE", "OpenCount" on the element the caller is positioned on.
  // Reading gives missing attributes 0 (the label empty), and OpenCount 1 when it is missing or empty.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 3; label, capacity, chiller, cooling-water pump, chilled-water pump energies,
  // energy, hours; (version 2) cooling tower energy; (version 3) chillers running. Fields an older
  // version lacks keep their values; a newer version throws CFileException (none, -1).
  void Serialize(CArchive& ar) override;

  std::string LoadCoef;    // load rate as its percentage text ("25")
  double ColdCapacity = 0; // cooling capacity at this rate, kW
  double ChillUnitE = 0;   // chiller energy at this rate, kW
  double CoolPumpE = 0;    // cooling-water pump energy, kW
  double FreezePumpE = 0;  // chilled-water pump energy, kW
  double CoolTowerE = 0;   // cooling tower energy, kW
  double Energy = 0;       // energy at this rate
  int NumOfHours = 0;      // hours at this rate
  int OpenCount = 1;       // chillers running
};
