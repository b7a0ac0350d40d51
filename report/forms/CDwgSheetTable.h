// CDwgSheetTable.h - the table interface through which the review forms' table fillers write rows.
//
// Rows and columns count from 1, as the template shows them. A filler sets the row count once
// (SetRowCount), writes cells row by row, merges grouped columns and ends each group (EndTable).
// The base does nothing; a drawing table (CAuditSheet) writes into the template's sheet entity.
#pragma once

#include <string>

class CDwgSheetTable {
public:
  CDwgSheetTable() = default;
  CDwgSheetTable(const CDwgSheetTable&) = delete;
  CDwgSheetTable& operator=(const CDwgSheetTable&) = delete;
  virtual ~CDwgSheetTable() = default;

  virtual int GetRowCount() const { return 0; }
  virtual int GetColCount() const { return 0; }
  // Makes the data rows run from `templateRow` to `lastRow`, each a copy of the template row: rows
  // are inserted before the template row, or rows from `lastRow` on are deleted (a `lastRow` below
  // `templateRow` removes the template row too). `templateRow` < 1 means the row count. Answers
  // templateRow - lastRow.
  virtual int SetRowCount(int lastRow, int templateRow, int style);
  // `count` rows before `atRow` (< 1: the row count); the base inserts nothing.
  virtual void InsertRows(int count, int atRow, int style);
  // Deletes rows; answers the number deleted, max(0, toRow - fromRow) in the base (toRow < 1: the
  // row count).
  virtual int DeleteRows(int fromRow, int toRow, int style);
  virtual void SetCellText(int row, int col, const std::string& text, bool flag);
  virtual void MergeCells(int row1, int col1, int row2, int col2);
  virtual void EndTable() {}

  // The value printed with "%d".
  void SetCellInt(int row, int col, int value, bool flag = false);
  // The value with `precision` fixed decimals; with `trim` the text read back and printed with "%g"
  // (so 10.000 stays "10.000" without trim and shows "10" with it).
  void SetCellDouble(int row, int col, double value, int precision, bool flag = false, bool trim = false);
};
