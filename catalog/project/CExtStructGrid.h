// CExtStructGrid.h - the construction grid of the outer envelope: the columns of CInnerStructGrid
// with the solar absorptance of the outer surface (its own or the project default, "[默认]"), the
// absorptance as the standard corrects it, and an extra thermal resistance chosen from the
// standard's list. The grids of closed balconies and of the two kinds of fire bands are the same.
#pragma once

#include "project/CInnerStructGrid.h"

class CExtStructGrid : public CInnerStructGrid {
public:
  explicit CExtStructGrid(TWorkSet* ws);
  ~CExtStructGrid() override;

  int GetRouCol() const { return m_rouCol; }
  int GetRouCorrCol() const { return 6; }
  int GetExRCol() const { return 7; }

  // The extra-resistance kind of a group: 0 walls, 2 grounds and floors over the outside, 1 the rest.
  static int ExRKindOf(const std::string& key);
  // The absorptance text of a construction of group `key`: its own, else the project default with
  // "[默认]".
  static std::string RouText(const TMatStruct& st, const std::string& key);

  void SetupColumns() override;
  void WriteStructToRow(TMatStruct& st, CSGridRow& row) override;
  void ReadRowToStruct(TMatStruct& st, const CSGridRow& row) override;
  bool OnCellTip(int row, int col, std::string& tip) const override;

  // Grid hooks.
  bool OnBeforeEdit(CSGridCell& cell) override;
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  using CInnerStructGrid::OnModified;
  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  void OnCellComboSelChange(CSGridCell& cell, CComboBox& combo) override;
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override;
  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;
  bool OnCellButtonTip(CSGridCell& cell, std::string& tip) override;

private:
  int m_rouCol = 5;
};

class CBalStructGrid : public CExtStructGrid {
public:
  using CExtStructGrid::CExtStructGrid;
};

class CAntiFireStructGrid : public CExtStructGrid {
public:
  using CExtStructGrid::CExtStructGrid;
};

class CAntiFireBarStructGrid : public CExtStructGrid {
public:
  using CExtStructGrid::CExtStructGrid;
};
