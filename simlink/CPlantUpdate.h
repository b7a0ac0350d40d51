// CPlantUpdate.h - brings the working set's plant document up to date before a DOE-2 run: the
// boilers' and chillers' numbers and sizes, the pumps and boiler of the plant parameters, the
// chillers' part-load ratio and the units of the energy resources, from the energy-consumption
// parameters, the heat and cold sources and the energy conversion factors of "dorn.ini".
#pragma once

#include <string>

class CDoe2;
class CDornSimuPara;
class CPrDoc;
class TWorkSet;

class CPlantUpdate {
public:
  // The four energy conversion factors (1.0 unless "dorn.ini" sets one).
  struct SFactors {
    double electricity = 1.0, gas = 1.0, coal = 1.0, oil = 1.0;
  };

  CPlantUpdate() = default;
  virtual ~CPlantUpdate() = default;

  // False without working set, without PLANT-PARAMETERS object or class, or without a
  // PART-LOAD-RATIO object (the energy resources then keep their units).
  bool Update(CDoe2& engine, CPrDoc& doc);

  bool UpdatePlantEquipment();
  bool UpdatePlantParameters();
  bool UpdatePartLoadRatio();
  bool UpdateEnergyResources();

  // Section "对比建筑能源转换因子" (reference) or "设计建筑能源转换因子" of "dorn.ini" (keys "电",
  // "天然气", "煤", "油"), as read; a resource whose factor is not positive keeps its unit and a
  // line says so (UpdateEnergyResources).
  static SFactors ReadConversionFactors(bool reference);
  double FactorOfResource(const std::string& resource) const;

private:
  const CDornSimuPara& SimuPara() const;
  bool IsDesign() const;

  CDoe2* m_pEngine = nullptr;
  TWorkSet* m_pWorkSet = nullptr;
  CPrDoc* m_pDoc = nullptr;
  SFactors m_factors;
};
