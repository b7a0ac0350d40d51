// CRSealItem.h - the air-tightness check ("SealItem"): the seal grade of the least air-tight opening
// type used by the external windows, the curtain walls or the dwelling entrance doors of a range of
// storeys, judged by the item's value table. Besides the grade the table may judge the greatest air
// permeabilities at 10 Pa among those types, q1 per joint length and q2 per area (the limits of
// GB 55015-2021 3.1.16 are on these figures). Windows or doors without an opening type have no grade
// and no figures, nor has an opening type whose q1 or q2 was refused when read (no finite non-negative
// number): the check then names them and concludes nothing ("未知结论").
#pragma once

#include "rules/framework/CReportItem.h"

#include <string>
#include <vector>

class CRSealItem : public CReportItem {
public:
  // "MinFloor" and "MaxFloor" (integers) besides the base's.
  bool InitAttribsFromStatement() override;
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The item's own part of the evaluation on the building (run after the base's): the opening kind
  // from the parent's Chinese name ("幕墙气密性" curtain walls, "户门气密性" entrance doors, else
  // windows), the labels of that kind in the storey range and the working set's least air-tight
  // type among them. For windows and entrance doors, the labels that have no opening type at all in
  // the working set are kept: their grade is unknown. False when an opening of the range has no
  // label.
  bool EvaluateSeal(SEBuilding& building);
  // The base's evaluation, then EvaluateSeal, whose answer is the item's.
  bool EvaluateAttrib(SEBuilding& building) override;
  // 0 windows, 1 curtain walls, 2 entrance doors.
  int OpeningKind() const;

  int GetMinFloor() const { return m_iMinFloor; }
  int GetMaxFloor() const { return m_iMaxFloor; }
  const std::string& GetWorstTypeName() const { return m_sWorstName; }
  int GetWorstLevel() const { return m_iWorstLevel; }
  // The greatest q1 (m³/(m·h)) and q2 (m³/(m²·h)) at 10 Pa of the opening types found, each with the
  // label of the (first) type that has it; meaningful when IsFound().
  double GetMaxFlowPerLen() const { return m_dMaxFlowPerLen; }
  double GetMaxFlowPerArea() const { return m_dMaxFlowPerArea; }
  const std::string& GetMaxFlowPerLenType() const { return m_sMaxFlowPerLenType; }
  const std::string& GetMaxFlowPerAreaType() const { return m_sMaxFlowPerAreaType; }

  // The attribute keys that hand the figures to the value table.
  static constexpr const char* kFlowPerLenKey = "最大单位缝长空气渗透量";
  static constexpr const char* kFlowPerAreaKey = "最大单位面积空气渗透量";
  bool IsFound() const { return m_bFound; }
  // The window or door labels of the range without an opening type, in the building's order.
  const std::vector<std::string>& GetUntypedLabels() const { return m_untyped; }
  // The opening types of the kind among the labels whose flows were refused, each as "label: the
  // refused flows" (COpeningType::GetFlowRefusal), in the working set's order.
  const std::vector<std::string>& GetTypesWithoutFlows() const { return m_noFlows; }

private:
  int m_iMinFloor = -999; // the default range takes in every storey
  int m_iMaxFloor = 999;
  std::string m_sWorstName;
  int m_iWorstLevel = 0; // an 8-bit grade
  bool m_bFound = false;
  double m_dMaxFlowPerLen = 0;
  double m_dMaxFlowPerArea = 0;
  std::string m_sMaxFlowPerLenType;
  std::string m_sMaxFlowPerAreaType;
  std::vector<std::string> m_untyped;
  std::vector<std::string> m_noFlows;
};
