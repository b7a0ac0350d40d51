// CSGridEx.h - the grid with per-cell tool tips, per-cell colours and combo lists as wide as their
// longest string.
//
// A deriving grid gives a cell a tip by overriding OnCellTip (cell, tip), and colours cells by
// overriding GetTextColor and GetBackColor (without overrides: black text on white). The colours
// reach the device context the grid paints each cell with.
#pragma once

#include "base/CObject.h"
#include "draftkernel/CSGrid.h"

class CSGridEx : public CSGrid {
  DECLARE_DYNAMIC(CSGridEx)

public:
  explicit CSGridEx(int tree = 0, long capacity = 100) : CSGrid(tree, capacity) {}

  // The tip of a cell; 0: none. The base gives none.
  virtual int OnCellTip(CSGridCell& cell, std::string& tip) {
    (void)cell, (void)tip;
    return 0;
  }

  // The tip of the cell at (row, col), from OnCellTip (cell, tip).
  bool OnCellTip(int row, int col, std::string& tip) const override;
  // The tool under a client point: the cell's tip, with identifier (row + 1) x column + 1 (not
  // unique: every row of column 0 has identifier 1), the grid as window, the flags of a tool that
  // is no button and shows in an inactive window, and the cell's rectangle moved by the size of the
  // grid's auxiliary window; -1 without tool information, off the cells or without a tip.
  std::intptr_t OnToolHitTest(CPoint point, TOOLINFO* info) const override;
  // Widens the box's list to its longest string; a deriving grid fills the box, then calls this.
  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  void OnCellComboSelChange(CSGridCell& cell, CComboBox& combo) override { (void)cell, (void)combo; }
  using CSGrid::OnBeforeRefresh;
  // The cell's colours go to the paint context (GetTextColor, then GetBackColor).
  void OnBeforeRefresh(CSGridCell& cell) override;
};
