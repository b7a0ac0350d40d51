// CBudProp.h - the values the trade-off section of the Shenzhen book prints, by key: of the design
// building, or - for keys beginning with "参照建筑" - of the reference building, which is derived
// from the design building on first need and dies with this object.
//
// Energy values come from the rule file's trade-off item; figures from its attributes or the
// building model. A value that cannot be had reads "-"; an energy value below 0.001 reads "未计算".
#pragma once

#include <memory>
#include <string>

class CRTradeOffItem;
class CReportItem;
class CReportRule;
class SEBuilding;
class TWorkSet;

class CBudProp {
public:
  CBudProp(SEBuilding* building, CReportRule* rule);
  virtual ~CBudProp();
  CBudProp(const CBudProp&) = delete;
  CBudProp& operator=(const CBudProp&) = delete;

  // The text of the key's value ("-" when there is none); false when the key names nothing known.
  // "—", "_" and "－" in the key are read as "-".
  bool GetValue(const std::string& key, std::string& out);
  // The design (or reference) energy value when the key is the working set's energy kind.
  bool GetEnergyText(const std::string& key, std::string& out, bool reference);
  // The energy limit of the trade-off item when the key names it.
  bool GetLimitText(const std::string& key, std::string& out);
  // Builds the reference building once; whether it exists.
  bool EnsureRefBuilding(CRTradeOffItem* item);

  CRTradeOffItem* TradeOffItem() const { return m_pTradeOff; }

private:
  SEBuilding* m_pBuilding = nullptr; // not owned
  TWorkSet* m_pWorkSet = nullptr;    // the design building's, not owned
  std::unique_ptr<SEBuilding> m_pRefBuilding;
  std::unique_ptr<TWorkSet> m_pRefWorkSet;
  CReportRule* m_pRule = nullptr; // not owned
  CRTradeOffItem* m_pTradeOff = nullptr;
  CReportItem* m_pRefItem = nullptr;
};

// The energy-saving rate of design value a against reference value b with the applied standard's
// "评估方法" and "节能率"; false, r = 0, when either value is below 0.001.
bool CalcSavingRateSZ(double a, double b, double& r);
// The same with the method and the saving rate given: e = 1 − rate (0.5 when below 0.001); method 0
// or 1: r = 1 − a / (b / e); method 2: r = 1 − a / b; any other method leaves r at 0.
bool CalcSavingRateSZ(double a, double b, int method, double savingRate, double& r);
