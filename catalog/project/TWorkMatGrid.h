// TWorkMatGrid.h - the project's materials: the material grid on a working set's material library,
// with a hidden column of the constructions that use each material, deletes refused for materials in
// use, a material replaced by a library material in place (the row keeps its id), the values that
// differ from the library material a row came from marked blue with the original as tip, and the
// stored heat storage coefficient checked against the calculated one ("参数检查").
//
// A construction page asks the grid for a material by setting the add or the replace mode; the grid
// then picks the selected material on a double click (WM_MATERIAL_PICKED to the parent). Edits are
// told with WM_MATERIALS_CHANGED.
#pragma once

#include "grids/TMatGrid.h"

#include <cstdint>
#include <string>

class TWorkMatGrid : public TMatGrid {
public:
  // The ids of the constructions using the material, each followed by ",".
  enum { kUseCount = 12 };

  explicit TWorkMatGrid(TWorkSet* ws);
  ~TWorkMatGrid() override;

  void SetAddMode(bool on) { m_addMode = on; }
  bool IsAddMode() const { return m_addMode; }
  void SetReplaceMode(bool on) { m_replaceMode = on; }
  bool IsReplaceMode() const { return m_replaceMode; }
  bool IsChoosing() const { return m_addMode || m_replaceMode; }
  // The sheet's "参数检查": column 6 is checked against the calculated coefficient.
  void SetParamCheck(bool on) { m_paramCheck = on; }
  bool IsParamCheck() const { return m_paramCheck; }

  // The rows into the working set's library, then WM_MATERIAL_PICKED to the parent.
  void Pick();
  // Several selected rows deleted at once: refused, with the ids named, while any is in use;
  // otherwise asked once.
  void OnCommand101() override;

  // The text colour of a cell (blue: differs from its source; red: heat storage coefficient off),
  // and its background (a row with a source: light yellow but in column 1); black and white else.
  COLORREF GetCellTextColor(int row, int col) const;
  COLORREF GetCellBackColor(int row, int col) const;
  // "已修改,原值:<value>" when the cell differs from the row's source material.
  bool OnCellTip(int row, int col, std::string& tip) const override;
  // Each cell with a tip is a tool: id row × columns + column + 1, the cell's rectangle.
  std::intptr_t OnToolHitTest(CPoint point, TOOLINFO* info) const override;

  // The tolerance of the heat storage check: "蓄热系数允许误差" of section "其他设置" of
  // "Sys\vesk.ini", read once per run (0.01 without it). Forget makes the next call read again.
  static double GetHeatStoreTolerance();
  static void ForgetHeatStoreTolerance();

  // Grid hooks.
  void ShowContextMenu(int x, int y) override;
  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;
  bool OnCellButtonTip(CSGridCell& cell, std::string& tip) override;
  void OnDataChanged() override;
  void OnRowSelectChange() override;
  void OnDblClick(CSGridCell* cell) override;
  void OnRClickRow(int row, int col, CPoint at) override;
  bool OnKeyDelete() override;
  bool OnDeleteRow(CSGridRow& row) override;
  void OnBeforeRefresh(CSGridCell& cell) override;
  using TMatGrid::OnBeforeRefresh;

private:
  // Whether the row's material differs from its source in column `col`; `original` gets the
  // source's value as the tip shows it.
  bool DiffersFromSource(const CSGridRow& row, int col, std::string* original) const;
  bool IsHeatStoreOff(const CSGridRow& row) const;
  // Whether the row or a row below it is in use.
  static bool InUse(const CSGridRow& row);
  void EnableSelectButton() const;
  void Notify(UINT message) const;

  bool m_addMode = false;
  bool m_replaceMode = false;
  bool m_paramCheck = false;
};
