// SSysHourlyRes.h - the loads of one air-conditioning system of a DOE-2 run: the annual energies
// and peaks of its monthly loads summary SS-A and its hourly cooling and heating loads.
//
// A system served by its own unit air conditioners (UnitCool / UnitHeat) has its energy from its
// efficiency ratios, and its loads stay out of the plant's.
#pragma once

#include "simlink/SHourlySeries.h"

struct SSysHourlyRes {
  double GetCoolEnergy() const { return CoolEnergy; }
  double GetHeatEnergy() const { return HeatEnergy; }
  double GetCoolTotalHourly() const { return Cool.Total(); }
  double GetHeatTotalHourly() const { return Heat.Total(); }
  // The units' electricity: the energy ÷ the ratio for a unit system with a ratio above 0.001,
  // else 0 (from the SS-A energy, or from the hourly total).
  double GetCoolElec() const;
  double GetCoolElecHourly() const;
  double GetHeatElec() const;
  double GetHeatElecHourly() const;
  // Adds Cool to the plant's cooling unless UnitCool, Heat to its heating unless UnitHeat.
  void AddToPlant(SHourlySeries& plantCool, SHourlySeries& plantHeat) const;
  void UpdatePeaks();
  void UpdateBins();

  double CoolEnergy = 0.0; // annual cooling energy of the SS-A report, kWh
  double HeatEnergy = 0.0; // annual heating energy of the SS-A report, kWh, positive
  bool UnitCool = false;
  bool UnitHeat = false;
  double CoolingEER = 1.0;
  double HeatingEER = 1.0;
  double CoolPeak = 0.0; // largest cooling load of the SS-A report, its units
  double HeatPeak = 0.0; // largest heating load of the SS-A report, positive
  SHourlySeries Cool;
  SHourlySeries Heat;
};
