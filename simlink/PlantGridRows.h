// PlantGridRows.h - what the grids of the cooling and heating plant dialogs share: the number texts
// of their cells, the row menu, the deletion of the current row and the messages to the dialog.
#pragma once

#include "draftkernel/CSGrid.h"
#include "ui/CWnd.h"

#include <optional>
#include <string>
#include <vector>

namespace plantgrid {

// The numbers typed into a grid's cells, read whole (ReadFieldNumber / ReadFieldInt), each named by
// its column's header and its row ("容量(MW)第2行“abc”不是数值"). A refused cell reads as NaN (0 for
// a count) and its line is kept, so that the dialog stores nothing of the form and says which cells.
class CellNumbers {
public:
  double Number(const CSGrid& grid, int row, int col);
  int Count(const CSGrid& grid, int row, int col);
  // A text of the dialog's own edit boxes, named `field`.
  double Number(const std::string& field, const std::string& text);
  bool Refused() const { return !m_refusals.empty(); }
  // The refusal lines, one a line.
  std::string Joined() const;

private:
  std::vector<std::string> m_refusals;
};

// The field a cell's refusal names: the column's header on one line and the row ("台数第3行").
std::string CellField(const CSGrid& grid, int row, int col);
// The text typed into a cell read whole (`whole`: a count); nothing when it is not one number, and
// `refusal` the line naming the cell and the text, for OnModified to refuse with.
std::optional<double> TypedCell(const CSGrid& grid, int row, int col, const std::string& text, bool whole,
                                std::string& refusal);

// A number as a cell shows it: "%g" for values, "%d" for counts.
std::string G(double v);
std::string D(int v);

// The sum of capacity × count over the grid's rows whose two cells are not both empty (the row
// for a new entry); NaN when such a row's capacity or count is not one number.
double CapacityTimesCount(const CSGrid& grid, int capacityCol, int countCol);

// The row menu "行操作" with its one entry; true when "删除行" was chosen.
bool AskDeleteRow(CWnd& grid, CPoint at);

// Posts `message` to the grid's dialog, when it has one.
void PostToParent(CWnd& grid, UINT message);

// Deletes the current row; true when deleted. The last row (the row for a new entry) is never
// deleted, nor any row while the grid has `keptRows` rows or fewer: each dialog names its own rule.
bool DeleteCurrentRow(CSGrid& grid, int keptRows);

} // namespace plantgrid
