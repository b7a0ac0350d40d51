// CSGridSource.h - a grid control seen by the grid export: its columns, rows and tree.
//
// Row views are made on first use and kept while the source lives; the grid must outlive the
// source and stay unchanged while an export runs. The grid's columns carry no alignment, so no
// column counts as centred.
#pragma once

#include "CGridSource.h"

#include <memory>
#include <unordered_map>

class CSGrid;
class CSGridRow;

class CSGridSource : public CGridSource {
public:
  explicit CSGridSource(const CSGrid* grid);
  ~CSGridSource() override;
  CSGridSource(const CSGridSource&) = delete;
  CSGridSource& operator=(const CSGridSource&) = delete;

  int GetRowCount() const override;
  int GetColumnCount() const override;
  const CGridSourceRow* GetRow(int index) const override;
  std::string GetColName(int col) const override;
  long GetColWidth(int col) const override;
  bool IsColCenterAlign(int col) const override;

  const CSGrid* Grid() const { return m_grid; }
  // The view of a row of the grid (null for null).
  const CGridSourceRow* RowView(const CSGridRow* row) const;

private:
  class RowAdapter;

  const CSGrid* m_grid;
  mutable std::unordered_map<const CSGridRow*, std::unique_ptr<RowAdapter>> m_rows;
};
