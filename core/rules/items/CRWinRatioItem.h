// CRWinRatioItem.h - the building's window-to-wall ratio check ("WinRatio"): one row per ratio
// attribute that carries a limit ("窗墙比-东向" ... "窗墙比-平均"), then the item's value table.
#pragma once

#include "rules/framework/CReportItem.h"

class CRWinRatioItem : public CReportItem {
public:
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The item's own part of the evaluation (after the base's): a ratio attribute without comparison
  // takes "≤" and the value of its limit attribute "限值-<key>" when there is one with a value.
  void CopyLimits();
  // A ratio attribute left without comparison although its limit attribute "限值-<key>" is declared:
  // that limit has no value, and Validate makes a "未知结论" row for it.
  bool HasUnvaluedLimit(const CRItemAttrib& a) const;
  // The base's evaluation, then CopyLimits.
  bool EvaluateAttrib(SEBuilding& building) override;
};
