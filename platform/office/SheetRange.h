// SheetRange.h - a rectangular range of a worksheet, as the spreadsheet object model's Range.
//
// Setters act on every cell of the range; getters read its first (top-left) cell. Setting a value
// from text works as typing it: "=..." becomes a formula, a number text becomes a number (unless
// the cell's format is text, "@"), anything else stays text.
#pragma once

#include "office/CellAddress.h"
#include "office/SheetFormats.h"

#include <string>

namespace office {

class Worksheet;

class SheetRange {
public:
  SheetRange(Worksheet* sheet, const CellArea& area) : m_sheet(sheet), m_area(area) {}

  Worksheet* Sheet() const { return m_sheet; }
  const CellArea& Area() const { return m_area; }
  // "$A$1:$C$4"; without '$' when `absolute` is false.
  std::string Address(bool absolute = true) const { return AreaName(m_area, absolute); }
  int RowCount() const { return m_area.Rows(); }
  int ColumnCount() const { return m_area.Columns(); }
  // A cell relative to the range's top-left cell (1, 1).
  SheetRange Cell(int row, int column) const;

  CellValue Value() const;
  void SetValue(const std::string& text);
  void SetNumber(double value);
  void SetValue(const CellValue& value);
  void Clear();
  // The displayed text of the first cell.
  std::string Text() const;
  // "=A1+1" style; empty when the first cell has no formula.
  std::string Formula() const;
  void SetFormula(const std::string& formula);

  std::string NumberFormat() const;
  void SetNumberFormat(const std::string& format);

  uint32_t FontColor() const;
  void SetFontColor(uint32_t bgr);
  bool Bold() const;
  void SetBold(bool on);
  void SetItalic(bool on);
  double FontSize() const;
  void SetFontSize(double points);
  void SetFontName(const std::string& name);
  uint32_t InteriorColor() const;
  void SetInteriorColor(uint32_t bgr);

  // Borders.LineStyle of the whole range: every edge of every cell. Items 7 left, 8 top,
  // 9 bottom, 10 right (the range's outline), 11 inside vertical, 12 inside horizontal.
  void SetBorders(int lineStyle, int weight = 2);
  void SetBorder(int item, int lineStyle, int weight = 2);
  SheetBorder Border(int side) const; // side: 7 left, 8 top, 9 bottom, 10 right of the first cell

  int HorizontalAlignment() const;
  void SetHorizontalAlignment(int alignment);
  int VerticalAlignment() const;
  void SetVerticalAlignment(int alignment);
  bool WrapText() const;
  void SetWrapText(bool on);

  // Merges the range (across: each row on its own); the merged cell keeps the first cell's value.
  void Merge(bool across = false);
  void UnMerge();
  bool MergeCells() const;

  double ColumnWidth() const;
  void SetColumnWidth(double characters);
  double RowHeight() const;
  void SetRowHeight(double points);

private:
  template <class F> void Restyle(F change);
  const CellStyle& FirstStyle() const;

  Worksheet* m_sheet;
  CellArea m_area;
};

} // namespace office
