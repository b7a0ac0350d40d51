// CSGridCell.cpp - where a cell sits in its grid.
#include "draftkernel/CSGridCell.h"

#include "draftkernel/CSGrid.h"

CSGrid* CSGridCell::GetGrid() const { return m_row ? m_row->GetGrid() : nullptr; }

int CSGridCell::GetRowIndex() const { return m_row ? m_row->GetIndex() : -1; }

CRect CSGridCell::GetRect() const {
  CSGrid* grid = GetGrid();
  const int row = GetRowIndex();
  if (!grid || row < 0 || m_col >= grid->GetColumnCount())
    return {};
  const CSGridCol* col = grid->GetCol(m_col);
  const int top = CSGrid::kHeaderHeight + row * grid->GetRowPitch();
  return CRect(col->GetLeft(), top, col->GetRight(), top + grid->GetRowHeight());
}
