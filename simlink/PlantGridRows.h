// PlantGridRows.h - what the grids of the cooling and heating plant dialogs share: the number texts
// of their cells, the row menu, the deletion of the current row and the messages to the dialog.
#pragma once

#include "draftkernel/CSGrid.h"
#include "ui/CWnd.h"

#include <string>

namespace plantgrid {

// A number as a cell shows it: "%g" for values, "%d" for counts.
std::string G(double v);
std::string D(int v);

// The row menu "行操作" with its one entry; true when "删除行" was chosen.
bool AskDeleteRow(CWnd& grid, CPoint at);

// Posts `message` to the grid's dialog, when it has one.
void PostToParent(CWnd& grid, UINT message);

// Deletes the current row; true when deleted. The last row (the row for a new entry) is never
// deleted, nor any row while the grid has `keptRows` rows or fewer: each dialog names its own rule.
bool DeleteCurrentRow(CSGrid& grid, int keptRows);

} // namespace plantgrid
