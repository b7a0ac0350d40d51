// CCheckingMoistureCondensation.h - the interior condensation check ("CheckingMoistureCondensation")
// of the constructions the building uses, by the method of GB 50176 (Code for thermal design of
// civil buildings): during the heating period the moisture that condenses at the outer face of the
// insulation layer must stay within the permitted increase [Δω] of the insulation material, which
// fixes the least vapour resistance Ho.i the layers on its inner side must have.
//
// Climate figures: heating days Z, indoor temperature ti (°C) and relative humidity φi (%), the
// heating period's mean outdoor temperature te (°C) and relative humidity φe (%); each may be
// overridden by an attribute of the item.
#pragma once

#include "rules/framework/CReportItem.h"

#include "foundation/XList.h"

#include <string>

class CCheckingMoistureItem;
class TMatStruct;
class TMaterial;

class CCheckingMoistureCondensation : public CReportItem {
public:
  // Z from the current project city's climate record (0 without one), the other figures the
  // defaults of the check, the groups 外墙, 阳台隔墙 and 屋顶.
  CCheckingMoistureCondensation();
  ~CCheckingMoistureCondensation() override;

  // "FILTER" (a text: display names of construction groups separated by "," or "，") besides the
  // base's; false when it is no text or the base's is false.
  bool InitAttribsFromStatement() override;
  // The base's evaluation, then the climate figures from the item's attributes. True.
  bool EvaluateAttrib(SEBuilding& building) override;
  // REQ 0: no row, status 0. Otherwise a header with the climate figures and a row per construction
  // that can be judged; the combined status (0 when none can).
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The permitted increase [Δω] (% by weight) of an insulation material by its name and density
  // (GB 50176 table of permitted moisture increases); 0 for a material the table does not name.
  static int GetMatHumidityToAllowIncremental(const TMaterial& material);
  // Decimals at which Ho.i is compared with its requirement.
  static int Get_iH_O_i_Pre() { return 2; }

  // The figures of one construction, owned by the caller; null when it cannot be judged (no total
  // resistance, no heating days, no insulation layer with vapour resistance outside it, or a
  // vanishing denominator of the requirement).
  CCheckingMoistureItem* Checking(TMatStruct& st) const;
  // Appends the figures of every construction of the groups that the building uses.
  void Checking(XList<CCheckingMoistureItem>& items, SEBuilding& building) const;

  double GetHeatingDays() const { return m_dZ; }
  double GetTi() const { return m_dTi; }
  double GetTe() const { return m_dTe; }
  double GetPhiI() const { return m_dPhiI; }
  double GetPhiE() const { return m_dPhiE; }
  const std::string& GetGroupList() const { return m_sGroups; }

protected:
  // Copies the climate figures from the item's attributes that have their keys.
  void ObtainVars();

private:
  double m_dZ = 0.0;      // days
  double m_dTi = 18.0;    // °C
  double m_dTe = -8.5;    // °C
  double m_dPhiI = 60.0;  // %
  double m_dPhiE = 66.0;  // %
  std::string m_sGroups = "外墙,阳台隔墙,屋顶";
};
