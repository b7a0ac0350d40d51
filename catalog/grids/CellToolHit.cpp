// CellToolHit.cpp - one tool per grid cell with a tip.
#include "grids/CellToolHit.h"

// Finds the grid cell under a point and describes its tip as a tool, leaving `info` unchanged
// whenever the result is -1.
std::intptr_t CellToolHitTest(const CSGrid& grid, CPoint point, TOOLINFO* info) {
  if (!info)
    return -1;
  int row = -1, col = -1;
  if (!grid.PtToCell(point.x, point.y, row, col) || !grid.AssertValidRow(row) || !grid.AssertValidCol(col))
    return -1;
  std::string tip;
  if (!grid.OnCellTip(row, col, tip))
    return -1;
  // With 5 columns, row 2 and column 3 give 2 × 5 + 3 + 1 = 14; the added 1 keeps the first cell
  // from getting id 0.
  const std::intptr_t id = static_cast<std::intptr_t>(row) * grid.GetColumnCount() + col + 1;
  info->uId = id;
  info->hwnd = &grid;
  info->uFlags |= TTF_NOTBUTTON | TTF_ALWAYSTIP_INACTIVE;
  info->rect = grid.GetCell(row, col)->GetRect();
  info->text = std::move(tip);
  return id;
}
