// TMultiMatGrid.h - the layer grid: the layers of one construction, from the top or outer face to
// the bottom or inner face, with each layer's material, thickness, thermal values and correction
// coefficient.
//
// The grid adds, copies, replaces and deletes layers, takes materials from the material library
// browser, checks the correction coefficient and colours each layer by its role as the applied
// standard judges it (insulation, load-bearing). K and D are not computed here: the owner reads the
// layers back (ReadLayers, GetMakeupText) and computes them when it is told that the layers
// changed. Owners hear of every change through the private messages below, sent to the parent
// window; a grid without a parent, or whose parent ignores them, works all the same.
#pragma once

#include "draftkernel/CSGrid.h"

#include <string>

class TLibGrid;
class TMaterial;
class TMultiMat;
class TWorkSet;

// Messages of the layer grid to its owner (wParam and lParam 0 unless said).
constexpr UINT WM_LAYERS_CHANGED = 0x0500;        // the layers changed
constexpr UINT WM_STRUCT_SELECTED = 0x0501;       // a material was taken from the library into a row
constexpr UINT WM_LAYER_ADJUST_KD = 0x0502;       // adjust the layers to the construction's K and D
constexpr UINT WM_PICK_PROJECT_MATERIAL = 0x0503; // add (wParam 0) or replace (wParam 1) a layer's material
constexpr UINT WM_ADD_LIBRARY_MATERIAL = 0x0504;  // add a layer from the material library

class TMultiMatGrid : public CSGrid {
public:
  // Column numbers.
  enum { kName = 0, kId, kThick, kCond, kHeatStore, kAdjust, kDensity, kSpecHeat, kInfi, kColumnCount };

  // `notifyOwner` non-zero: the owner adds and replaces layers itself (the grid asks it with
  // WM_PICK_PROJECT_MATERIAL and WM_ADD_LIBRARY_MATERIAL instead of opening the material browser).
  TMultiMatGrid(TWorkSet* ws, int notifyOwner);
  ~TMultiMatGrid() override;

  // Rows from layers (one per layer, in order) and back. ReadLayers sets each layer's material id,
  // thickness (mm) and correction coefficient; linking the materials is the owner's.
  void FillLayers(const TMultiMat& layers);
  void ReadLayers(TMultiMat& layers) const;
  // "id*thickness*coefficient" per row, joined by ","; empty for no rows.
  std::string GetMakeupText() const;
  // The selected layer takes the material (its thickness stays).
  void ReplaceLayerMaterial(const TMaterial& mat);
  // A new layer of the material, 20 mm, after the selected row, else at the end; it becomes the
  // only selected row.
  void InsertLayerMaterial(const TMaterial& mat);
  // Column 1 of the row at `index` (-1: the selected item); empty outside the rows.
  std::string GetLayerId(int index) const;
  // The correction coefficient a material's remark asks for, "%.2f" ("1.00" without one).
  static std::string GetMaterialCoef(const std::string& remark);
  // The text colour of a row's name and id: the standard's colour for its layer's role, black
  // when it has none or its material is not found.
  COLORREF GetLayerRoleColor(int row) const;

  void SetEditable(int editable) { m_editable = editable; }
  int IsEditable() const { return m_editable; }
  int GetNotifyOwner() const { return m_notifyOwner; }
  void SetContextMenuOn(bool on) { m_contextMenuOn = on; }
  bool IsContextMenuOn() const { return m_contextMenuOn; }
  TWorkSet* GetWorkSet() const { return m_ws; }
  // The project's material grid whose rows supply the materials instead of the working set's library.
  void SetLinkedMatGrid(TLibGrid* grid) { m_linkedMatGrid = grid; }
  TLibGrid* GetLinkedMatGrid() const { return m_linkedMatGrid; }

  // The context menu at screen point (x, y).
  void ShowContextMenu(int x, int y);

  // Grid hooks.
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override;
  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;
  bool OnCellButtonTip(CSGridCell& cell, std::string& tip) override;
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  using CSGrid::OnModified;
  void OnDataChanged() override;
  bool OnBeginMoveCol(int col) override { (void)col; return false; }
  bool OnKeyDelete() override;
  void OnEndDeleteRow() override;
  void OnRClickRow(int row, int col, CPoint at) override;
  void OnBeforeRefresh(CSGridCell& cell) override;
  using CSGrid::OnBeforeRefresh;

  // Decimals of the numbers of column `col` wherever an editor is made for it.
  static int GetColDecimals(int col);

protected:
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void FillLayerRow(const class TMatLayer& layer, CSGridRow& row) const;
  void FillLayerFromMaterial(const TMaterial& mat, CSGridRow& row) const;
  // A new row at `index` (0: the top; the end when past the rows).
  CSGridRow* InsertRowAt(int index);
  // Sends `message` to the parent window when there is one.
  void Notify(UINT message, WPARAM wParam = 0) const;
  // The material browser in pick mode; the picked row's texts in layer columns, false when nothing
  // was picked.
  bool PickFromLibrary(std::string (&texts)[kColumnCount]);
  void AddLayerFromLibrary();
  void AddEmptyLayerFromLibrary();
  void ReplaceFromLibrary();
  // The reference of column 5's button; true when the cell text `text` was changed.
  bool ShowCoefficientReference(CSGridCell& cell, std::string& text);

  int m_notifyOwner;
  int m_editable = 0;
  bool m_contextMenuOn = true;
  TWorkSet* m_ws;
  TLibGrid* m_linkedMatGrid = nullptr;
};
