// CEnergyERes_Dwelling.h - the heating energy results of a dwelling (residential building) for the
// design building, with an owned copy for the reference building.
//
// The engines that evaluate dwellings' heating energy fill the one global record after a run; it is
// saved to and read from "<project>.DwellHeatRes" in the working-set folder, and the reports and the
// engines' result text read its values by bookmark name. Energies are per floor area (kWh/m²),
// efficiencies and ratios dimensionless.
#pragma once

#include "model/SSimResults.h"

#include <memory>
#include <string>

class CEnergyERes_Dwelling {
public:
  CEnergyERes_Dwelling() = default;
  // Records are not copy-constructed; assignment copies every value but the reference copy (the
  // target keeps its own).
  CEnergyERes_Dwelling(const CEnergyERes_Dwelling&) = delete;
  CEnergyERes_Dwelling& operator=(const CEnergyERes_Dwelling& other);
  virtual ~CEnergyERes_Dwelling() = default;

  // Area 1, every other value 0, no reference copy.
  void Reset();
  // The reference copy, made in the Reset state when there is none.
  CEnergyERes_Dwelling* GetRefBudERes();
  // The reference copy or null (nothing is made).
  const CEnergyERes_Dwelling* RefBudERes() const { return m_pRefBudERes.get(); }
  // The reference copy's heat consumption index (W/m²); 0 without one.
  double GetRefBudHeatIdx() const;
  // With an area of at least 0.001 m², writes the record's figures into the types `res` already
  // holds: 147, 148, 149, 150, 151, 155 (building peak load per m²), 153 (units' peak load per m²),
  // 158 and the area.
  void AddResTo(SSimResults& res) const;

  // Writes the record to GetDefaultFile, whole or not at all; 1 when written, 0 otherwise (`error`
  // says why).
  int SaveToFile(std::string* error = nullptr) const;
  // Reads the record from GetDefaultFile: 0, the record unchanged, when the file cannot be read, is
  // no XML or holds a value that is no number (`error` says why); otherwise 1, also when the file
  // holds no "Root". Makes the reference copy; fields whose elements are missing keep their values.
  int LoadFromFile(std::string* error = nullptr);
  // The current working set's folder, its project name (without suffix) and ".DwellHeatRes"; only
  // ".DwellHeatRes" without a current working set.
  std::string GetDefaultFile() const;
  // The record's XML text as SaveToFile writes it, and reading it (as LoadFromFile, with `source`
  // naming the text in errors).
  std::string ToXml() const;
  int FromXml(const std::string& xml, const std::string& source, std::string* error = nullptr);

  // The report text of a bookmark; 1 for a known key (a key ending in "Ref" only with a reference
  // copy), 0 with an empty text otherwise.
  int GetBookmarkValue(const char* key, std::string& text) const;
  // Appends the parameter lines of the record (bRef: of the reference copy when there is one).
  void GetParameter(std::string& text, bool bRef) const;

  // ---- Values (element names of the file in quotes) ----
  double m_dArea = 1.0;          // "Area": building area, m²
  double m_dRateRef = 0.0;       // "RateRef": saving ratio against the reference building
  double m_dRateBase = 0.0;      // "RateBase": saving ratio against the base building
  double m_dHeDwelling = 0.0;    // "HeDwelling": heating energy, kWh/m²
  double m_dBoiler = 0.0;        // "Boiler": heat source (boiler) energy as electricity, kWh/m²
  double m_dCirWaterPump = 0.0;  // "CirWaterPump": circulation pumps, kWh/m²
  double m_dHePumpUnit = 0.0;    // "HePumpUnit": heat-pump units, kWh/m²
  double m_dAcUnit = 0.0;        // "AcUnit": unit (split / multi-split) heat pumps, kWh/m²
  double m_dHeQ = 0.0;           // "HeQ": heat consumption index, W/m²
  int m_iZ = 0;                  // "Z": heating days
  double m_dHeLoad = 0.0;        // "HeLoad": accumulated heat load, kWh/m²
  double m_dN1 = 0.0;            // "N1": efficiency of the boiler or municipal heat source
  double m_dN2 = 0.0;            // "N2": heat transport efficiency of the outside network
  double m_dHeElec = 0.0;        // "HeElec": heat-to-electricity conversion factor
  double m_dEHR = 0.0;           // "EHR": electricity-to-heat ratio of the circulation pumps
  double m_dUnitMaxHeatLoad = 0.0; // heating units' peak load, kW (not stored in the file)
  double m_dECHeat = 0.0;          // the figure delivered as result type 158 (not stored)
  double m_dBudMaxHeatLoad = 0.0;  // building's peak heat load, kW (not stored)

private:
  std::unique_ptr<CEnergyERes_Dwelling> m_pRefBudERes; // reference building's record
};

// The record the engines fill after a run.
extern CEnergyERes_Dwelling g_EnergyRes_Dwelling;
