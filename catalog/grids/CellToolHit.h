// CellToolHit.h - the tool-tip tool of a grid cell for the project grids: one tool per cell that has
// a tip, identified by row × column count + column + 1 so that no two cells share an id.
#pragma once

#include "draftkernel/CSGrid.h"

#include <cstdint>

// The tool under a client point of `grid`: the cell's tip (CSGrid::OnCellTip), its rectangle and
// the grid as window; -1 without tool information, off the cells or for a cell without a tip.
std::intptr_t CellToolHitTest(const CSGrid& grid, CPoint point, TOOLINFO* info);
