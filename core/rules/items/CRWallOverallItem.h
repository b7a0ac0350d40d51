// CRWallOverallItem.h - the exterior-wall checks by orientation from the values the rule file's
// attributes compute: "WallOverallItem" (the generic check plus one row per wall attribute such as
// 外墙K-东向, judged by the part of the value table that names it) and "SubOriStruc" (one row listing
// the per-orientation K, D and R variables).
#pragma once

#include "rules/framework/CReportItem.h"

#include "foundation/DStack.h"

#include <string>

class CRWallOverallItem : public CReportItem {
public:
  // The generic validation; with a requirement, the sub-item rows after its rows (their status does
  // not change the result).
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The display name of a wall attribute key "外墙<K|R|D>-...": the first of 东向, 南向, 西向, 北向,
  // 平均 in the key, then 传热系数, 传热阻 or 热惰性指标 ("外墙K-东向" gives 东向传热系数). False, and
  // `name` empty, for any other key.
  static bool CoverKeyName(const std::string& key, std::string& name);
  // One row per computed wall attribute that the value table names; the attributes rowed go to
  // `attribs`. The combined status of those rows.
  Vesk::CheckStatus ValidateSubItems(CRItemCheckList& rows, DStack<const CRItemAttrib>& attribs) const;
  Vesk::CheckStatus ValidateSubItems(CRItemCheckList& rows) const;
};

class CRSubOriStrucItem : public CReportItem {
public:
  // One summary row; its value lists the variables KS, DN, RW ... ("%s=%s").
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
};
