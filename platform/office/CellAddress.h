// CellAddress.h - spreadsheet cell addresses in A1 notation.
//
// Columns are letters in bijective base 26 (1 A, 26 Z, 27 AA, 702 ZZ, 703 AAA); rows are numbers
// from 1. A sheet holds at most kMaxRows x kMaxColumns cells (A1:XFD1048576).
#pragma once

#include <string>

namespace office {

constexpr int kMaxSheetRows = 1048576;
constexpr int kMaxSheetColumns = 16384;

struct CellArea {
  int row1 = 1, col1 = 1, row2 = 1, col2 = 1; // 1-based, inclusive, row1 <= row2, col1 <= col2
  bool operator==(const CellArea&) const = default;
  int Rows() const { return row2 - row1 + 1; }
  int Columns() const { return col2 - col1 + 1; }
  bool Contains(int row, int col) const {
    return row >= row1 && row <= row2 && col >= col1 && col <= col2;
  }
  bool Overlaps(const CellArea& o) const {
    return row1 <= o.row2 && o.row1 <= row2 && col1 <= o.col2 && o.col1 <= col2;
  }
};

// "A", "Z", "AA" ... for 1-based columns; empty outside 1..kMaxSheetColumns.
std::string ColumnLetters(int column);
// "B3"; "$B$3" when absolute.
std::string CellName(int row, int column, bool absolute = false);
// "A1" or "A1:B2" (absolute with '$' when asked); a one-cell area is one cell name.
std::string AreaName(const CellArea& area, bool absolute = false);

// Parses "B3", "$B$3", "b3"; false outside the sheet.
bool ParseCellName(const std::string& text, int& row, int& column);
// Parses "A1", "A1:C4" (either corner first), "$A$1:$C$4".
bool ParseAreaName(const std::string& text, CellArea& area);
// Parses a reference with a sheet: "=Sheet1!$A$1", "'My sheet'!A1:B2" ('' is a quote).
bool ParseSheetReference(const std::string& text, std::string& sheet, CellArea& area);
// "Sheet1!$A$1", quoting the sheet name when it needs it.
std::string SheetReference(const std::string& sheet, const CellArea& area);

} // namespace office
