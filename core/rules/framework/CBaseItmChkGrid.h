// CBaseItmChkGrid.h - the read-only grid of check results: conclusions in colour, and rows about a
// model element marked as ones that can be double-clicked.
//
// The dialog that owns the grid lays out its columns; the conclusion stands in the fourth column
// (index 3). Colours: the first cell of a row with row data blue (it can be double-clicked), a cell
// reading "不满足" or "不可" red, "超限值" orange, every other cell of a row whose conclusion reads
// "不需要" or "无" grey, the rest black.
#pragma once

#include "rules/framework/CGridMerge.h"

class CBaseItmChkGrid : public CGridMerge {
public:
  // The column that holds the conclusion.
  static constexpr int kConclusionCol = 3;

  CBaseItmChkGrid();
  ~CBaseItmChkGrid() override = default;

  using CGridMerge::GetTextColor;
  COLORREF GetTextColor(const CSGridCell& cell) const override;
  // The colour of the cell at (row, col) of the rows shown; black for no such cell.
  virtual COLORREF GetTextColor(int row, int col) const;

  // The paint's text colour from GetTextColor.
  void OnBeforeRefresh(CSGridCell& cell) override;
  using CGridMerge::OnBeforeRefresh;
  // "双击可查看对应图形位置" on the first cell of a row with row data.
  bool OnCellTip(int row, int col, std::string& tip) const override;
};
