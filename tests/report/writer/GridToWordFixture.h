// GridToWordFixture.h - the grid of the grid export tests: rooms by storey with their loads.
#pragma once

#include "sheetbridge/SheetTestGrid.h"

#include "CGridCellColor.h"

#include "base/NumberText.h"

namespace writertest {

// Four columns (widths 100, 80, 60, 90 pixels; the area column centred) and the rows 一层 with two
// rooms, then the top-level leaf 屋面: four rows as the grid shows them.
struct RoomGrid {
  sheettest::TestGrid grid{{{"房间", 100, false}, {"面积(m²)", 80, true}, {"负荷(W)", 60, false}, {"备注", 90, false}}};
  RoomGrid() {
    sheettest::TestRow* storey = grid.AddRoot({"一层", "", "", ""});
    storey->Add({"客厅", "25.5", "1785", "南向"});
    storey->Add({"卧室", "14", "980.4", ""});
    grid.AddRoot({"屋面", "120", "3600", "顶层"});
  }
};

// Loads over 1500 W (column 2, counted from 0) in red on light yellow; rows count from 0 below the
// header, as the grid shows them.
class LoadColors : public CGridCellColor {
public:
  unsigned long GetTextColor(int row, int col) override { return IsHigh(row, col) ? 0x0000FF : 0; }
  unsigned long GetBackColor(int row, int col) override { return IsHigh(row, col) ? 0xCCFFFF : 0xFFFFFF; }

private:
  static bool IsHigh(int row, int col) {
    static const double loads[] = {0, 1785, 980.4, 3600};
    return col == 2 && row >= 0 && row < 4 && loads[row] > 1500;
  }
};

} // namespace writertest
