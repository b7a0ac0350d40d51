// TStructGrid.h - the construction grid: the construction library of a working set as a category
// tree with K, computed K, D, shading coefficient, make-up, picture and remark per construction.
//
// Window categories (a top category named with "窗" or "幕墙" and without "板") hold constructions
// without layers: their make-up column holds the number of glass layers, and K and D are typed.
// Elsewhere the buttons of K and D compute them from the layers. The grid's parent is the
// construction library browser, whose controls follow the selected row.
#pragma once

#include "grids/TLibGrid.h"

#include <string>

class TStructLib;
class TWorkSet;

class TStructGrid : public TLibGrid {
public:
  // Column numbers.
  enum { kName = 0, kId, kK, kKCalc, kD, kSC, kMakeup, kPicture, kRemark, kColumnCount };
  // The command the parent window gets when a construction is chosen by a double click ("选定").
  static constexpr UINT kChooseCommand = 33020;

  explicit TStructGrid(TWorkSet* ws);
  ~TStructGrid() override;

  TWorkSet* GetWorkSet() const { return m_ws; }
  TStructLib& GetStructLib() const;

  // Column 3 of row `index` (-1: the selected item) from the row's layers.
  void UpdateComputedK(int index);
  // Whether the row stands in a window category.
  static bool IsInWindowCategory(const CSGridRow& row);

  void OpenLib(const std::string& path) override;
  void SaveLib() override;
  void RestoreLib() override;
  bool IsMaterialGrid() const override { return false; }
  void InitNewRow(CSGridRow& row) override;
  // The question about a modified grid; true when answered Yes.
  bool AskSave() const;

  // Grid hooks.
  void OnDblClick(CSGridCell* cell) override;
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override;
  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  using TLibGrid::OnModified;
  bool OnCellButtonTip(CSGridCell& cell, std::string& tip) override;
  void OnRowSelectChange() override;

private:
  // A construction read from the row, its category set and its layers linked to the working set's
  // materials.
  void ReadLinkedStruct(const CSGridRow& row, class TMatStruct& st) const;

  TWorkSet* m_ws;
};
