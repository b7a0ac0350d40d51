// CSGridCol.h - one grid column: header, width, colours, read-only state and its cell editor kind.
//
// A column edits with a plain edit box unless it has a right button (an edit with a "..." button
// that calls the grid's OnCellButtonDown), a combo list (SetComboSel: choose only; SetComboEdit: the
// user may also type) or a check button (the cell holds "1" or "0").
#pragma once

#include "draftkernel/CSGridCell.h"

#include <string>
#include <vector>

class CSGrid;

class CSGridCol {
public:
  CSGridCol(CSGrid* grid, std::string_view name, int width) : m_grid(grid), m_name(name), m_width(width) {}

  const std::string& GetName() const { return m_name; }
  void SetName(std::string_view name) { m_name = std::string(name); }
  int GetWidth() const { return m_width; }
  void SetWidth(int width) { m_width = width < 0 ? 0 : width; }
  // Left and right edges in the grid (pixels); the last column reaches the grid's right edge
  // when the grid fills to the right.
  int GetLeft() const;
  int GetRight() const;
  int GetIndex() const;

  void SetReadOnly(bool readOnly = true) { m_readOnly = readOnly; }
  bool IsReadOnly() const { return m_readOnly; }
  // How the grid writes the column's texts in their cells: DT_LEFT (0, the default), DT_CENTER (1)
  // or DT_RIGHT (2).
  void SetTextAlign(unsigned align) { m_align = align & 3u; }
  unsigned GetTextAlign() const { return m_align; }
  void SetTextColor(COLORREF color) { m_textColor = color; }
  void SetBackColor(COLORREF color) { m_backColor = color; }
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF GetBackColor() const { return m_backColor; }

  void SetRightButton(bool on = true) { m_rightButton = on; }
  bool HasRightButton() const { return m_rightButton; }
  void SetComboSel(bool on = true) { m_combo = on ? kChoose : (m_combo == kChoose ? kNone : m_combo); }
  void SetComboEdit(bool on = true) { m_combo = on ? kEditable : (m_combo == kEditable ? kNone : m_combo); }
  bool IsComboSel() const { return m_combo == kChoose; }
  bool IsComboEdit() const { return m_combo == kEditable; }
  bool IsCombo() const { return m_combo != kNone; }
  void SetComboList(std::vector<std::string> items) { m_items = std::move(items); }
  void AddComboString(std::string_view item) { m_items.emplace_back(item); }
  const std::vector<std::string>& GetComboList() const { return m_items; }
  void SetCheckButton(bool on = true) { m_check = on; }
  bool HasCheckButton() const { return m_check; }

private:
  enum Combo { kNone, kChoose, kEditable };
  CSGrid* m_grid;
  std::string m_name;
  int m_width;
  bool m_readOnly = false;
  unsigned m_align = 0;
  COLORREF m_textColor = kNoColor;
  COLORREF m_backColor = kNoColor;
  bool m_rightButton = false;
  Combo m_combo = kNone;
  std::vector<std::string> m_items;
  bool m_check = false;
};
