// CRWinKRoomOriItem.h - the room window heat-transfer check by orientation ("WinKRoomOri"): the K of
// every kind of window of a room in one orientation against a limit that the rule file computes from
// the room's window-to-wall ratio in that orientation ("窗墙比-开间"); the ratio is shown against the
// orientation's ratio limit but not judged.
#pragma once

#include "rules/items/CRWinRoomBaseItem.h"

#include "VeskOrient.h"

class CRWinKRoomOriItem : public CRWinRoomBaseItem {
  DECLARE_DYNAMIC(CRWinKRoomOriItem)

public:
  // Windows merged by kind, no roof windows.
  CRWinKRoomOriItem() = default;
  ~CRWinKRoomOriItem() override = default;

  Vesk::CheckStatus Validate(const CRWinOriDat_Bud& data, CRItemCheckList& rows) const override;
  using CRWinRoomBaseItem::Validate;

  // "限值-外窗K" (W/(m²·K)) after writing the ratio into "窗墙比-开间"; 0 without it.
  double GetWinKLimit(double ratio) const;
  // K does not exceed the limit at the K precision; true when "外窗K" is not declared.
  bool IsWinKLimitOk(double ratio, double k) const;
  // The limit of "窗墙比-<orientation>向"; 0 without it. Nothing is re-evaluated.
  double GetWinRatioLimit(Vesk::OrientType o) const;
  // The precisions of "外窗K" and "窗墙比-开间"; 2 without them.
  int GetWinKPrec() const;
  int GetWinRatioPrec() const;
};
