// COpenAreaCheckDlg.h - the openable-area check ("KQMJ"): every room with its openings and its
// openable-area ratios for the rule item "OpenArea", storey by storey or grouped by air-conditioning
// system (dwelling), under the prescriptive or the performance rule; folded to one of three depths
// and exported to a workbook or a document.
#pragma once

#include "CGridCellColor.h"

#include "draftkernel/CSGrid.h"
#include "ui/CAcUiDialog.h"

#include <array>
#include <string>

class CReportItem;
class CReportRule;
class CSGridRow;
class SEBuilding;

class COpenAreaGrid : public CSGrid, public CGridCellColor {
public:
  static constexpr int kColumns = 11, kColResult = 10, kColSystemRatio = 9;
  // Backgrounds by tree depth (0x00BBGGRR): top rows, their children; white below.
  static constexpr unsigned long kTopBack = 0xDCE6FF, kChildBack = 0xDCFFFF, kWhite = 0xFFFFFF, kRed = 255;

  COpenAreaGrid();
  ~COpenAreaGrid() override;

  // 0 by storey, 1 by system.
  void SetGrouping(int grouping) { m_nGrouping = grouping; }
  int GetGrouping() const { return m_nGrouping; }
  // Column 0's header by the grouping; by storey columns 4 to 8 shown and 9 hidden, by system the
  // reverse. Hidden columns come back at their last width.
  void SetColumnsForGrouping();
  // The result column at its last width, or 1 pixel (no item: nothing to conclude).
  void ShowResultColumn(bool show);
  // Folds the row when its depth is at least `level`, else unfolds it and does the same below.
  void ExpandToLevel(CSGridRow* row, int level);
  void ExpandAllToLevel(int level);
  // A column's width, remembered when it is not zero (a width set while shown).
  bool SetColWidthRemembered(int col, int width);
  int GetRememberedWidth(int col) const { return m_widths[static_cast<std::size_t>(col)]; }

  COLORREF GetTextColor(const CSGridCell& cell) const override;
  COLORREF GetBackColor(const CSGridCell& cell) const override;
  unsigned long GetTextColor(int row, int col) override;
  unsigned long GetBackColor(int row, int col) override;
  bool OnBeginMoveCol(int col) override;

private:
  void Remember();

  int m_nGrouping = 0;
  std::array<int, kColumns> m_widths{};
};

class COpenAreaCheckDlg : public CAcUiDialog {
public:
  static constexpr UINT IDD = 201;
  static constexpr int IDC_PRESCRIPTIVE = 201, IDC_PERFORMANCE = 203, IDC_EXCEL = 206, IDC_WORD = 207,
                       IDC_BY_STOREY = 208, IDC_BY_SYSTEM = 209, IDC_GRID = 210, IDC_LEVEL1 = 211,
                       IDC_LEVEL2 = 212, IDC_ALL = 213;

  COpenAreaCheckDlg(SEBuilding* building, CWnd* parent = nullptr);
  ~COpenAreaCheckDlg() override;

  // Reloads the rule of the mode, evaluates it and fills the grid; false without rule or building,
  // or when the rule cannot be loaded or evaluated.
  bool Evaluate();
  // The grid anew for the item (or a default one) and the grouping.
  void FillGrid();

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Enter does not close the dialog.
  void OnOK() override {}
  void OnSize(UINT type, int cx, int cy) override;
  void OnExportExcel();
  void OnExportWord();
  void SetExpandLevel(int level);

  COpenAreaGrid& Grid() { return m_grid; }

  int m_nMode = 0;
  int m_nGrouping = 0;
  int m_nExpandLevel = 2;
  CReportRule* m_pRule = nullptr;
  CReportItem* m_pItem = nullptr;
  SEBuilding* m_pBuilding = nullptr;

private:
  COpenAreaGrid m_grid;
  int m_nLastCx = 200;
  int m_nLastCy = 200;
};

// The command "KQMJ".
void CmdKQMJ();
