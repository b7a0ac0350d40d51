// CRTradeOffItem.h - the performance trade-off item ("TradeOff"): the energy use of the design
// building against that of its reference building (or limit values). This part holds the item's
// fields, its reference values and the derivation of the reference building; the energy road (the
// engines, the comparison and the result rows) joins it with the engine registry.
#pragma once

#include "rules/framework/CReportItem.h"

#include <string>

class CRRefBuildingItem;
class TWorkSet;

class CRTradeOffItem : public CReportItem {
  DECLARE_DYNAMIC(CRTradeOffItem)

public:
  static constexpr int kRefValueCount = 9;

  CRTradeOffItem();
  ~CRTradeOffItem() override = default;

  // The address of the reference value of that key (byte comparison); null for an unknown key.
  double* Lookup(const char* key);
  // The first child that is a reference-building item becomes the item's; whether there is one. A
  // later call without such a child keeps the earlier one.
  bool GetRefBudPtr();
  CRRefBuildingItem* GetRefBudItem() const { return m_pRefBud; }

  // Changes `building` into the reference building: prepared (heat bridges, shading), the limits of
  // the reference item evaluated, the shape coefficient and window ratios cut to their limits, then
  // the reference values and the child limits pushed in. False without a reference item or when
  // the building or the item refuses.
  bool InstallRefBud(SEBuilding& building);
  // `workSet` becomes a copy of the design building's working set, `ref` a copy of the design
  // building using it; then, unless the reference keeps the design envelope, `ref` is changed as
  // above. The constructions and materials `ref` does not use leave `workSet`. The design building
  // and its working set are never changed. False when the derivation fails.
  bool InstallRefBud(const SEBuilding& design, SEBuilding& ref, TWorkSet& workSet);

  double GetAirChange() const { return m_dAirChange; }
  int GetPrecision() const { return m_iPrec; }
  double GetEd1() const { return m_dEd1; }
  double GetEr1() const { return m_dEr1; }
  double GetEd2() const { return m_dEd2; }
  double GetEr2() const { return m_dEr2; }
  int GetShowEnSavingRate() const { return m_iShowEnSavingRate; }
  const std::string& GetCalComment() const { return m_sCalComment; }
  const std::string& GetPreComment() const { return m_sPreComment; }
  const std::string& GetCalCondition() const { return m_sCalCondition; }

  // Read by the engines' drivers and the report: engine results come from the engine's result file
  // (true) or from a run; the engine reports its results after each calculation.
  bool m_bUseStoredResults = true;
  bool m_bReportResults = false;

private:
  double m_dEd1 = 0.0; // first energy figure of the design building
  double m_dEr1 = 0.0; // first energy figure of the reference building, or its limit
  double m_dEd2 = 0.0;
  double m_dEr2 = 0.0;
  int m_iPrec = 2; // decimals of the comparisons and of the design figures
  CRRefBuildingItem* m_pRefBud = nullptr; // a child, not owned
  double m_dAirChange = 1.0;              // 1/h, handed to the reference item and the engines
  int m_iShowEnSavingRate = 0;
  std::string m_sCalComment;
  std::string m_sPreComment;
  std::string m_sCalCondition;
  double m_refValues[kRefValueCount];
};
