// CBaseItmChkGrid.h - the read-only grid of check results: conclusions in colour, and rows about a
// model element marked as ones that can be double-clicked.
//
// The dialog that owns the grid lays out its columns; the conclusion stands in the fourth column
// (index 3). Colours: the first cell of a row with row data blue (it can be double-clicked), a cell
// reading "不满足" or "不可" red, "超限值" orange, every other cell of a row whose conclusion reads
// "不需要" or "无" grey, the rest black. Double-clicking a row about a model element shows the element
// in the drawing: its outline as a wide polyline and a second highlight (the element's face in its
// own plane, or the hatched plan of a space or dwelling unit), zoomed to, until the user answers
// the prompt "<返回>"; the owning dialog is hidden meanwhile.
#pragma once

#include "rules/framework/CGridMerge.h"

#include "cad/AcDbObjectId.h"

class CBaseItmChkGrid : public CGridMerge {
public:
  // The column that holds the conclusion.
  static constexpr int kConclusionCol = 3;

  CBaseItmChkGrid();
  ~CBaseItmChkGrid() override = default;

  using CGridMerge::GetTextColor;
  COLORREF GetTextColor(const CSGridCell& cell) const override;
  // The colour of the cell at (row, col) of the rows shown; black for no such cell.
  virtual COLORREF GetTextColor(int row, int col) const;

  // The paint's text colour from GetTextColor.
  void OnBeforeRefresh(CSGridCell& cell) override;
  using CGridMerge::OnBeforeRefresh;
  // "双击可查看对应图形位置" on the first cell of a row with row data.
  bool OnCellTip(int row, int col, std::string& tip) const override;

  // A double-click on a cell shows the element of its row (_OnDblClick).
  void OnDblClick(CSGridCell* cell) override;
  // Shows the row's element (ZoomRow); then the dialog hides, the prompt "<返回>" waits for Enter,
  // the highlight goes and the dialog comes back. Nothing for a row about no element.
  void _OnDblClick(CSGridRow& row);
  // Draws the highlight of the row's model element into model space (erasing an earlier one) and
  // zooms to it unless its extents' diagonal is 10 drawing units or less. False for a row without
  // result row data or element, or an element whose storey gives no matrix to the drawing.
  bool ZoomRow(CSGridRow& row);
  // Erases the highlight entities and forgets their ids.
  static void EraseOld();
  // Hides the owning dialog and hands the host's frame the focus (1), or the reverse (0); nothing
  // without a parent or frame.
  void HideParentModelWnd(int hide);

  // The highlight entities in the drawing: the outline, and the face or hatch; null when none.
  static AcDbObjectId g_idObject;
  static AcDbObjectId g_idObjectXY;

protected:
  // An edit in progress ends and the highlight goes with the window.
  void OnDestroy() override;
};
