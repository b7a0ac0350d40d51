// CGridSourceRow.h - what a grid export reads of one grid row: its texts and its place in a tree.
//
// The grid control's rows answer it through an adapter; tests give small rows of their own.
#pragma once

#include <string>

class CGridSourceRow {
public:
  virtual ~CGridSourceRow() = default;
  // The text of the cell in column `col` (0-based).
  virtual std::string GetText(int col) const = 0;
  // The row has child rows.
  virtual bool IsParentRow() const = 0;
  // The row belongs to a parent row.
  virtual bool IsChildRow() const = 0;
  // The row's children are folded away.
  virtual bool IsFold() const = 0;
  virtual int GetChildNum() const = 0;
  virtual const CGridSourceRow* GetChildRow(int index) const = 0;
};
