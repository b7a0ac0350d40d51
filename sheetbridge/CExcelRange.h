// CExcelRange.h - a cell range of a worksheet: value, displayed text, colours, borders, alignment.
//
// Colours are 0x00BBGGRR values. Setters act on every cell of the range, getters read its first
// cell. Copies share the range; a wrapper without one does nothing and gives empty results.
// Automation errors (office::OfficeError) pass to the caller.
#pragma once

#include "office/SheetRange.h"

#include <memory>
#include <optional>
#include <string>

namespace office {
class Workbook;
}

class CExcelRange {
public:
  // Horizontal alignments of the program's object model.
  static constexpr int kAlignLeft = -4131;
  static constexpr int kAlignCenter = -4108;
  static constexpr int kAlignRight = -4152;
  static constexpr int kLineContinuous = 1;

  CExcelRange() = default;
  CExcelRange(std::shared_ptr<office::Workbook> book, const office::SheetRange& range)
      : m_book(std::move(book)), m_range(range) {}

  // Value = text, as typed: a number text becomes a number, "=..." a formula.
  void SetValue(const std::string& text);
  // Value of the first cell (empty without a range).
  office::CellValue GetValue() const;
  // The displayed text.
  std::string GetText() const;
  void SetTextColor(unsigned long color);
  void SetBackColor(unsigned long color);
  // A continuous thin line on every edge of every cell.
  void SetGridLine();
  void SetLeftAlign();
  void SetCenterAlign();
  void SetRightAlign();

  // Members of the program's object model that callers use directly.
  void SetBold(bool on);
  // NumberFormat: how a number shows ("0.00": two decimals), the value kept whole.
  void SetNumberFormat(const std::string& format);
  // ColumnWidth of the range's columns, in characters of the standard font.
  void SetColumnWidth(float characters);
  // RowHeight of the range's rows, in points.
  void SetRowHeight(double points);
  // Merge: across (each row on its own) when `across` is set.
  void Merge(bool across);
  // "$A$2:$E$5"; empty without a range.
  std::string GetAddress() const;

  const std::optional<office::SheetRange>& Range() const { return m_range; }

private:
  std::shared_ptr<office::Workbook> m_book; // keeps the sheet alive
  std::optional<office::SheetRange> m_range;
};
