// CDlgWinRadCalcRes.h - the results of the window irradiation analysis "外窗辐照分析结果": the tree of
// storeys, dwellings, rooms and windows beside a grid of the chosen node's windows with the
// irradiation of each season, in kWh or kWh per m² of window; rows lead to their objects in the
// drawing; the grid can be written to a workbook.
#pragma once

#include "tools/WinRadCalc.h"

#include "cad/AcDbObjectId.h"
#include "draftkernel/CSGrid.h"
#include "ui/CDialog.h"
#include "ui/CTreeCtrl.h"

#include "CGridCellColor.h"

#include <string>
#include <vector>

class CSGridRow;
struct SEWinRadCalcPara;

class CGridWinRadCalcRes : public CSGrid, public CGridCellColor {
public:
  CGridWinRadCalcRes();
  ~CGridWinRadCalcRes() override;

  // The columns, the two of a season not computed 0 wide.
  void SetupColumns(const SEWinRadCalcPara* para);
  // Empties the grid and shows the node (window, room, dwelling, storey or the root).
  void ShowNode(WinRadCalc::PObject* node);
  // 0 kWh, 1 kWh per m² of window; the values of every row are written again.
  void SetUnit(int unit);
  int Unit() const { return m_unit; }

  // Clears the highlights and outlines, then marks the row's object in place (an entity
  // highlighted; a room's outline drawn as transient graphics).
  void MarkRow(CSGridRow& row);
  // Shows the row's object (its window with `window`) in the drawing until the user answers
  // "<返回>"; false when the row stands for no drawing object.
  bool ShowInDrawing(CSGridRow& row, bool window);
  // Removes every highlight and erases the outlines added.
  void ClearMarks();
  void SetHideWindow(CWnd* wnd) { m_hideWnd = wnd; }

  COLORREF GetTextColor(const CSGridCell& cell) const override;
  unsigned long GetTextColor(int row, int col) override;
  bool OnCellTip(int row, int col, std::string& tip) const override;
  void OnDblClick(CSGridCell* cell) override;
  void OnRowSelectChange() override;

  const std::vector<AcDbObjectId>& Highlighted() const { return m_highlighted; }
  const std::vector<AcDbObjectId>& AddedOutlines() const { return m_added; }

private:
  void AddRoomRows(WinRadCalc::PRoom& room, CSGridRow* parent, bool labelEveryRow);
  CSGridRow* AddRow(CSGridRow* parent);
  void WriteValues(CSGridRow& row);
  void Mark(const std::string& handle, bool addOutline);

  int m_unit = 0;
  std::vector<AcDbObjectId> m_highlighted;
  std::vector<AcDbObjectId> m_added; // outlines added to model space
  std::vector<int> m_transients;     // transient outline markers
  CWnd* m_hideWnd = nullptr;
};

class CDlgWinRadCalcRes : public CDialog {
public:
  static constexpr UINT IDD = 10273;
  static constexpr int IDC_TREE = 1565;
  static constexpr int IDC_GRID = 1566;
  static constexpr int IDC_EXCEL = 1394;
  static constexpr int IDC_UNIT = 10270;

  explicit CDlgWinRadCalcRes(WinRadCalc::CWinRadCalc* root, CWnd* parent = nullptr);

  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Writes the grid into a new workbook; false when nothing was written.
  bool ExportToExcel();

  CGridWinRadCalcRes& Grid() { return m_grid; }
  CTreeCtrl& Tree() { return m_tree; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDestroy() override;

private:
  WinRadCalc::CWinRadCalc* m_pRoot;
  CGridWinRadCalcRes m_grid;
  CTreeCtrl m_tree;
};

// The handler of "WCFZ".
void CmdWinRadCalc();
