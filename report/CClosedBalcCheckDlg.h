// CClosedBalcCheckDlg.h - the findings of one rule item, opened from the energy-conservation check
// dialog: a resizable tree grid that can be restricted to the failing entries, folded to a level and
// exported to a workbook or a document. For "ClosedBalcPerform" the tree is storey, room, balcony
// wall (orientation) and check row; for every other item it is the item's own findings nested by the
// "\"-separated paths of their names.
#pragma once

#include "rules/framework/CBaseItmChkGrid.h"

#include "CGridCellColor.h"

#include "ui/CAcUiDialog.h"
#include "ui/CComboBox.h"
#include "ui/CResizeCtrl.h"

#include <string>
#include <vector>

class CBalcPrFrmBldData;
class CRItemCheckList;
class CReportItem;
class CSGridRow;
class SEBuilding;

class CBalcChkGrid : public CBaseItmChkGrid, public CGridCellColor {
public:
  static constexpr int kColName = 0, kColValue = 1, kColRequire = 2, kColResult = 3, kColTradeOff = 4;
  // A failing row with fewer children than this shows them unfolded.
  static constexpr int kUnfoldBelow = 7;

  CBalcChkGrid() = default;
  ~CBalcChkGrid() override;

  void SetBuilding(SEBuilding* building) { m_pBuilding = building; }
  // The columns for a grid `width` pixels wide; the trade-off column only when asked.
  void SetupColumns(int width, bool tradeOff);
  bool HasTradeOffColumn() const { return GetColumnCount() > kColTradeOff; }

  // The grid anew for the item; `failuresOnly` keeps only failing entries.
  void Fill(CReportItem& item, bool failuresOnly);
  void FillBalconies(const CBalcPrFrmBldData& data, bool failuresOnly);
  void FillFindings(CReportItem& item, bool failuresOnly);
  // Every top-level parent unfolded down to depth `level` (0 folds them, negative unfolds all).
  void FoldToLevel(int level);

  bool IsApartmentWinRatio() const { return m_bApartmentWinRatio; }

  using CBaseItmChkGrid::GetTextColor;
  unsigned long GetTextColor(int row, int col) override;
  using CBaseItmChkGrid::GetBackColor;

private:
  // The findings from `i` on that begin with `prefix`, as children of `parent` (null: top level).
  void AddFindings(CRItemCheckList& rows, int& i, CSGridRow* parent, const std::string& prefix, bool failuresOnly);

  SEBuilding* m_pBuilding = nullptr;
  bool m_bApartmentWinRatio = false;
};

class CClosedBalcCheckDlg : public CAcUiDialog {
public:
  static constexpr UINT IDD = 10027;
  static constexpr int IDC_GRID = 10144, IDC_LEVEL_LABEL = 225, IDC_LEVEL = 224, IDC_APPLY = 223,
                       IDC_SHOW_ALL = 221, IDC_SHOW_FAILED = 220, IDC_WORD = 218, IDC_EXCEL = 10146;

  CClosedBalcCheckDlg(SEBuilding* building, CReportItem* item, CWnd* parent = nullptr);
  ~CClosedBalcCheckDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnShowMode(int mode);
  void OnLevelChange();
  // Nothing for an empty grid.
  void OnExportExcel();
  void OnExportWord();

  CBalcChkGrid& Grid() { return m_grid; }
  bool IsBalconyItem() const;

  // 0 "显示全部", 1 "显示不满足": one value for every instance while the plug-in is loaded.
  static int s_nShowMode;

private:
  void WriteBalconyTable(class CWordWriter& writer);

  SEBuilding* m_pBuilding;
  CReportItem* m_pItem;
  CBalcChkGrid m_grid;
  CComboBox m_level;
  int m_nLevel = 2;
  CResizeCtrl m_resize;
};
