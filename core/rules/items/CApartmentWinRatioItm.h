// CApartmentWinRatioItm.h - the window-to-wall ratio of the rooms of each dwelling type
// ("ApartmentWinRatio"): every room against the limit of its main orientation, then the dwelling as
// a whole by a rule that sees how many rooms fail, the largest room ratio per orientation and, with
// exactly one failing room, that room's orientation and ratio (so a standard can let a dwelling keep
// one room above the limit, up to a second limit).
//
// The ITEM block nests two items: its first nested item is the dwelling rule and that one's first
// nested item the room rule; both are ordinary items, this item uses their attributes, variables and
// validation tables. Each dwelling type is judged once, from the first dwelling of its name (names
// compared up to "@" without regard to case).
#pragma once

#include "rules/items/CSpaceWinRatioItm.h"
#include "rules/items/CSpcWinRatioDat.h"

#include "foundation/DList.h"

class CApartmentWinRatioItm : public CSpaceWinRatioItm {
  DECLARE_DYNAMIC(CApartmentWinRatioItm)

public:
  CApartmentWinRatioItm() = default;
  ~CApartmentWinRatioItm() override = default;

  // The overall status of the dwellings, one row per dwelling type with its room rows below
  // (complying rooms first). -2 without rows when the nested rules are missing; the status without
  // rows when NUMBER (or the check-list switch of OTHERFLAG 4) is below -1.
  Vesk::CheckStatus ValidateSpace(CRItemCheckList& rows) override;
  // The room rule, whose "房间窗墙比-<o>" attributes give the room limits and precisions; this item
  // itself while the nested rules are missing.
  const CReportItem& GetValidationItm() const override;
  // Rebuilds the dwelling records, judges them (StatData2); with no dwelling record outside the
  // energy-label mode, asks the running check to stop and tells the user.
  void StatData(SEBuilding& building) override;

  // The item has a nested item and that one a nested item of its own.
  bool CheckSubItm() const;
  // One record per room of `spaces` that counts for window ratios, in its main orientation.
  void StatDataSpace(DList<SESpace>& spaces, CSpcWinRatioDat_Storey* dat) const;
  void StatDataSpace(const DList<const SESpace>& spaces, CSpcWinRatioDat_Storey* dat) const;
  // Judges every room of every dwelling record against its orientation's limit and the second limit,
  // then every dwelling by the dwelling rule. Nothing without the nested rules.
  void StatData2();
  // The value of the dwelling rule's "限值-房间窗墙比-平均"; 0.0 without it.
  double GetSpcWinRatioLimit_Avg2() const;

  // One CSpcWinRatioDat_Aprt per dwelling type, in storey order.
  const CSpcWinRatioDat_Bld& GetDwellingRecords() const { return m_dwellings; }

protected:
  // The room rule's limit and precision of east, south, west and north.
  struct RoomLimits {
    double limit[4];
    int prec[4];
  };

  CReportItem* DwellingRule() const;
  CReportItem* RoomRule() const;
  // Evaluates the room rule on one room and judges the room's orientation records.
  void JudgeRoom(CSpcWinRatioDat_Space& room, CReportItem& roomRule, const CReportItem& dwellingRule,
                 const RoomLimits& limits) const;
  // The dwelling's and its rooms' rows; the dwelling's status.
  Vesk::CheckStatus ValidateDwelling(const CSpcWinRatioDat_Aprt& dwelling, CRItemCheckList& rows) const;

  CSpcWinRatioDat_Bld m_dwellings;
};
