// CStructGridEx.h - the construction grid of a page of the project construction sheet: the
// constructions of a list of groups of the working set as a tree (one group row per group, named
// with the group's display name, one construction row per construction), stored back into the
// working set group by group.
//
// New, copied and imported rows get an id that is unique over the whole sheet (the grid asks its
// page, which asks the sheet, with WM_NEW_STRUCT_ID; a grid without page keeps ids unique within
// itself) and a generated name. A group never loses its last construction. The derived grids set
// up the columns and say how a construction is written into a row and read back.
#pragma once

#include "grids/TLibGrid.h"

#include <string>
#include <vector>

class TMatLayer;
class TMatLib;
class TMatStruct;
class TWorkMatGrid;
class TWorkSet;

class CStructGridEx : public TLibGrid {
public:
  explicit CStructGridEx(TWorkSet* ws);
  ~CStructGridEx() override;

  // The naming switch of new constructions (module-wide, on at start): on, a new row of the group
  // shown as "外墙" is named "外墙构造一", "外墙构造二" ...; off, "新构造<id>".
  static bool IsNamingOn();
  static void SetNamingOn(bool on);
  // "构造命名" of section "构造库材料库设置" of "vesk.ini" (as FindFile finds it): 1 on, any other
  // value off; a missing file, section or key leaves the switch as it is.
  static void ReadNamingSwitch();

  // Column roles.
  int GetNameCol() const { return m_nameCol; }
  int GetIdCol() const { return m_idCol; }
  int GetLayersCol() const { return m_layersCol; }
  int GetTransmittanceCol() const { return m_transCol; }
  bool OffersThicknessAdjust() const { return m_thickAdjust; }
  void SetMatGrid(TWorkMatGrid* grid) { m_matGrid = grid; }
  TWorkMatGrid* GetMatGrid() const { return m_matGrid; }
  TWorkSet* GetWorkSet() const { return m_ws; }

  // What the derived grids define.
  virtual bool CanMoveTo(int index) const;
  virtual bool IsRootRowOf(const CSGridRow& row) const;
  virtual void SetupColumns() {}
  virtual void FillRow(TMatStruct& st, CSGridRow& row, TWorkSet* ws);
  virtual void WriteStructToRow(TMatStruct& st, CSGridRow& row);
  virtual void ReadRow(TMatStruct& st, const CSGridRow& row, TWorkSet* ws);
  virtual void ReadRowToStruct(TMatStruct& st, const CSGridRow& row);
  virtual void ShowCalcKD(TMatStruct& st) { (void)st; }
  virtual bool IsAutoCalc(int row) const { (void)row; return false; }
  virtual void FormatCalcText(std::string& text) { (void)text; }
  virtual bool UsesPlainNewName() const { return false; }
  bool IsMaterialGrid() const override { return false; }

  // Group rows: root rows and rows with children.
  bool IsGroupRow(const CSGridRow& row) const;
  bool IsStructRow(const CSGridRow& row) const { return !IsGroupRow(row); }
  // The group key of a row: its root row's name turned back from its display name.
  std::string GroupKeyOf(const CSGridRow& row) const;

  // The groups of `keys`, in order, from the working set (a key the library lacks gives no row).
  void LoadGroups(TWorkSet& ws, const std::vector<std::string>& keys);
  // Every top row into the working set's construction library.
  void StoreGroups(TWorkSet& ws);

  // The layers text of a construction row (false for a group row or no row); the selected
  // construction row's layers text; the id of a row ("%d"; the selected row for an invalid index).
  bool GetLayersText(int index, std::string& text) const;
  void SetLayersText(const std::string& text);
  void SetRowId(int index, int id);
  // The current construction row into `st`, its group key set and its layers linked to the
  // materials of the material grid (stored into `lib`); false unless a construction row is current.
  bool ReadCurrentStruct(TMatStruct& st, TMatLib& lib);
  // WM_RECALC_STRUCT to the page when the row (-1: the selected one) calculates itself.
  void RecalcIfAuto(int index);
  // A layer per non-empty comma-separated item.
  static void ParseLayers(const std::string& text, std::vector<TMatLayer>& layers);
  // A construction picked from the construction library written into the row (the row keeps its
  // id; its materials merged into the project's); false when none was picked. `keepName`: the
  // row keeps its name too (with the naming switch on, outside door grids).
  bool ImportFromLibrary(CSGridRow& row, bool keepName);
  // Carries the insulating layer of the wall at `wallRow` over to the constructions of the first
  // thermal bridge group after it; false when there is none.
  bool LinkBridges(int wallRow);

  // Grid hooks.
  void OnInsertRow(CSGridRow& row) override;
  void InitNewRow(CSGridRow& row) override;
  void ShowContextMenu(int x, int y) override;
  bool OnBeforeEdit(CSGridCell& cell) override;
  bool OnBeginDeleteRow() override;
  bool OnBeginMoveRow(int row) override;
  int OnMovingRow(int target) override;
  int OnMoveRow(int target) override;
  void OnEndDeleteRow() override;
  void OnRowSelectChange() override;
  void OnBeforeRefresh(CSGridCell& cell) override;
  using TLibGrid::OnBeforeRefresh;
  bool OnCellButtonTip(CSGridCell& cell, std::string& tip) override;
  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;

protected:
  bool DoGridCommand(int id) override;
  // Sends to the page (the parent), or to the page's parent (the sheet); 0 without one.
  LRESULT NotifyPage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT NotifySheet(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  // Whether the selected row is the last construction of its group.
  bool IsLastOfGroup() const;
  // The material with the id in the material grid, read from its row; false when none.
  bool FindProjectMaterial(const std::string& id, class TMaterial& mat) const;

  int m_layersCol = 6;
  int m_nameCol = 0;
  int m_idCol = 1;
  int m_transCol = -1;
  bool m_thickAdjust = false;

private:
  void LoadGroupRow(TWorkSet& ws, class TItemGroup& group, CSGridRow& row);
  void StoreGroupRow(TWorkSet& ws, const CSGridRow& row, class TItemGroup& group);
  // Commands 1 and 13: a new or copied construction after the selected one.
  void NewAfterSelected(bool copy);

  TWorkSet* m_ws;
  TWorkMatGrid* m_matGrid = nullptr;
  bool m_loading = false; // rows made from the working set keep their ids and names
};
