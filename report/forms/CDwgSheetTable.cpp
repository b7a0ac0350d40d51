// CDwgSheetTable.cpp - the defaults of the table interface and its number formatting.
#include "forms/CDwgSheetTable.h"

#include "app/TextHelpers.h"

#include "base/StrFormat.h"

#include <algorithm>
#include <cstdlib>

int CDwgSheetTable::SetRowCount(int lastRow, int templateRow, int style) {
  if (templateRow < 1)
    templateRow = GetRowCount();
  const int d = templateRow - lastRow;
  if (d < 0)
    InsertRows(-d, templateRow, style);
  else if (d > 0)
    DeleteRows(lastRow, templateRow, style);
  return d;
}

void CDwgSheetTable::InsertRows(int, int atRow, int) {
  if (atRow < 1)
    (void)GetRowCount();
}

int CDwgSheetTable::DeleteRows(int fromRow, int toRow, int) {
  if (toRow < 1)
    toRow = GetRowCount();
  return std::max(0, toRow - fromRow);
}

void CDwgSheetTable::SetCellText(int, int, const std::string&, bool) {}
void CDwgSheetTable::MergeCells(int, int, int, int) {}

void CDwgSheetTable::SetCellInt(int row, int col, int value, bool flag) {
  SetCellText(row, col, StrFormat("%d", value), flag);
}

void CDwgSheetTable::SetCellDouble(int row, int col, double value, int precision, bool flag, bool trim) {
  std::string text = Dbl2Str(value, precision);
  if (trim)
    text = StrFormat("%g", std::strtod(text.c_str(), nullptr));
  SetCellText(row, col, text, flag);
}
