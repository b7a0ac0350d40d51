// PlaceTables.cpp - lists and grids turned into drawing tables and placed.
#include "tools/PlaceTables.h"

#include "foundation/DrawingTables.h"

#include "draftkernel/CSGrid.h"
#include "draftkernel/TDbSheet.h"

#include "ui/CListCtrl.h"

#include "base/Cp936.h"

#include <memory>

namespace {

// Paper millimetres of a list's first column (the running number or the orientation).
constexpr double kListFirstColumnWidth = 10.0;
// Paper millimetres per pixel of a grid column.
constexpr double kGridWidthScale = 0.25;
// The header buffer holds 512 bytes with its terminator.
constexpr size_t kMaxHeadBytes = 511;

std::unique_ptr<TDbSheet> NewSheet(int rows, int cols, const char* title) {
  auto sheet = std::make_unique<TDbSheet>();
  if (!InitQelTable(*sheet, rows, cols, title))
    return nullptr;
  return sheet;
}

void Place(std::unique_ptr<TDbSheet> sheet, const char* note) {
  if (!sheet)
    return;
  // The placement takes the table: it goes into the drawing, or is deleted on a cancel.
  PlaceDbSheet(sheet.release(), note, 1);
}

} // namespace

TDbSheet* SheetFromList(const CListCtrl& list, const char* title) {
  const int cols = list.GetColumnCount();
  std::unique_ptr<TDbSheet> sheet = NewSheet(list.GetItemCount() + 1, cols, title);
  if (!sheet)
    return nullptr;
  sheet->SetColumnWidth(0, kListFirstColumnWidth);
  for (int c = 0; c < cols; ++c)
    sheet->SetText(0, c, Cp936Truncate(list.GetColumnHeading(c), kMaxHeadBytes));
  for (int r = 0; r < list.GetItemCount(); ++r)
    for (int c = 0; c < cols; ++c)
      sheet->SetText(r + 1, c, list.GetItemText(r, c));
  return sheet.release();
}

TDbSheet* SheetFromGrid(const CSGrid& grid, const char* title) {
  const int cols = grid.GetColumnCount();
  std::unique_ptr<TDbSheet> sheet = NewSheet(grid.GetRowCount() + 1, cols, title);
  if (!sheet)
    return nullptr;
  for (int c = 0; c < cols; ++c) {
    const CSGridCol* col = grid.GetCol(c);
    sheet->SetText(0, c, col->GetName());
    // A column without width keeps the table's own (a table column cannot be 0 wide).
    sheet->SetColumnWidth(c, col->GetWidth() * kGridWidthScale);
  }
  for (int r = 0; r < grid.GetRowCount(); ++r)
    for (int c = 0; c < cols; ++c)
      sheet->SetText(r + 1, c, grid.GetCellText(r, c));
  return sheet.release();
}

void PlaceListAsTable(const CListCtrl& list, const char* title, const char* note) {
  Place(std::unique_ptr<TDbSheet>(SheetFromList(list, title)), note);
}

void PlaceGridAsTable(const CSGrid& grid, const char* title, const char* note) {
  Place(std::unique_ptr<TDbSheet>(SheetFromGrid(grid, title)), note);
}
