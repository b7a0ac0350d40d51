// CDornParaOther.h - the other energy parameters of a building: domestic hot water, daylight and
// photovoltaics, and the power equipment (lifts, escalators, pumps, fans).
//
// These are the inputs of the energy-consumption calculation that belong neither to the heating nor
// to the cooling plant. The energy-consumption options hold two records: the general one ("DornParaOther")
// and a second of the same kind ("HotWaterElevator"). The scalar fields are single precision, as the
// records have always been stored.
#pragma once

#include "base/CObject.h"
#include "settings/CPowerEquipParaMgr.h"

#include <string>

class CMarkup;

class CDornParaOther : public CObject {
  DECLARE_SERIAL(CDornParaOther)

public:
  // Version of the class; the archive form carries none.
  static int g_iVersion;

  // The defaults below and five empty power-equipment sets of the types 0 to 4.
  CDornParaOther();
  // No copy construction: records are copied by assignment into an existing one.
  CDornParaOther(const CDornParaOther&) = delete;
  // Copies every field and the five sets (their records by value); assigning a record to itself
  // changes nothing.
  CDornParaOther& operator=(const CDornParaOther& other);
  ~CDornParaOther() override = default;

  // The water's initial temperature, °C: that of the ground water when a ground heat source is
  // present, else that of the supply water.
  float GetInitialWaterTemp() const;
  // The solar assurance ratio when solar water heating is used, else 0.
  float GetSolarEnergyAssuranceRatio() const;
  // The solar conversion rate when solar water heating is used, else 1.
  float GetConversionRateOfSoalrEnergy() const;
  // The annual energy of the five power-equipment sets, kWh (CPowerEquipParaMgr::GetEnergy).
  double GetPowerEnergy(bool withSaving) const;

  // XML: the element `name` at the current level with the scalars as attributes, holding the five
  // sets. Reading finds that element (nothing changes without it) and takes each attribute only when
  // its text is not empty; the older "nPersonPerArea" (persons per m²) gives the area per person as
  // its reciprocal when above 0.0001, and "nAreaPerPerson" wins when both are present.
  void SaveTo(CMarkup& xml, const std::string& name) const;
  void LoadFrom(CMarkup& xml, const std::string& name);
  // Archive: the twelve scalars, 4 bytes each, without a version; the sets are not part of it. A
  // record that ends early throws CArchiveException and leaves the record unchanged.
  void Serialize(CArchive& ar) override;

  float nHeatWaterRation = 10;                                // hot-water ration per person and day, L
  float nAreaPerPerson = 40;                                  // floor area per person, m²
  float nInitialWaterTemp = 7;                                // supply (cold) water temperature, °C
  int nHeatWaterElecEnergyCoLevel = 3;                        // energy-efficiency grade of the water heating, 1 to 5
  int bUseSolarEnergy = 0;                                    // solar water heating used (0/1)
  float nSolarEnergyAssuranceRatio = 0.6f;                    // solar assurance ratio, fraction
  float nConversionRateOfSoalrEnergy = 0.6f;                  // solar conversion rate, fraction
  int bHasGroundHeatSource = 0;                               // the water comes from a ground heat source (0/1)
  float nInitialGourndWaterTemp = 15;                         // ground-water temperature, °C
  CPowerEquipParaMgr TraTypeEle{CPowerEquipPara::TraTypeEle}; // traction lifts
  CPowerEquipParaMgr HydrLift{CPowerEquipPara::HydrLift};     // hydraulic lifts
  CPowerEquipParaMgr Escalator{CPowerEquipPara::Escalator};   // escalators
  CPowerEquipParaMgr Pump{CPowerEquipPara::Pump};             // water pumps
  CPowerEquipParaMgr Fan{CPowerEquipPara::Fan};               // fans
  int DayLightRegion = 2;                                     // daylight climate zone of the lighting calculation
  int NumOfLIH = 0;                                           // lighting units counted at a fixed yearly energy
  float PhotPowerGen = 0; // photovoltaic generation, read by the lighting calculation

private:
  // The five sets in field order.
  CPowerEquipParaMgr* Sets(int i);
  const CPowerEquipParaMgr* Sets(int i) const { return const_cast<CDornParaOther*>(this)->Sets(i); }
  static constexpr int kSetCount = 5;
};
