// SLabelEnergyData.h - the figures of the energy-efficiency label calculation of one building, and
// how they become result types.
//
// The label calculation from the hourly loads fills the record; the DOE-2 engine turns it into
// results per floor area. Energies in kWh, loads in kW, the area in m².
#pragma once

#include "model/SSimResults.h"

struct SLabelEnergyData {
  enum Index {
    kArea = 0,            // floor area, m²
    kCooling = 1,         // air-conditioning (cooling) energy
    kHeating = 2,         // heating energy
    kLighting = 3,        // lighting energy
    kCoolSource = 4,      // cooling source
    kCoolWaterPump = 5,   // cooling-water pumps
    kChilledWaterPump = 6,
    kCoolTower = 7,
    kCoolUnit = 8,        // unitary air conditioners
    kCoolSourcePumps = 9, // cooling source with its pumps
    kHeatSource = 10,
    kHotWaterPump = 11,
    kHeatUnit = 12,       // unitary heat pumps
    kPlantCoolMax = 13,   // largest plant cooling load, kW
    kPlantHeatMax = 14,   // largest plant heating load, kW
    kCooling2 = 15,       // second cooling energy
    kHeating2 = 16,       // second heating energy
    kBuildingCoolMax = 17, // largest building cooling load, kW
    kBuildingHeatMax = 18, // largest building heating load, kW
    kCount = 19
  };

  // The area 1.0 (so that an unset area divides by nothing) and every other figure 0.
  void Reset();
  // Sets the requested types of `results` from the figures per area (nothing when the area is not
  // above 0.001 m²): energies × the standard's energy-saving rate for the base building (kind 2),
  // the largest loads per area without it, and the area itself.
  void ApplyTo(SSimResults& results, int kind) const;

  double value[kCount] = {1.0};
};
