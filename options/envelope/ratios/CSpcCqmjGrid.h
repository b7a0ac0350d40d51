// CSpcCqmjGrid.h - the grid of the page "开间窗墙比": for each facade orientation a group row, and
// under it one row per bay (a room's facade in that orientation) with its window area, facade area,
// window-to-wall ratio and the limit it is held to.
//
// The bays are those the window-ratio check judges (GetWinRatioBays: the same records its per-bay
// rows are made of, each with its orientation's limit and its verdict, the rule file evaluated for
// the project as the check is), so a bay the check fails is the one this grid marks red and "显示超标"
// lists. Where the standard's rule judges no bays, the grid lists the building's bays all the same
// (CollectWinRatioBays) against the room ratio limits of its rule file when it has a room ratio item,
// else against the orientation limits its window-ratio check judges the facades by (a bay above its
// orientation's limit is marked). Figures in m², made once when the grid is given the building;
// filling again only rebuilds the rows. A bay row whose room entity opens carries the room's outline,
// which a double click shows in the drawing until the user answers "<返回>".
#pragma once

#include "rules/items/CRWinRatioItem.h"

#include "cad/AcDbObjectId.h"
#include "draftkernel/CSGrid.h"
#include "draftkernel/CSRowData.h"
#include "draftkernel/XPoly2D.h"

#include "CGridCellColor.h"

#include <optional>
#include <string>
#include <vector>

class SEBuilding;

// What a bay row carries: whether the bay exceeds its limit, and the outline of its room (drawing
// units) when the room's entity opens as a room.
class CSpcCqmRowData : public CSRowData {
public:
  CSpcCqmRowData(bool failed, std::optional<XPoly2D> outline) : m_bFailed(failed), m_outline(std::move(outline)) {}
  bool Failed() const { return m_bFailed; }
  bool HasOutline() const { return m_outline.has_value(); }
  const XPoly2D& Outline() const { return *m_outline; }

private:
  bool m_bFailed;
  std::optional<XPoly2D> m_outline;
};

class CSpcCqmjGrid : public CSGrid, public CGridCellColor {
public:
  // The storey choice that keeps every storey.
  static constexpr const char* kAllStoreys = "全部楼层";

  CSpcCqmjGrid();
  ~CSpcCqmjGrid() override;

  // Takes the bays of the building (as the class comment says) and sets up the columns.
  void SetBuilding(SEBuilding* building);
  // Rebuilds the rows: sort 0 by room number, 1 by ratio; `storey` "全部楼层", "n" or "a~b"
  // (storeys a to b - 1); display 0 all bays, 1 only the bays above their limit.
  void Fill(int sort, const std::string& storey, int display);
  // Whether a bay passes the storey choice (the first number of its storey).
  static bool StoreyKeeps(const CRBayWinRatioDat& bay, const std::string& storey);
  // The bays listed, as the check judged them.
  const std::vector<CRBayWinRatioDat>& Bays() const { return m_bays; }
  // Whether the bays are the window-ratio check's own (false: the building's, held to the room limits
  // or to the orientation limits).
  bool JudgedByCheck() const { return m_bJudged; }

  // The storey labels of the data ("3", "3~5").
  std::vector<std::string> StoreyLabels() const;
  // Whether the limit column is shown (not with the project sheets' option).
  bool HasLimitColumn() const { return m_limitColumn; }
  // Re-splits the columns over the client width.
  void SplitColumns();

  // Shows a row's room in the drawing until the user answers; false for a row without outline.
  // The window given here (the dialog) is hidden meanwhile.
  bool ShowRoom(CSGridRow& row);
  void SetHideWindow(CWnd* wnd) { m_hideWnd = wnd; }

  COLORREF GetTextColor(const CSGridCell& cell) const override;
  bool OnCellTip(int row, int col, std::string& tip) const override;
  void OnDblClick(CSGridCell* cell) override;
  // The colour source of the exports.
  unsigned long GetTextColor(int row, int col) override;

private:
  void EraseShown();

  std::vector<CRBayWinRatioDat> m_bays;
  bool m_bJudged = false;
  bool m_limitColumn = true;
  CWnd* m_hideWnd = nullptr;
  std::vector<AcDbObjectId> m_shown; // the outline and hatch while a room is shown
};
