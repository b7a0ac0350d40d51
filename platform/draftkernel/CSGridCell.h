// CSGridCell.h - one cell of a grid row: text, colours and read-only state.
//
// A colour of 0xFFFFFFFF (kNoColor) means "as the column says" (and the column's, "as the grid
// says": black text on white).
#pragma once

#include "ui/UiDefs.h"

#include <string>

class CSGrid;
class CSGridRow;

constexpr COLORREF kNoColor = 0xFFFFFFFF;

class CSGridCell {
public:
  CSGridCell(CSGridRow* row, int col) : m_row(row), m_col(col) {}

  const std::string& GetText() const { return m_text; }
  void SetText(std::string_view text) { m_text = std::string(text); }
  CSGridRow* GetRow() const { return m_row; }
  CSGrid* GetGrid() const;
  int GetColIndex() const { return m_col; }
  // The row's index among the rows shown (-1 when its row is folded away).
  int GetRowIndex() const;
  // The cell's rectangle in the grid (pixels), from column widths and the fixed row height.
  CRect GetRect() const;

  void SetReadOnly(bool readOnly = true) { m_readOnly = readOnly; }
  bool IsReadOnly() const { return m_readOnly; }
  void SetTextColor(COLORREF color) { m_textColor = color; }
  void SetBackColor(COLORREF color) { m_backColor = color; }
  COLORREF GetOwnTextColor() const { return m_textColor; }
  COLORREF GetOwnBackColor() const { return m_backColor; }
  void SetData(long long data) { m_data = data; }
  long long GetData() const { return m_data; }

private:
  friend class CSGridRow;
  CSGridRow* m_row;
  int m_col;
  std::string m_text;
  bool m_readOnly = false;
  COLORREF m_textColor = kNoColor;
  COLORREF m_backColor = kNoColor;
  long long m_data = 0;
};
