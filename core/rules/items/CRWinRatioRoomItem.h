// CRWinRatioRoomItem.h - the window-to-wall ratio judged room by room ("WinRatioRoom"): every
// above-ground room with exterior openings that passes the room filter is held against the ratio
// limits the rule file declares ("窗墙比-东向" ... for one orientation, any other ratio attribute for
// all orientations); a room row, then one row per judged orientation.
#pragma once

#include "rules/framework/CReportItem.h"
#include "rules/items/CRWinRatioDat.h"

#include "draftkernel/XStringList.h"

#include <string>

class CRWinRatioRoomItem : public CReportItem {
  DECLARE_DYNAMIC(CRWinRatioRoomItem)

public:
  // LIST: 1 lists every judged room and orientation, 2 only failing ones, any other value none.
  enum ListMode : int { kListAll = 1, kListFailing = 2 };

  CRWinRatioRoomItem() = default;
  ~CRWinRatioRoomItem() override = default;

  // "LIST" (an integer) and "FILTER" (a text) besides the base's; false for a value of another kind
  // (the field keeps its value).
  bool InitAttribsFromStatement() override;
  // The base's evaluation, the "限值-" limits of the ratio attributes, then the room filter list.
  bool EvaluateAttrib(SEBuilding& building) override;
  // 0 without rows when REQ is 0; else a head row and the rooms' rows.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // True when the filter is empty or one of its entries occurs in the name.
  bool Filter(const char* name) const;
  // Every room above ground with exterior openings whose filter name passes; the combined status.
  Vesk::CheckStatus ValidateByRoom(CRItemCheckList& rows, SEBuilding* building);
  // A room row and its orientation rows (listed by LIST); the room's status counts whatever is listed.
  Vesk::CheckStatus ValidateRoom(const SESpace& space, CRItemCheckList& rows);
  // The orientation rows of one room and their records (those LIST lets through).
  Vesk::CheckStatus ValidateRoomSubItems(const SESpace& space, CRItemCheckList& rows, XList<CRWinRatioDat>& records);
  Vesk::CheckStatus ValidateRoomSubItems(const SESpace& space, CRItemCheckList& rows);

  int GetList() const { return m_iList; }
  const std::string& GetFilter() const { return m_sFilter; }

private:
  int m_iList = kListFailing;
  std::string m_sFilter;
  XStringList m_filterList;
};
