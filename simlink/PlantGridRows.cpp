// PlantGridRows.cpp - the shared row handling of the plant dialogs' grids.
#include "simlink/PlantGridRows.h"

#include "ui/CMenu.h"

#include "draftkernel/CSGridCol.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <limits>

namespace plantgrid {

namespace {
constexpr UINT kCmdDeleteRow = 1;
}

std::string G(double v) { return StrFormat("%g", v); }
std::string D(int v) { return StrFormat("%d", v); }

std::string CellField(const CSGrid& grid, int row, int col) {
  std::string name;
  if (const CSGridCol* column = grid.GetCol(col))
    for (char c : column->GetName())
      if (c != '\n')
        name += c;
  return name + StrFormat("第%d行", row + 1);
}

std::optional<double> TypedCell(const CSGrid& grid, int row, int col, const std::string& text, bool whole,
                                std::string& refusal) {
  const std::string field = CellField(grid, row, col);
  if (!whole)
    return ReadFieldNumber(field, text, &refusal);
  if (const std::optional<int> count = ReadFieldInt(field, text, &refusal))
    return *count;
  return std::nullopt;
}

double CellNumbers::Number(const CSGrid& grid, int row, int col) {
  std::string refusal;
  if (const std::optional<double> v = TypedCell(grid, row, col, grid.GetCellText(row, col), false, refusal))
    return *v;
  m_refusals.push_back(refusal);
  return std::numeric_limits<double>::quiet_NaN();
}

int CellNumbers::Count(const CSGrid& grid, int row, int col) {
  std::string refusal;
  if (const std::optional<double> v = TypedCell(grid, row, col, grid.GetCellText(row, col), true, refusal))
    return static_cast<int>(*v);
  m_refusals.push_back(refusal);
  return 0;
}

double CellNumbers::Number(const std::string& field, const std::string& text) {
  std::string refusal;
  if (const std::optional<double> v = ReadFieldNumber(field, text, &refusal))
    return *v;
  m_refusals.push_back(refusal);
  return std::numeric_limits<double>::quiet_NaN();
}

double CapacityTimesCount(const CSGrid& grid, int capacityCol, int countCol) {
  double total = 0;
  for (int r = 0; r < grid.GetRowCount(); ++r) {
    const std::string capacity = grid.GetCellText(r, capacityCol), count = grid.GetCellText(r, countCol);
    if (capacity.empty() && count.empty())
      continue;
    const std::optional<double> c = ParseFiniteDouble(capacity);
    int n = 0;
    if (!c || !ParseWholeInt(count, n))
      return std::numeric_limits<double>::quiet_NaN();
    total += *c * n;
  }
  return total;
}

std::string CellNumbers::Joined() const {
  std::string out;
  for (const std::string& line : m_refusals)
    out += (out.empty() ? "" : "\n") + line;
  return out;
}

bool AskDeleteRow(CWnd& grid, CPoint at) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kCmdDeleteRow, "删除行");
  grid.ClientToScreen(&at);
  return menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, &grid) ==
         static_cast<int>(kCmdDeleteRow);
}

void PostToParent(CWnd& grid, UINT message) {
  if (CWnd* parent = grid.GetParent())
    parent->PostMessage(message, 0, 0);
}

bool DeleteCurrentRow(CSGrid& grid, int keptRows) {
  const int row = grid.GetCurIndex();
  if (row < 0 || row >= grid.GetRowCount() - 1 || grid.GetRowCount() <= keptRows)
    return false;
  grid.SetSelectedItem(row);
  return grid.DoDelete() > 0;
}

} // namespace plantgrid
