// Worksheet.h - one sheet of a workbook: sparse cells, column widths, row heights and merges.
//
// Formulas are kept as text and not evaluated; office suites compute them when they open the
// file. Cells are addressed 1-based; ranges are taken with GetRange (SheetRange.h).
#pragma once

#include "office/CellAddress.h"
#include "office/SheetChart.h"
#include "office/SheetFormats.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace office {

class Workbook;
class SheetRange;

struct SheetCell {
  CellValue value;
  std::string formula; // without the leading '='; empty when none
  uint32_t style = 0;  // style id of the workbook
};

// How a sheet is printed (the spreadsheet's page setup): with `fitToPage` scaled down to at most
// `pagesWide` pages across and `pagesTall` pages down (0: as many as it takes), otherwise at its own
// size; upright or, with `landscape`, turned.
struct SheetPageSetup {
  bool fitToPage = false;
  int pagesWide = 1;
  int pagesTall = 1;
  bool landscape = false;
  bool operator==(const SheetPageSetup&) const = default;
};

class Worksheet {
public:
  // Default column width (characters) and row height (points) of a new sheet.
  static constexpr double kDefaultColumnWidth = 8.38;
  static constexpr double kDefaultRowHeight = 13.5;

  Worksheet(Workbook* book, std::string name) : m_book(book), m_name(std::move(name)) {}

  Workbook* Book() const { return m_book; }
  const std::string& Name() const { return m_name; }
  // Renames the sheet; OfficeError for a name the spreadsheet refuses (empty, over 31 characters,
  // one of []:*?/\ or a name another sheet has).
  void SetName(const std::string& name);

  // The range of an A1 address ("B3", "A1:C4") or of two corner addresses; OfficeError when bad.
  SheetRange GetRange(const std::string& address);
  SheetRange GetRange(const std::string& first, const std::string& second);
  SheetRange Cells(int row, int column);
  SheetRange Area(const CellArea& area);
  // The range of all cells that hold something (A1 when none).
  SheetRange UsedRange();

  // Cells that hold a value, a formula or a format, by (row, column).
  const std::map<std::pair<int, int>, SheetCell>& CellMap() const { return m_cells; }
  const SheetCell* Find(int row, int column) const;
  SheetCell& At(int row, int column);

  double ColumnWidth(int column) const;
  void SetColumnWidth(int column, double characters);
  double RowHeight(int row) const;
  void SetRowHeight(int row, double points);
  const std::map<int, double>& ColumnWidths() const { return m_colWidths; }
  const std::map<int, double>& RowHeights() const { return m_rowHeights; }

  const SheetPageSetup& PageSetup() const { return m_pageSetup; }
  // OfficeError for a negative page count.
  void SetPageSetup(const SheetPageSetup& setup);

  const std::vector<CellArea>& Merges() const { return m_merges; }
  // Adds a merged area, absorbing the merged areas it overlaps.
  void AddMerge(const CellArea& area);
  void RemoveMergesIn(const CellArea& area);
  // The merged area holding a cell, if any.
  const CellArea* MergeAt(int row, int column) const;

  // The charts drawn on the sheet, as the file it was read from holds them (SheetChart.h); a sheet
  // made or saved here has none of its own.
  const std::vector<SheetChart>& Charts() const { return m_charts; }
  void SetCharts(std::vector<SheetChart> charts) { m_charts = std::move(charts); }
  // The chart object of that name, null when there is none.
  const SheetChart* FindChart(const std::string& name) const;

private:
  Workbook* m_book;
  std::string m_name;
  std::map<std::pair<int, int>, SheetCell> m_cells;
  std::map<int, double> m_colWidths;
  std::map<int, double> m_rowHeights;
  std::vector<CellArea> m_merges;
  std::vector<SheetChart> m_charts;
  SheetPageSetup m_pageSetup;
};

} // namespace office
