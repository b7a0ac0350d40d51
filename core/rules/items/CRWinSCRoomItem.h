// CRWinSCRoomItem.h - the room window shading check ("WinScRoom"): the shading coefficient of every
// window (own SC × external SC) against a limit of its room and orientation, which the rule file
// computes from the room's window area, whether it is a living room or bedroom and the orientation.
// It also brings the windows of the reference building to those limits.
#pragma once

#include "rules/items/CRWinRoomBaseItem.h"

class CRWinSCRoomItem : public CRWinRoomBaseItem {
  DECLARE_DYNAMIC(CRWinSCRoomItem)

public:
  // One record per window, roof windows included.
  CRWinSCRoomItem();
  ~CRWinSCRoomItem() override = default;

  // A space row (window area and usage), an orientation row with the orientation's limit and a row
  // per window judged against it; the combined status.
  Vesk::CheckStatus Validate(const CRWinOriDat_Bud& data, CRItemCheckList& rows) const override;
  using CRWinRoomBaseItem::Validate;
  // Drops orientations whose limit is 1.0 at the SC precision (no requirement); in list mode 2 also
  // the passing windows; then the records left empty.
  void Compress(CRWinOriDat_Bud& data) const override;

  // The limit "限值-房间-外窗SC" (else "限值-房间-外窗SC-夏季") after writing the room's inputs and
  // the orientation ("房间-外窗-朝向"); 0 without either.
  double GetRoomWinSCLimit(const CRWinOriDat_Space& space, const CRWinOriDat& ori) const;
  // SC does not exceed the limit at the SC precision; true when neither value attribute is declared.
  bool IsRoomWinSCLimitOk(const CRWinOriDat_Space& space, const CRWinOriDat& ori, double sc) const;
  // The precision of "房间-外窗SC" (else "房间-外窗SC-夏季"); 2 without either.
  int GetRoomWinSCPrec() const;

  // Every window of an orientation with a limit L (at most 9) is brought to L: when L does not
  // exceed its own SC the external shading makes up the difference (L / own SC; in summer mode the
  // winter coefficient stays), otherwise it takes the library's window construction of SC = L and
  // its winter shading shrinks by own SC / L. The shading is a user-input record of the working
  // set's library. A window whose own SC is not above 1e-6 keeps its construction and shading
  // (L / own SC would be no coefficient). Nothing without a working set of the building.
  void AdjustRefBuilding(SEBuilding& building);

private:
  const CRItemAttrib* LimitAttrib() const;
  const CRItemAttrib* ValueAttrib() const;
};
