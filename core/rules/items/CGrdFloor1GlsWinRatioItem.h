// CGrdFloor1GlsWinRatioItem.h - the check item "GrdFloor1GlsWinRatio": the share of window area
// that is not insulating glazing, on the ground floor ("首层非中空窗面积比") or per facade
// ("非中空窗面积比-南向" ...), each against an upper limit.
#pragma once

#include "rules/framework/CReportItem.h"

class CGrdFloor1GlsWinRatioItem : public CReportItem {
  DECLARE_DYNAMIC(CGrdFloor1GlsWinRatioItem)

public:
  CGrdFloor1GlsWinRatioItem() = default;
  ~CGrdFloor1GlsWinRatioItem() override = default;

  // The item row, then one row per attribute compared "≤", in declaration order: its value and
  // "≤" its limit at its precision. A computed value is judged against the limit at that precision
  // (-3 instead of -1 when the trade-off is allowed, -2 when it cannot be compared); one the
  // building does not have reads "无" with status 0; any other cannot be judged (-2). The building
  // is not read.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;

  // 1 when the item declares the south facade's share ("非中空窗面积比-南向"): the report then lays
  // the rows out by facade; 0 for the ground-floor table.
  int GetPropModeFlag() const;
};
