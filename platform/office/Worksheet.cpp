// Worksheet.cpp - cells, sizes and merges of one sheet.
#include "office/Worksheet.h"

#include "office/OfficeError.h"
#include "office/SheetRange.h"
#include "office/Workbook.h"

#include <algorithm>

namespace office {
namespace {
// Widest column (characters) and tallest row (points) the spreadsheet accepts.
constexpr double kMaxColumnCharacters = 255;
constexpr double kMaxRowHeight = 409;
} // namespace

void Worksheet::SetName(const std::string& name) {
  if (name.empty() || name.size() > 31 * 3 || name.find_first_of("[]:*?/\\") != std::string::npos ||
      name.front() == '\'' || name.back() == '\'')
    throw OfficeError("Worksheet.Name: \"" + name + "\" is not a valid sheet name");
  // 31 characters, counted as characters rather than bytes.
  size_t chars = 0;
  for (unsigned char c : name)
    chars += (c & 0xC0) != 0x80;
  if (chars > 31)
    throw OfficeError("Worksheet.Name: \"" + name + "\" is longer than 31 characters");
  if (m_book && !m_book->IsFreeSheetName(name, this))
    throw OfficeError("Worksheet.Name: another sheet is named \"" + name + "\"");
  m_name = name;
  if (m_book)
    m_book->Touch();
}

void Worksheet::SetPageSetup(const SheetPageSetup& setup) {
  if (setup.pagesWide < 0 || setup.pagesTall < 0)
    throw OfficeError("PageSetup.FitToPagesWide/FitToPagesTall: a page count below 0");
  m_pageSetup = setup;
  if (m_book)
    m_book->Touch();
}

SheetRange Worksheet::GetRange(const std::string& address) {
  CellArea area;
  if (!ParseAreaName(address, area))
    throw OfficeError("Range(\"" + address + "\"): not a cell address");
  return SheetRange(this, area);
}

SheetRange Worksheet::GetRange(const std::string& first, const std::string& second) {
  CellArea a, b;
  if (!ParseAreaName(first, a) || !ParseAreaName(second, b))
    throw OfficeError("Range(\"" + first + "\", \"" + second + "\"): not a cell address");
  return SheetRange(this, {std::min(a.row1, b.row1), std::min(a.col1, b.col1),
                           std::max(a.row2, b.row2), std::max(a.col2, b.col2)});
}

SheetRange Worksheet::Cells(int row, int column) {
  if (row < 1 || row > kMaxSheetRows || column < 1 || column > kMaxSheetColumns)
    throw OfficeError("Cells(" + std::to_string(row) + ", " + std::to_string(column) +
                      "): outside the sheet");
  return SheetRange(this, {row, column, row, column});
}

SheetRange Worksheet::Area(const CellArea& area) {
  if (area.row1 < 1 || area.col1 < 1 || area.row2 > kMaxSheetRows ||
      area.col2 > kMaxSheetColumns || area.row1 > area.row2 || area.col1 > area.col2)
    throw OfficeError("Range: outside the sheet");
  return SheetRange(this, area);
}

SheetRange Worksheet::UsedRange() {
  if (m_cells.empty())
    return SheetRange(this, {1, 1, 1, 1});
  CellArea a{kMaxSheetRows, kMaxSheetColumns, 1, 1};
  for (const auto& [rc, cell] : m_cells) {
    a.row1 = std::min(a.row1, rc.first);
    a.row2 = std::max(a.row2, rc.first);
    a.col1 = std::min(a.col1, rc.second);
    a.col2 = std::max(a.col2, rc.second);
  }
  return SheetRange(this, a);
}

const SheetCell* Worksheet::Find(int row, int column) const {
  auto it = m_cells.find({row, column});
  return it == m_cells.end() ? nullptr : &it->second;
}

SheetCell& Worksheet::At(int row, int column) {
  if (m_book)
    m_book->Touch();
  return m_cells[{row, column}];
}

double Worksheet::ColumnWidth(int column) const {
  auto it = m_colWidths.find(column);
  return it == m_colWidths.end() ? kDefaultColumnWidth : it->second;
}

void Worksheet::SetColumnWidth(int column, double characters) {
  if (!(characters >= 0 && characters <= kMaxColumnCharacters))
    throw OfficeError("ColumnWidth: value out of range");
  m_colWidths[column] = characters;
  if (m_book)
    m_book->Touch();
}

double Worksheet::RowHeight(int row) const {
  auto it = m_rowHeights.find(row);
  return it == m_rowHeights.end() ? kDefaultRowHeight : it->second;
}

void Worksheet::SetRowHeight(int row, double points) {
  if (!(points >= 0 && points <= kMaxRowHeight))
    throw OfficeError("RowHeight: value out of range");
  m_rowHeights[row] = points;
  if (m_book)
    m_book->Touch();
}

void Worksheet::AddMerge(const CellArea& area) {
  CellArea merged = area;
  // Absorb the merged areas it overlaps (the spreadsheet merges them into one).
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = m_merges.begin(); it != m_merges.end(); ++it)
      if (it->Overlaps(merged)) {
        merged = {std::min(merged.row1, it->row1), std::min(merged.col1, it->col1),
                  std::max(merged.row2, it->row2), std::max(merged.col2, it->col2)};
        m_merges.erase(it);
        grew = true;
        break;
      }
  }
  if (merged.row1 != merged.row2 || merged.col1 != merged.col2)
    m_merges.push_back(merged);
  if (m_book)
    m_book->Touch();
}

void Worksheet::RemoveMergesIn(const CellArea& area) {
  m_merges.erase(std::remove_if(m_merges.begin(), m_merges.end(),
                                [&](const CellArea& m) { return m.Overlaps(area); }),
                 m_merges.end());
  if (m_book)
    m_book->Touch();
}

const CellArea* Worksheet::MergeAt(int row, int column) const {
  for (const CellArea& m : m_merges)
    if (m.Contains(row, column))
      return &m;
  return nullptr;
}

const SheetChart* Worksheet::FindChart(const std::string& name) const {
  for (const SheetChart& c : m_charts)
    if (c.name == name)
      return &c;
  return nullptr;
}

} // namespace office
