// CHistoryGrid.h - the history of the recorded intermediate results of the inner-surface
// temperature check, one column per (orientation, construction) pair, one row per recorded key.
//
// The user may overwrite a value; an overwritten value shows red and is fed into the next
// calculation of the same pair in place of the value that calculation would compute. The window
// that holds the grid (CDlgHistory) is created hidden with the check's dialog, shown on request,
// hidden when closed, and sends the grid to a spreadsheet.
#pragma once

#include "foundation/CSGridEx.h"

#include "CHeatInsulationRes.h"

#include "ui/CModelessDialog.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

class TStructLib;

class CHistoryGrid : public CSGridEx {
public:
  // `lib`: the construction library that names the "构造ID" cells (may be null).
  explicit CHistoryGrid(TStructLib* lib = nullptr);

  // Adds the table (a copy of the recorded results) as the column of its pair ("朝向", "构造ID"),
  // reusing the pair's column; edited values of the column are kept. Returns the column.
  int AddRecord(const CHeatInsulationRes& table);
  // The values the user edited for the pair; empty when none.
  CHeatInsulationRes LookupEdits(int orient, int structId);
  // Empties the three maps and deletes every column but the keys'; the key rows stay.
  void ClearHistory();

  // The text of a value cell for its key.
  std::string CellText(const std::string& key, double value) const;
  // The column of a pair; -1 when none.
  int ColumnOf(int orient, int structId) const;
  // The row of a key (column 0); -1 when none.
  int RowOfKey(const std::string& key) const;

  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  // Columns cannot be moved (rows have no moving in this grid).
  bool OnBeginMoveCol(int col) override { (void)col; return false; }
  using CSGridEx::GetTextColor;
  COLORREF GetTextColor(const CSGridCell& cell) const override;

private:
  TStructLib* m_pLib;
  std::map<int, CHeatInsulationRes> m_recorded;
  std::map<int, CHeatInsulationRes> m_edited;
  std::map<std::pair<int, int>, int> m_columns;
};

class CDlgHistory : public CModelessDialog {
public:
  static constexpr UINT IDD = 201;
  static constexpr int IDC_GRID = 200;

  explicit CDlgHistory(TStructLib* lib = nullptr, CWnd* parent = nullptr);
  ~CDlgHistory() override;

  // Creates the window hidden under `parent`.
  bool CreateHidden(CWnd* parent);
  CHistoryGrid& Grid() { return m_grid; }

  bool OnInitDialog() override;
  // "输出到EXCEL": the grid's texts to a new workbook's first sheet "中间结果"; the window stays.
  void OnOK() override;
  // "关闭", the close box and Escape hide the window.
  void OnCancel() override;

  // Writes the grid into a new workbook of the running spreadsheet program started here; false when
  // the program cannot be started.
  bool ExportToSheet();

protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnClose() override { OnCancel(); }

private:

  CHistoryGrid m_grid;
  int m_cx = 0, m_cy = 0;
};
