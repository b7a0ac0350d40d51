// CSpcCqmjGrid.h - the grid of the page "开间窗墙比": for each facade orientation a group row, and
// under it one row per room with its window area, facade area, window-to-wall ratio and the limit
// the applied standard's rule file sets for that orientation.
//
// The per-room figures are the building model's (m², made once when the grid is given the
// building); filling again only rebuilds the rows. A room row whose room entity opens carries the
// room's outline, which a double click shows in the drawing until the user answers "<返回>".
#pragma once

#include "rules/items/CSpcWinRatioDat.h"

#include "cad/AcDbObjectId.h"
#include "draftkernel/CSGrid.h"
#include "draftkernel/CSRowData.h"
#include "draftkernel/XPoly2D.h"

#include "CGridCellColor.h"

#include <string>
#include <vector>

class SEBuilding;

// The outline of the room a row stands for (drawing units).
class CSpcCqmRowData : public CSRowData {
public:
  explicit CSpcCqmRowData(const XPoly2D& outline) : m_outline(outline) {}
  const XPoly2D& Outline() const { return m_outline; }

private:
  XPoly2D m_outline;
};

class CSpcCqmjGrid : public CSGrid, public CGridCellColor {
public:
  // The storey choice that keeps every storey.
  static constexpr const char* kAllStoreys = "全部楼层";

  CSpcCqmjGrid();
  ~CSpcCqmjGrid() override;

  // Makes the per-room data of the building (the space area mode 1 for the time) and reads the
  // limits; the columns are set up.
  void SetBuilding(SEBuilding* building);
  // Rebuilds the rows: sort 0 by room number, 1 by ratio; `storey` "全部楼层", "n" or "a~b"
  // (storeys a to b - 1); display 0 all rooms, 1 only rooms above their limit.
  void Fill(int sort, const std::string& storey, int display);
  // Whether a room passes the storey choice.
  static bool StoreyKeeps(const CSpcWinRatioDat_Space& room, const std::string& storey);

  // The storey labels of the data ("3", "3~5").
  std::vector<std::string> StoreyLabels() const;
  double Limit(int orient) const { return orient >= 0 && orient < 4 ? m_limits[orient] : 1.0; }
  int Decimals() const { return m_decimals; }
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

  CSpcWinRatioDat_Bld m_data;
  PArrSpcWinRatioDat_Space m_arrays[4];
  double m_limits[4] = {1.0, 1.0, 1.0, 1.0};
  int m_decimals = 2;
  bool m_limitColumn = true;
  CWnd* m_hideWnd = nullptr;
  std::vector<AcDbObjectId> m_shown; // the outline and hatch while a room is shown
};
