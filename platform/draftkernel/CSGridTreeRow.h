// CSGridTreeRow.h - a row of a tree grid: children, folding and its position among categories.
//
// A row with children is a category; the rows without children are data rows. The tree position
// of a row is the path of the column-0 texts of its ancestors, joined by "\" ("墙体材料\砌块");
// a top-level row has an empty position. Serialize writes, for each data row of the subtree in
// order, its position and then the texts of all columns, each as an archived wide text, and
// CSGrid::CreateTreeItem reads such a position back.
#pragma once

#include "draftkernel/CSGridRow.h"

#include <vector>

class CArchive;

class CSGridTreeRow : public CSGridRow {
public:
  CSGridTreeRow(CSGrid* grid, int columns, CSGridTreeRow* parent) : CSGridRow(grid, columns), m_parent(parent) {}

  CSGridTreeRow* AsTreeRow() override { return this; }

  // Adds a child at the end (the row unfolds so that it is seen) and returns it.
  CSGridTreeRow* AppendChild();
  // Inserts a child before `index` (at the end when past it).
  CSGridTreeRow* InsertChild(int index);
  int GetChildNum() const { return static_cast<int>(m_children.size()); }
  CSGridTreeRow* GetChildRow(int index) const;
  CSGridTreeRow* GetLastChildRow() const { return m_children.empty() ? nullptr : m_children.back().get(); }
  CSGridTreeRow* GetParentRow() const { return m_parent; }
  int GetChildIndex(const CSGridTreeRow* child) const;
  bool IsParentRow() const { return !m_children.empty(); }
  bool IsChildRow() const { return m_parent != nullptr; }
  // Depth below the top level (0 for a top-level row).
  int GetLevel() const;

  bool IsFold() const { return m_fold; }
  // This row only.
  void Fold();
  void UnFold();
  // This row and every row below it.
  void FoldAll();
  void UnFoldAll();

  // Data rows (rows without children) in the subtree, this row included when it is one.
  int GetDataRowCount() const;
  std::string GetTreePosition() const;
  // Writes the records of the subtree's data rows (see the file comment).
  void Serialize(CArchive& ar) const;

private:
  friend class CSGrid;
  void Changed();

  CSGridTreeRow* m_parent;
  std::vector<std::unique_ptr<CSGridTreeRow>> m_children;
  bool m_fold = false;
};
