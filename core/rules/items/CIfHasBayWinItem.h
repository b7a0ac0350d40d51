// CIfHasBayWinItem.h - the check item "IfHasBayWin": whether the building has bay windows, per
// facade ("有凸窗-东向" ... "有凸窗-北向") and as a whole ("有凸窗-平均"), where the standard allows
// none ("不得设置凸窗"); and, where the rule file asks for it, every bay window judged on its own as
// JGJ 26-2018 4.2.5 asks: the K of its glazing against the window limit of its band lowered by a share,
// its projection out of the wall against a limit, whether its facade (and room) may have one, and the
// K of the bays' opaque top, bottom and side panels.
//
// The per-window judgement is asked by declaring "单樘凸窗K". For each bay window the item gives the
// window's own figures to the attributes below and runs the item's assignments and value tables
// again, so that the rule file's tables choose the limits of that window:
//   given by the item        "单樘凸窗K" (W/(m²·K)), "单樘凸窗开间窗墙比" (the room's ratio of the bay's
//                            facade), "单樘凸窗凸出长度" (mm), "单樘凸窗朝向" (0 east .. 3 north),
//                            "单樘凸窗房间为卧室或起居室" (1, 0, none when the room's type and name
//                            tell no kind);
//   assigned by the rule     "单樘凸窗对应外窗K限值" (the window limit of the band), "凸窗K限值降低比例"
//                            (%, the share the bay's limit lies below it), "限值-单樘凸窗凸出长度" (mm),
//                            "单樘凸窗可设置" (1 allowed, 0 not), "单樘凸窗设置要求" (its wording).
// The opaque panels are the building's "凸窗顶板K", "凸窗底板K", "凸窗侧板K", each judged "≤" the
// value of its "限值-<key>".
#pragma once

#include "rules/framework/CReportItem.h"
#include "rules/items/CBayWinCheckDat.h"

#include <vector>

class CIfHasBayWinItem : public CReportItem {
  DECLARE_DYNAMIC(CIfHasBayWinItem)

public:
  CIfHasBayWinItem() = default;
  ~CIfHasBayWinItem() override = default;

  // The base's evaluation; then the opaque panels' K marked missing where panels lack it, and the bay
  // windows judged one by one (StatBayWins).
  bool EvaluateAttrib(SEBuilding& building) override;

  // The item row, then one row per declared bay-window attribute that has a value, in the order
  // east, west, south, north, whole: "有凸窗" when its value reads exactly "1" at its precision,
  // else "无凸窗". A computed value fails with bay windows (-3 when the trade-off is allowed) and
  // passes without; a given one cannot be judged (-2). Where the item judges bay windows: the rows of
  // the opaque panels and three rows per bay window (K, projection, placement); a building without
  // bay windows reads "无". The building is not read.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The rule file asks every bay window to be judged (it declares "单樘凸窗K").
  bool JudgesBayWins() const;
  // The bay windows of the building, one record per window (a room code repeated on another storey
  // once), in storey order; kept until the next evaluation.
  void StatBayWins(SEBuilding& building);
  const std::vector<CBayWinCheckDat>& GetBayWins() const { return m_bays; }

private:
  void AppendPresenceRows(CRItemCheckList& rows);
  void AppendPanelRows(CRItemCheckList& rows);
  void AppendBayRows(CRItemCheckList& rows);
  // The opaque panel attributes that read "no value" while the building has such panels lacking K
  // become missing ("－", no verdict).
  void MarkMissingPanelK(SEBuilding& building);

  std::vector<CBayWinCheckDat> m_bays;
};
