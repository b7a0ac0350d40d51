// CGridToTable.h - walks a grid (header, then every top-level row with its unfolded descendants)
// and hands each cell to a sink.
//
// Derived classes are the sinks: they write cells into a spreadsheet, a word-processor table and so
// on. Output cells are 1-based and start one row below the top row and one column right of the left
// column. A tree is drawn into the first column: "○" before an unfolded parent, "⊙" before a folded
// one (its children are left out), one blank before a leaf, and in front of a child "├" or "└" (the
// last child) after one piece per deeper ancestor: "︱" where the ancestor has siblings below it,
// two blanks where it was the last child.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CSGrid;
class CGridSource;
class CGridSourceRow;
class CGridCellColor;

class CGridToTable {
public:
  // One row of collected texts, a text per column.
  using TextRow = std::vector<std::string>;

  static constexpr unsigned long kHeaderBackColor = 0xDEDEDE;

  explicit CGridToTable(int topRow = 3, int leftCol = 1, bool header = true);
  CGridToTable(const CGridToTable&) = default;
  CGridToTable& operator=(const CGridToTable&) = default;
  virtual ~CGridToTable();

  void SetTopRow(int row) { m_nTopRow = row; }
  void SetLeftCol(int col) { m_nLeftCol = col; }
  void SetGrid(const CGridSource* grid);
  // The grid control (it must outlive the conversion).
  void SetGrid(const CSGrid* grid);
  int GetTopRow() const { return m_nTopRow; }
  int GetLeftCol() const { return m_nLeftCol; }

  // The colour callback's colours (0 text, 0xFFFFFF back without one). `row` counts from 0 at the
  // first row below the header.
  unsigned long GetTextColor(int row, int col) const;
  unsigned long GetBackColor(int row, int col) const;
  // Whether the grid column is centred (0 without a grid); the row is not used.
  int IsCenterAlign(int row, int col) const;

  // Converts the grid into the sink. True at once for a grid without rows (only OnBeforeGet is
  // called); false for rows without columns.
  bool GetFrom(const CGridSource* grid, CGridCellColor* color);
  // Collects the texts instead: a header row (column names when the header flag is set, else empty
  // texts), then a row per written grid row, appended to `rows`. No sink cell operation is called.
  bool GetFrom(const CGridSource* grid, CGridCellColor* color, std::vector<TextRow>& rows);
  // The same for a grid control.
  bool GetFrom(const CSGrid* grid, CGridCellColor* color);
  bool GetFrom(const CSGrid* grid, CGridCellColor* color, std::vector<TextRow>& rows);

  // Sink operations.
  virtual void OnBeforeGet() {}
  virtual void SetCellValue(int row, int col, const std::string& text) = 0;
  virtual void SetCellTextColor(int row, int col, unsigned long color);
  virtual void SetCellBackColor(int row, int col, unsigned long color);
  // The grid lines of the area from (row, col) to (row + rowOffset, col + colOffset).
  virtual void SetGridLine(int row, int col, int rowOffset, int colOffset);
  virtual void SetCenterAlign(int row, int col);
  virtual void SetLeftAlign(int row, int col);
  // `width`: the grid column's width (pixels).
  virtual void SetColWidth(int col, long width);
  virtual void OnEndGet() {}
  // Merging, for callers that merge cells after a conversion; the walk never calls these.
  virtual void AddMergeCell(int row1, int col1, int row2, int col2);
  virtual void FinishMergeCells() {}

protected:
  int m_nTopRow;
  int m_nLeftCol;
  std::string m_sExpand = "○";
  std::string m_sVLine = "︱";
  std::string m_sMidBranch = "├";
  std::string m_sLastBranch = "└";
  std::string m_sIndent = "  ";
  std::string m_sFold = "⊙";
  const CGridSource* m_pGrid = nullptr;
  std::shared_ptr<CGridSource> m_pGridView; // the view of a grid control set, shared by copies
  CGridCellColor* m_pColor = nullptr;
  bool m_bHeader;

private:
  // Writes a row and its unfolded descendants at m_nCurRow. `flags` holds, per tree level down to
  // this row, 1 when the row (or ancestor) at that level is the last of its siblings. With `rows`
  // the texts are collected there instead of going to the sink.
  void WriteRow(const CGridSourceRow& row, std::vector<int>& flags, bool progress,
                const char* progressText, std::vector<TextRow>* rows);
  std::string FirstCellPrefix(const CGridSourceRow& row, const std::vector<int>& flags) const;
  bool Walk(const CGridSource* grid, CGridCellColor* color, std::vector<TextRow>* rows);

  int m_nCurRow = 0;
};
