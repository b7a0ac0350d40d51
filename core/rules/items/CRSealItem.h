// CRSealItem.h - the air-tightness check ("SealItem"): the seal grade of the least air-tight opening
// type used by the external windows, the curtain walls or the dwelling entrance doors of a range of
// storeys, judged by the item's value table. Besides the grade the table may judge the greatest air
// permeabilities at 10 Pa among those types, q1 per joint length and q2 per area (the limits of
// GB 55015-2021 3.1.16 are on these figures). Windows or doors without an opening type have no grade
// and no figures, nor has an opening type whose q1 or q2 was refused when read (no finite non-negative
// number): the check then names them and concludes nothing ("未知结论").
//
// Where the standard names them with the windows, the window check judges the doors to an open
// balcony ("WithBalconyDoor = 1": JGJ 26-2018 4.2.6 "外窗及敞开式阳台门", GB 55015-2021 3.1.16 "幕墙、外窗
// 及开阳台的门") and the curtain walls ("WithCurtainWall = 1") with them: the least grade and the
// greatest flows of all the kinds judged decide, and the row names each kind with its openings (and,
// with several kinds, each kind's own figures).
#pragma once

#include "rules/framework/CReportItem.h"

#include <string>
#include <vector>

class CRSealItem : public CReportItem {
public:
  // The kinds of opening one check judges (the window check: windows and, when asked, doors to an
  // open balcony and curtain walls; the others their one kind).
  enum Kind : int { kWindows = 0, kCurtainWalls = 1, kEntranceDoors = 2, kOpenBalconyDoors = 3, kKindCount = 4 };

  // What the check found of one kind: the labels of its openings that have an opening type, in the
  // building's order, and the least grade and greatest flows (each with the type's label) of those
  // types whose flows are figures.
  struct SKindFound {
    std::vector<std::string> labels;
    bool found = false; // a typed opening of the kind
    int level = 0;
    std::string levelType;
    bool hasFlows = false; // a type of the kind with figures for its flows
    double flowPerLen = 0, flowPerArea = 0;
    std::string flowPerLenType, flowPerAreaType;
  };

  // "MinFloor", "MaxFloor", "WithBalconyDoor" and "WithCurtainWall" (integers) besides the base's.
  bool InitAttribsFromStatement() override;
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The item's own part of the evaluation on the building (run after the base's): the opening kind
  // from the parent's Chinese name ("幕墙气密性" curtain walls, "户门气密性" entrance doors, else
  // windows, with the doors to an open balcony and the curtain walls when asked), the labels of
  // those kinds in the storey range and the working set's least air-tight type among them. For
  // windows, balcony doors and entrance doors, the labels that have no opening type at all in the
  // working set are kept: their grade is unknown. False when an opening of the range has no label.
  bool EvaluateSeal(SEBuilding& building);
  // The base's evaluation, then EvaluateSeal, whose answer is the item's.
  bool EvaluateAttrib(SEBuilding& building) override;
  // 0 windows, 1 curtain walls, 2 entrance doors.
  int OpeningKind() const;

  int GetMinFloor() const { return m_iMinFloor; }
  int GetMaxFloor() const { return m_iMaxFloor; }
  bool WithBalconyDoor() const { return m_iWithBalconyDoor != 0; }
  bool WithCurtainWall() const { return m_iWithCurtainWall != 0; }
  const std::string& GetWorstTypeName() const { return m_sWorstName; }
  int GetWorstLevel() const { return m_iWorstLevel; }
  // The greatest q1 (m³/(m·h)) and q2 (m³/(m²·h)) at 10 Pa of the opening types found, each with the
  // label of the (first) type that has it; meaningful when IsFound().
  double GetMaxFlowPerLen() const { return m_dMaxFlowPerLen; }
  double GetMaxFlowPerArea() const { return m_dMaxFlowPerArea; }
  const std::string& GetMaxFlowPerLenType() const { return m_sMaxFlowPerLenType; }
  const std::string& GetMaxFlowPerAreaType() const { return m_sMaxFlowPerAreaType; }
  // What the last evaluation found of a kind.
  const SKindFound& GetKindFound(Kind kind) const { return m_kinds[kind]; }
  // The kinds with a typed opening, in the order windows, curtain walls, balcony doors, entrance doors.
  std::vector<Kind> FoundKinds() const;
  // The name a row gives a kind: "外窗", "幕墙", "户门", "开敞阳台外门".
  static const char* KindName(Kind kind);
  // The kinds the check judged with their openings' labels, as the row names them after its figures:
  // one kind as "外窗C1,C2"; several each with its own least grade ("%d级", when `grades`) and greatest
  // flows (when `flows`, at two decimals) as "外窗C1,C2: 6级；开敞阳台外门M1: 3级".
  std::string JudgedKindsText(bool grades, bool flows) const;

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
  // The requirement text naming the openings without a type, kind by kind.
  std::string UntypedText() const;

  int m_iMinFloor = -999; // the default range takes in every storey
  int m_iMaxFloor = 999;
  int m_iWithBalconyDoor = 0;
  int m_iWithCurtainWall = 0;
  std::string m_sWorstName;
  int m_iWorstLevel = 0; // an 8-bit grade
  bool m_bFound = false;
  double m_dMaxFlowPerLen = 0;
  double m_dMaxFlowPerArea = 0;
  std::string m_sMaxFlowPerLenType;
  std::string m_sMaxFlowPerAreaType;
  SKindFound m_kinds[kKindCount];
  std::vector<std::string> m_untyped;
  // The kind of each untyped label (windows, balcony doors or entrance doors), beside m_untyped.
  std::vector<Kind> m_untypedKinds;
  std::vector<std::string> m_noFlows;
};
