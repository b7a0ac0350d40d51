// CAuditSheet.h - the table interface over a drawing table (TDbSheet) of a review-form template.
//
// The sheet is opened for writing by the caller and is not owned. Inserted rows are copies of the
// template row, which stays last; a cell outside the sheet is not written.
#pragma once

#include "forms/CDwgSheetTable.h"

class TDbSheet;

class CAuditSheet : public CDwgSheetTable {
public:
  explicit CAuditSheet(TDbSheet* sheet) : m_pSheet(sheet) {}

  int GetRowCount() const override;
  int GetColCount() const override;
  void InsertRows(int count, int atRow, int style) override;
  int DeleteRows(int fromRow, int toRow, int style) override;
  void SetCellText(int row, int col, const std::string& text, bool flag) override;
  void MergeCells(int row1, int col1, int row2, int col2) override;

  // The mark that a flagged cell carries in its grid style.
  static constexpr int kMarkFlag = 1;

private:
  TDbSheet* m_pSheet;
};
