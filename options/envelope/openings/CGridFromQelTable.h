// CGridFromQelTable.h - a read-only grid that shows a drawing table: the table's columns with their
// heads and widths (5 pixels per paper millimetre), its cells row by row, and its merged ranges as
// merged cells.
//
// A table with a column head shows that row as the grid's header and its other rows as grid rows; a
// table without one shows every row and no header.
#pragma once

#include "rules/framework/CGridMerge.h"

class TDbSheet;

class CGridFromQelTable : public CGridMerge {
public:
  // Pixels of grid column per paper millimetre of table column.
  static constexpr double kPixelsPerMm = 5.0;

  // `sheet` is read here only; not owned.
  explicit CGridFromQelTable(const TDbSheet* sheet);
  ~CGridFromQelTable() override = default;

  // The table row a grid row shows.
  int SheetRow(int gridRow) const { return gridRow + m_firstRow; }

private:
  int m_firstRow = 0;
};
