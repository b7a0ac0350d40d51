// CEnergyResultData.h - the values of an energy-efficiency result page: the engine's stored results
// of the design and the reference building, the trade-off item's energies and saving rates, the
// plant capacities of the working set and the building's own attributes, looked up by name.
//
// Constructing the data finds the engine of the current working set's energy kind and loads its
// stored results of both buildings; what cannot be loaded is reported on the command line and
// leaves its lists empty, so that its values read as missing ("-"), never as 0. Energies are in the
// unit of their result type (per m² of building area); a name with the prefix "总" asks for the
// figure times the building area.
#pragma once

#include "model/SSimResults.h"

#include <string>
#include <vector>

class CRTradeOffItem;
class SEBuilding;
class SEnergySimulator;

class CEnergyResultData {
public:
  // Which building a value lookup reads.
  enum { kDesign = 0, kReference = 1, kBase = 2 };

  // Stores the building and the item (neither owned; the item may be null), loads the engine's
  // stored results and lets the item evaluate its attributes on the building.
  CEnergyResultData(SEBuilding* building, CRTradeOffItem* item);
  virtual ~CEnergyResultData() = default;
  CEnergyResultData(const CEnergyResultData&) = delete;
  CEnergyResultData& operator=(const CEnergyResultData&) = delete;

  // The value of the result type named `key` ("耗热量", or "总耗热量" for the value × area), with two
  // decimals; the design building's peak loads (types 152 to 155, kW/m²) are given × area. False,
  // `text` untouched, when no stored result has that name.
  bool GetDesignValueText(const char* key, std::string& text) const;
  bool GetRefValueText(const char* key, std::string& text) const;
  // The reference value ÷ the standard's energy-saving rate; false also when that rate is below
  // 0.001 (no base building can be derived).
  bool GetBaseValueText(const char* key, std::string& text) const;
  bool GetDesignValue(const char* key, double& value) const;
  bool GetRefValue(const char* key, double& value) const;
  bool GetBaseValue(const char* key, double& value) const;
  // The item's energies for the name of the energy kind (kind 0 design, 1 reference, 2 base), else
  // the stored results as above.
  bool GetValue(const char* key, double& value, int kind) const;
  // "中央冷源容量" and "中央热源容量" (kW, two decimals; "-" stays when the plant has no such
  // source): true; false for any other key or without a working set.
  bool GetPlantCapacityText(const char* key, std::string& text) const;
  // "标准名称": the applied standard's name; any other key: the building's attribute of that name
  // (dashes normalised) with its decimals, or "－" when the building does not answer it.
  std::string GetAttribText(const char* key) const;
  // The saving-rate keys (starting with "节能率"): true with `text` the rate ("12.50%") when it is one
  // of "节能率", "节能率Ref", "节能率Base" (`ok` false and `text` untouched when the rate cannot be
  // computed), or "节能率B" + name / "节能率" + name when both values of that name are known and at
  // least 0.001. False for other keys.
  bool GetSavingRateText(const char* key, std::string& text, bool& ok) const;

  SEBuilding* GetBuilding() const { return m_pBuilding; }
  CRTradeOffItem* GetItem() const { return m_pItem; }
  SEnergySimulator* GetEngine() const { return m_pSim; }
  const std::vector<SSimRes::Type>& DesignTypes() const { return m_designTypes; }
  const std::vector<SSimRes::Type>& RefTypes() const { return m_refTypes; }

private:
  // The value of `key` among the lists (plain or "总" + name); false when none.
  bool Lookup(const std::vector<SSimRes::Type>& types, const std::vector<double>& values, const char* key,
              bool peakLoadsByArea, double& value) const;
  // The building area for the building (m²); NaN when it cannot be told.
  double Area() const;

  SEBuilding* m_pBuilding;
  CRTradeOffItem* m_pItem;
  SEnergySimulator* m_pSim = nullptr;
  std::vector<SSimRes::Type> m_designTypes;
  std::vector<double> m_designValues;
  std::vector<SSimRes::Type> m_refTypes;
  std::vector<double> m_refValues;
};

// The base ratio of the applied standard (its energy-saving rate): a base value is a reference value
// divided by it. False when it is below 0.001.
bool GetEnergyBaseRatio(double& ratio);
