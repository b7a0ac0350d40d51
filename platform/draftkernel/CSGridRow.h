// CSGridRow.h - one grid row: a cell per column and the caller's row data.
#pragma once

#include "draftkernel/CSGridCell.h"
#include "draftkernel/CSRowData.h"

#include <deque>
#include <memory>

class CSGrid;
class CSGridTreeRow;

class CSGridRow {
public:
  explicit CSGridRow(CSGrid* grid, int columns = 0);
  virtual ~CSGridRow();
  CSGridRow(const CSGridRow&) = delete;
  CSGridRow& operator=(const CSGridRow&) = delete;

  CSGrid* GetGrid() const { return m_grid; }
  int GetCellCount() const { return static_cast<int>(m_cells.size()); }
  // Null when `col` is out of range.
  CSGridCell* GetCell(int col);
  const CSGridCell* GetCell(int col) const;
  std::string GetText(int col) const;
  bool SetText(int col, std::string_view text);
  // The row's index among the rows shown; -1 when it is folded away or not in a grid.
  int GetIndex() const;

  // The row takes the data over (null clears); the previous data is deleted.
  void SetRowData(CSRowData* data) { m_data.reset(data); }
  CSRowData* GetRowData() const { return m_data.get(); }
  // Gives the data up without deleting it.
  CSRowData* ReleaseRowData() { return m_data.release(); }

  void SetReadOnly(bool readOnly = true) { m_readOnly = readOnly; }
  bool IsReadOnly() const { return m_readOnly; }
  // A row the user may not delete (DoDelete keeps it and a context menu offers no delete).
  void SetDelUnable(bool unable = true) { m_delUnable = unable; }
  bool IsDelUnable() const { return m_delUnable; }

  virtual CSGridTreeRow* AsTreeRow() { return nullptr; }

private:
  friend class CSGrid;
  void InsertColumn(int index);
  void DeleteColumn(int index);
  void CopyCellsFrom(const CSGridRow& other);

  CSGrid* m_grid;
  std::deque<CSGridCell> m_cells; // a deque keeps cell addresses when columns are added
  std::unique_ptr<CSRowData> m_data;
  bool m_readOnly = false;
  bool m_delUnable = false;
};
