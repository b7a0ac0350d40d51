// CBalcPerformItm.h - the closed-balcony check ("ClosedBalcPerform"): for every room with a closed
// balcony and every wall between the room and the balcony, either the partition (wall, window and
// door K, the room's window-to-wall ratio) or the balcony's own envelope (roof, side wall, floor
// over open air, windows, window-to-wall ratio) must meet its limits. The nested items of the rule
// file ("BalWallKs", "BalcWallWinRatio", "BalExtPrfmc", "BalExtHeatPrfmc") judge the table rows; the
// item's own value table decides each wall.
#pragma once

#include "rules/framework/CReportItem.h"
#include "rules/items/CBalcPrFrmData.h"

#include <string>
#include <vector>

class SESpace;
class SEWall;

class CBalcPerformItm : public CReportItem {
public:
  // OTHERFLAG 4: the rows are listed whole while the report fills its check list.
  CBalcPerformItm() { SetOtherFlag(kRowsInCheckList, 1); }

  // The base's reading, then "LISTNUM" (an integer; anything else makes the answer false).
  bool InitAttribsFromStatement() override;
  // The base's evaluation, StatData, then the storeys without rooms dropped; the base's answer.
  // Balconies found unmodelled are told in a message box.
  bool EvaluateAttrib(SEBuilding& building) override;
  // No row with REQ 0; otherwise one row: satisfied when every wall passes, else a failure (offset
  // by the trade-off when every failing room may be), "无" and 0 without rooms.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // Fills the building data anew (see the class comment); answers how many walls to a balcony found
  // no modelled closed balcony.
  int StatData(SEBuilding& building);
  // The first attribute of the key (in this item or its children) takes the value and state 1.
  void SetAttribByKey(const char* key, double value, bool inChildren);

  const CBalcPrFrmBldData& GetBldData() const { return m_bldData; }
  int GetListNum() const { return m_iListNum; }
  // Walls to a balcony without a modelled closed balcony at the last StatData.
  int GetBalcNotFoundCount() const { return m_iBalcNotFound; }

private:
  // The rows of one wall entry after the room's attributes are evaluated; the figures of `absent`
  // (parts the room or balcony does not have) read "无".
  void MakeRows(CBalcPrFrmOriData& entry, const CRVarableList& vars, const std::vector<std::string>& absent);
  // The room's (and balcony's) part figures held against their elements: a part whose elements lack
  // their K becomes missing; the keys of the parts the spaces do not have are answered.
  std::vector<std::string> CheckPartFigures(const SESpace& room, const SESpace* balcony);
  // The attribute a row reads under `key`: the key itself, or, for "当前-<key>" that the item does
  // not declare, <key>; null when neither is declared.
  const CRItemAttrib* RowAttrib(const std::string& key) const;
  // Its text as the row prints it: the value at its precision, "无" for a part not there, "－" for a
  // figure that is missing; empty when the attribute is not declared.
  std::string RowFigureText(const std::string& key, const std::vector<std::string>& absent) const;

  CBalcPrFrmBldData m_bldData;
  int m_iListNum = 1;
  int m_iBalcNotFound = 0;
};
