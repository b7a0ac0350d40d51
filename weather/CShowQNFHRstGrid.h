// CShowQNFHRstGrid.h - the weather table of the annual weather dialog: a read-only tree grid of 13
// columns (period label and twelve hourly quantities) in SI or inch-pound titles. Only hour rows
// carry values; year, month and day rows carry their label. Column widths the user changed survive
// every refill.
#pragma once

#include "weather/SPubLoad.h"

#include "draftkernel/CSGrid.h"

#include <string>
#include <vector>

class CShowQNFHRstGrid : public CSGrid {
public:
  static constexpr int kColumnCount = 13;

  CShowQNFHRstGrid() : CSGrid(1, 100) {}

  // The title of column `col` in `unit` (0 SI, 1 inch-pound).
  static std::string ColumnTitle(int col, int unit);
  // `value` with `decimals` decimals, trailing zeros and then a trailing point cut: 21.500 → "21.5",
  // 90.000 → "90", 0.012300 → "0.0123".
  static std::string FormatNumber(double value, int decimals);

  void SetUnit(int unit) { m_unit = unit; }
  int GetUnit() const { return m_unit; }
  const std::vector<int>& ColumnWidths() const { return m_widths; }
  // Takes the current widths of the columns (the defaults the first time), deletes the columns and
  // appends the 13 columns with the titles of the unit and those widths; read-only.
  void SetupColumns();
  // Empties the table, sets the columns up and fills it for `record` (8 year, 7 month, 6 day; another
  // or none leaves it empty) under a top row labelled `text`.
  void FillFor(const SBaseLoad* record, const std::string& text);
  // Unfolds the rows below the top row down to `level` (1-based; 0 all) and folds those at it.
  void ApplyLevel(int level);

private:
  void AddMonth(CSGridRow& parent, const SMonthCls& key, const SMonthPubLoad& month);
  void AddDay(CSGridRow& parent, const SDateCls& key, const SDayPubLoad& day);
  void AddHours(CSGridRow& parent, const SDayPubLoad& day);

  int m_unit = 0;
  std::vector<int> m_widths;
};
