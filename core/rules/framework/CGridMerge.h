// CGridMerge.h - a grid whose cells can be merged into rectangular areas, drawn as one cell.
//
// A merged area starts at a grid row and spans a number of rows and columns; its top-left cell (the
// anchor) draws the area's text in the whole area, the other cells are not drawn by themselves. The
// first rows of the grid (the fixed rows, 0 unless set) are always drawn by the merged-cell drawing,
// merged or not. The grid is not edited in place.
#pragma once

#include "draftkernel/CSGrid.h"

#include <string_view>
#include <vector>

class CSGridRow;

// A merged area: the row it starts at, its number of rows, its first column and number of columns.
struct CMergeCell {
  CSGridRow* m_pRow = nullptr;
  int m_nRows = 1;
  int m_nCol = 0;
  int m_nCols = 1;
};

class CGridMerge : public CSGrid {
public:
  explicit CGridMerge(int tree = 0, long capacity = 100) : CSGrid(tree, capacity) {}
  ~CGridMerge() override = default;

  // Adds a merged area; null without a row or for an area of no row or no column.
  CMergeCell* AddMergeCell(CSGridRow* row, int rows, int col, int cols);
  const std::vector<CMergeCell>& GetMergeCells() const { return m_mergeCells; }
  void ClearMergeCells() { m_mergeCells.clear(); }
  void SetFixRows(int rows) { m_nFixRows = rows; }
  int GetFixRows() const { return m_nFixRows; }

  // The first merged area that holds the cell (by the row indices shown); null when none.
  CMergeCell* GetMergeCell(const CSGridCell& cell);
  // 1 when the cell needs the merged-cell drawing: mode 0 for a merged cell that is not its area's
  // anchor (not drawn), mode 1 for an anchor (`rect` the whole area), mode 2 for a cell of the fixed
  // rows (`rect` its area's or its own). 0 for a cell drawn as usual.
  int GetSpecilCellRect(const CSGridCell& cell, CRect& rect, int& mode);
  // The rectangle the text of a cell drawn in `rect` goes into: a text of b line breaks in an area
  // of `areaRows` rows is kept together in the middle (moved in by (pitch x (rows - b - 1)) / 2 from
  // the top and from the bottom when that is above 0), then 2 pixels in from the left, the line
  // width down from the top, and 1 pixel out at the right and the bottom.
  CRect TextRect(const CRect& rect, std::string_view text, int areaRows) const;
  // Invalidates (without erasing) every merged area with five row pitches above it, where text
  // drawn from a scrolled-away anchor may stand.
  void InvalideMergedCells();

  using CSGrid::OnRefresh;
  // Draws the merged and fixed cells (0); 1 for the others, which the grid draws.
  int OnRefresh(CSGridCell& cell) override;
  // The cells are not edited in place.
  bool OnBeforeEdit(CSGridCell& cell) override;

private:
  // The rows shown that the area covers, from the index of its first row; false when that row is
  // not shown.
  bool AreaRows(const CMergeCell& area, int& first) const;
  CRect AreaRect(const CMergeCell& area, int first) const;

  std::vector<CMergeCell> m_mergeCells;
  int m_nFixRows = 0;
};
