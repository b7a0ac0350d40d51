// PlantGridRows.cpp - the shared row handling of the plant dialogs' grids.
#include "simlink/PlantGridRows.h"

#include "ui/CMenu.h"

#include "base/StrFormat.h"

namespace plantgrid {

namespace {
constexpr UINT kCmdDeleteRow = 1;
}

std::string G(double v) { return StrFormat("%g", v); }
std::string D(int v) { return StrFormat("%d", v); }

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
