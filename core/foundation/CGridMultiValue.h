// CGridMultiValue.h - the grid of the multi-value input popup: one row per value of a keyword.
//
// Column 0 ("序号") numbers the value slots from 1 and cannot be edited; column 1 ("属性值") holds
// the values. The editor of a value follows the keyword's value type: the grid's edit box for
// numbers, a list-only combo box for code-words and object names, a read-only button edit for
// dates and an editable combo box for texts. Every combo list starts with the blank marker
// "[空白]", whose choice empties the cell. Joined back, empty slots are dropped.
#pragma once

#include "foundation/CSGridEx.h"
#include "foundation/IMultiValueRow.h"

#include <string>

class CGridMultiValue : public CSGridEx {
public:
  // The list entry that stands for an empty value.
  static const char* const g_pszBlank;

  CGridMultiValue();

  // Fills one row per value the row's keyword takes, numbered "1", "2", ...; column 1 gets the
  // shown value's parts (split at ",", empty parts kept); parts beyond the count are not shown.
  // False, the grid left empty, without row data. The row data is not owned.
  bool Init(IMultiValueRow* rowDatas);
  IMultiValueRow* GetRowDatas() const { return m_pRowDatas; }
  // Makes the grid just tall enough for its rows and the header, (rows + 1) x row height + 2
  // pixels, keeping its position and width. `heightDiff` receives the window's height less that
  // (pixels; untouched without rows). 1 when the grid was resized; 0 without rows, or when the
  // difference is negative (the grid is left as it is).
  int ResizeWindowHeight(long& heightDiff);
  // The texts of column 1, empty ones left out, joined with ",".
  void CombString(std::string& text) const;

  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override;
  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  void OnCellComboSelChange(CSGridCell& cell, CComboBox& combo) override { (void)cell, (void)combo; }
  using CSGridEx::OnModified;
  bool OnModified(CSGridCell& cell, std::string& newText) override { return _OnModified(cell, newText, true) != 0; }
  // Removes every blank marker from a value's new text; always accepts (1). The flag has no effect.
  int _OnModified(CSGridCell& cell, std::string& newText, bool flag);
  using CSGridEx::OnCellTip;
  // Column 0: the keyword's note; column 1: its range tip, else the note. 0 without row data or
  // keyword, or when the tip is empty.
  int OnCellTip(CSGridCell& cell, std::string& tip) override;
  // Neither columns nor rows are dragged.
  bool OnBeginMoveCol(int col) override { (void)col; return false; }
  bool OnBeginMoveRow(int row) override { (void)row; return false; }

private:
  // Column 1 of a grid that has row data: the value cells.
  bool IsValueCell(const CSGridCell& cell) const { return m_pRowDatas && cell.GetColIndex() == 1; }

  IMultiValueRow* m_pRowDatas = nullptr;
};
