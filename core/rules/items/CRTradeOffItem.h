// CRTradeOffItem.h - the performance trade-off item ("TradeOff"): the energy use of the design
// building against that of its reference building (or limit values). The item holds its reference
// values, derives the reference building, computes both buildings' energy through an engine of the
// registry (g_EnSimulators) or reads the engine's stored results, and judges them by the standard's
// evaluation method: 0 against limits, 1 against the reference building, 2 against half the base
// building. Without an engine, with missing results or without a figure it draws no verdict.
//
// Energy figures are in the unit of the building's energy kind (kWh/m², W/m², kg/m² ...).
#pragma once

#include "rules/framework/CReportItem.h"

#include "model/SEnergySimulator.h"

#include <functional>
#include <string>

class CRRefBuildingItem;
class TWorkSet;

class CRTradeOffItem : public CReportItem, public IEnTradeOffParams {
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
  // Puts figures in place of the evaluated ones: the saving rates of the energy commands are worked
  // from stored or derived figures this way; callers put the previous ones back.
  void SetFigures(double ed1, double er1, double ed2, double er2) {
    m_dEd1 = ed1;
    m_dEr1 = er1;
    m_dEd2 = ed2;
    m_dEr2 = er2;
  }
  int GetShowEnSavingRate() const { return m_iShowEnSavingRate; }
  const std::string& GetCalComment() const { return m_sCalComment; }
  const std::string& GetPreComment() const { return m_sPreComment; }
  const std::string& GetCalCondition() const { return m_sCalCondition; }

  // ---- The energy road ----
  // Building kinds handed to CalEnergy (the engines' m_iBldgKind).
  enum { kDesignBud = 0, kReferenceBud = 1, kBaseBud = 2 };

  // The base's (the children then know this item's air change); REQ becomes 2; the item's settings
  // "PREC" (an integer), "AirChange", "ShowEnSavingRate" (numbers) and "CalComment", "PreComment",
  // "CalCondition" (texts). False when the base's is, or "PREC" is no integer.
  bool InitAttribsFromStatement() override;
  // A computed assignment of an attribute in state 3 or 4 whose key names a reference value: the value
  // is set and the attribute's variable in `vars` holds the attribute's value. False only when no
  // attribute has the assignment's name as brief.
  bool SetAttrValue(CRVarable& assignment, CRVarableList& vars) override;
  // Its settings read a negative limit as none given.
  bool AcceptsNegativeLimits() const override { return true; }
  // The design building's figures, then the reference building's (or the limits). The four figures
  // and the two "limit is mandatory" flags start afresh, so a failed step leaves no earlier figure
  // behind.
  bool EvaluateAttrib(SEBuilding& building) override;
  // The item's own evaluation, then the design building's energy (Ed1, Ed2).
  bool EvaluateDesignAttrib(SEBuilding& building);
  // The item's own evaluation, then the reference figures (Er1, Er2): without a reference-building
  // child the limits (method 0 only); with one the reference building derived from `building` -
  // `building` itself when `inPlace`, else a copy with a working set of its own, current for the
  // time of the step - and, when `compute`, its energy; `callback` is shown the reference building.
  // The current working set afterwards is the one before, on every path.
  bool EvaluateRefAttrib(SEBuilding& building, bool inPlace, bool compute,
                         const std::function<void(SEBuilding&)>& callback = nullptr);
  // The building's energy through the engine of its energy kind: run (m_bUseStoredResults false) or
  // read from the engine's stored results. `bldgType` is kDesignBud, kReferenceBud or kBaseBud; the
  // reference figures take the reference item's correction factor; a figure the engine does not give
  // (the second of a one-figure kind, or one the run did not compute) comes back 0, not computed.
  // False (message on the command line, figures untouched) without an engine, after a failed run or
  // without stored results; the building's working set is its own again afterwards.
  virtual bool CalEnergy(SEBuilding& building, double& e1, double& e2, int bldgType);
  // The same with the reference kind of the standard's method (the base building for method 2).
  bool CalEnergy(SEBuilding& building, double& e1, double& e2);
  // The reference item's "能耗修正系数" applied to reference figures when it is above 0 and not 1;
  // whether it was.
  bool ModifyEnergy(double& e1, double& e2, int bldgType) const;
  bool NeedModifyEnergy(int bldgType) const;
  bool NeedModifyEnergy() const;

  // No rows and status 0 with OTHERFLAG bit 2; otherwise ValidateOld's row, followed by the rows of
  // ValidateNew when they draw a conclusion (the first row's status then combines both).
  using CReportItem::Validate;
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  // One row: the figures against the reference figures or limits by the method; "未计算" and -2
  // without a design figure or a mandatory reference figure.
  Vesk::CheckStatus ValidateOld(CRItemCheckList& rows);
  // The stored results of the design building, type by type, against the reference building's or
  // the prescribed limits (advisory rows); 0 without a building or an engine.
  Vesk::CheckStatus ValidateNew(CRItemCheckList& rows, SEBuilding* building);

  // ---- Limits and saving rates ----
  // The limits by energy kind when the rule file gives no reference building (residential project,
  // method 0 only; lim1 and lim2 untouched otherwise): from the reference values, the item's "限值-"
  // attributes and the city's climate record. Sets both mandatory flags (true unless the "强制-"
  // attributes of kinds 13 and 16 make a limit advisory).
  bool GetLimitValue(SEBuilding& building, double& lim1, double& lim2);
  // The coal index limit, kg/m²: given by the rule file, or 24·Z·qH / (8140·η1·η2) once; 0 (none)
  // while qH, Z or η1·η2 is not above 0.
  double CalcCoalClim();
  // The reference dwelling of energy kind 33: total and heating energy (kWh/m²); the dwelling result
  // record's reference copy takes the figures. False without a usable heat index, heating days or
  // boiler efficiency.
  bool GetRefDwellingBudData(const SEBuilding& building, double& total, double& heating) const;
  // 1 - Ed1/Er1; false while either figure is not above 0.001.
  bool GetEnSavingRate_Ref(double& rate) const;
  // The saving against the base building of the standard's saving rate r (s = 1 - r, 0.5 when that
  // is 0); false while either figure is not above 0.001.
  bool GetEnSavingRate_Base(double& rate) const;
  // Whether the first (second) limit decides the status ("≤") or is advisory ("宜≤").
  bool IsLimit1Mandatory() const { return m_bLimit1Mandatory; }
  bool IsLimit2Mandatory() const { return m_bLimit2Mandatory; }

  // ---- What an engine run takes from the item ----
  void GetEngineCoefs(double coefs[6]) const override;
  double GetEngineAirChange() const override { return m_dAirChange; }
  bool GetBaseBudRecord(double& airChange, double& heatEER, double& coolEER) const override;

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
  // Whether the first and second limit decide the status; reset at every evaluation.
  bool m_bLimit1Mandatory = true;
  bool m_bLimit2Mandatory = true;
};

// The engine of the building's energy kind and calculation tool, given the building, its building
// kind (design with `design`, else reference or the method's kind) and its stored results loaded;
// null without a building or such an engine. The engine belongs to the registry.
SEnergySimulator* GetCurEnergySimulator(SEBuilding* building, int design);

// The item's "限值-采暖耗热量指标", "限值-采暖耗电量指标", "限值-空调耗冷量指标" and "限值-空调耗电量指标";
// 0 for one the item does not declare with a value.
void GetEnergyIndexLimits(const CReportItem* item, double& heatIdx, double& heatElec, double& coolIdx, double& coolElec);
