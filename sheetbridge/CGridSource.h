// CGridSource.h - what a grid export reads of a grid: its columns and rows.
//
// GetRow walks the rows in display order; rows for which IsChildRow is true are reached again
// through their parents, so the export skips them there. The grid control answers it through an
// adapter; tests give small grids of their own.
#pragma once

#include "CGridSourceRow.h"

#include <string>

class CGridSource {
public:
  virtual ~CGridSource() = default;
  virtual int GetRowCount() const = 0;
  virtual int GetColumnCount() const = 0;
  virtual const CGridSourceRow* GetRow(int index) const = 0;
  // The column's heading.
  virtual std::string GetColName(int col) const = 0;
  // The column's width (pixels).
  virtual long GetColWidth(int col) const = 0;
  virtual bool IsColCenterAlign(int col) const = 0;
};
