// CRWinKRoomItem.h - the room window heat-transfer check ("WinKRoom"): the K of every window against
// a limit of its room, which the rule file computes from the room's window area ("房间-外窗面积") and
// whether it is a living room or bedroom ("房间-起居室"). It also brings the windows of the reference
// building to those limits.
#pragma once

#include "rules/items/CRWinRoomBaseItem.h"

class CRWinOriDat_Space;

class CRWinKRoomItem : public CRWinRoomBaseItem {
  DECLARE_DYNAMIC(CRWinKRoomItem)

public:
  // One record per window, roof windows included.
  CRWinKRoomItem();
  ~CRWinKRoomItem() override = default;

  // A space row (limit, window area and usage), an orientation row per orientation and a row per
  // window judged against the room's limit; the combined status.
  Vesk::CheckStatus Validate(const CRWinOriDat_Bud& data, CRItemCheckList& rows) const override;
  using CRWinRoomBaseItem::Validate;
  // Drops rooms whose limit exceeds 9 (no limit); in list mode 2 also the passing windows and the
  // records they leave empty.
  void Compress(CRWinOriDat_Bud& data) const override;

  // The room's limit "限值-房间-外窗K" (W/(m²·K)) after writing the room's inputs; 0 without it.
  double GetRoomWinKLimit(const CRWinOriDat_Space& space) const;
  // K does not exceed the room's limit at the K precision; true when "房间-外窗K" is not declared.
  bool IsRoomWinKLimitOk(const CRWinOriDat_Space& space, double k) const;
  // The precision of "房间-外窗K"; 2 without it.
  int GetRoomWinKPrec() const;

  // Every window of a room with a limit (at most 9) takes the library's window construction of
  // K = the limit and its own SC, in its group. Nothing without a working set of the building.
  void AdjustRefBuilding(SEBuilding& building);
};
