// CEnergyCheckDlg.h - the energy-conservation check ("JNJC"): the rule file of the current standard
// evaluated on the building model and every check shown in a tree grid with its calculated value,
// requirement and conclusion, switchable between the prescriptive and the performance rule; from
// the dialog the compliance report is written or the grid exported to a workbook or a document.
//
// The review forms use the dialog without the user (ShowEnergyCheckDlg): it puts the check table
// "节能检查" on the clipboard and closes itself.
#pragma once

#include "rules/framework/CBaseItmChkGrid.h"

#include "CGridCellColor.h"

#include "foundation/VeskCheckStatus.h"
#include "ui/CAcUiDialog.h"

#include <set>
#include <string>

class CRItemCheck;
class CRItemCheckList;
class CReportRule;
class CSGridRow;
class SEBuilding;

class CEnergyCheckGrid : public CBaseItmChkGrid, public CGridCellColor {
public:
  static constexpr int kColName = 0, kColValue = 1, kColRequire = 2, kColResult = 3, kColTradeOff = 4;
  // A failing row with fewer children than this shows them unfolded.
  static constexpr int kUnfoldBelow = 7;

  CEnergyCheckGrid();
  ~CEnergyCheckGrid() override;

  void SetBuilding(SEBuilding* building) { m_pBuilding = building; }
  SEBuilding* GetBuilding() const { return m_pBuilding; }
  int GetMode() const { return m_nMode; }

  // Mode 0 shows the column "可否性能权衡" (80) with "计算值" 100 and the last column filling the
  // width; mode 1 drops it and widens "计算值" to 150.
  void SetMode(int mode);
  // Validates the rule on the building into the grid, with a last row "结论"; the overall status.
  Vesk::CheckStatus Fill(CReportRule& rule, int mode);
  // Rows whose name continues the previous row's name after "\" are its children.
  void AddTopRows(CRItemCheckList& rows);
  // The children of row `i` (advancing `i` past them) under the grid row `parent`.
  void AddChildRows(CRItemCheckList& rows, int& i, CSGridRow* parent);
  // Row data and cells of a grid row; the name loses its first `prefixLen` bytes.
  void FillRow(const CRItemCheck& check, CSGridRow& row, int prefixLen);
  // The requirement column of the rows of the rule's items (the top rows) that are checked shows
  // each item's own requirement, the standard's wording of its check with its limit as the report's
  // "标准要求" prints it, instead of the check row's, which also says what the check found missing or
  // how it chose a limit: the review forms print the standard's requirement. Off by default.
  void SetStandardRequirements(bool on) { m_bStandardRequirements = on; }

  // Whether the row shows the detail button (its item carries the other-flag 4).
  bool HasDetailButton(const CSGridRow* row) const { return m_detailRows.count(row) != 0; }

  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;
  bool OnCellTip(int row, int col, std::string& tip) const override;
  bool OnCellButtonTip(CSGridCell& cell, std::string& tip) override;

  // The export's colours are the grid's own.
  using CBaseItmChkGrid::GetTextColor;
  unsigned long GetTextColor(int row, int col) override;
  using CBaseItmChkGrid::GetBackColor;

private:
  // Folds a parent row unless it fails with few children.
  void UnfoldIfFailing(CSGridRow* row);

  int m_nMode = 0;
  SEBuilding* m_pBuilding = nullptr;
  bool m_bStandardRequirements = false;
  std::set<const CSGridRow*> m_detailRows;
};

class CEnergyCheckDlg : public CAcUiDialog {
public:
  static constexpr UINT IDD = 200;
  static constexpr int IDC_PRESCRIPTIVE = 201, IDC_GRID = 202, IDC_PERFORMANCE = 203, IDC_EXCEL = 206,
                       IDC_WORD = 207;
  static constexpr UINT kTimerAutoOutput = 1;

  CEnergyCheckDlg(SEBuilding* building, CWnd* parent = nullptr);
  ~CEnergyCheckDlg() override;

  // Reloads the rule of the mode from the standard, evaluates it and fills the grid; false when the
  // rule or the building is missing, or the rule cannot be loaded or evaluated.
  bool Evaluate();

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // "输出报告": the compliance report (or the Guangdong book, or the city report object); the dialog
  // stays open.
  void OnOK() override;
  void OnPrescriptive();
  void OnPerformance();
  void OnExportExcel();
  void OnExportWord();
  void OnTimer(UINT id) override;
  void OnSize(UINT type, int cx, int cy) override;

  // The review forms' field of the check table.
  static constexpr const char* kEnergyCheckField = "节能检查";
  // The automatic output: the grid as a table on the clipboard, or, while the review forms' keyword
  // cache is quiet, as the table bookmark "节能检查" in the cache; the dialog then closes. True when
  // the table was copied or stored.
  bool AutoOutput();

  CEnergyCheckGrid& Grid() { return m_grid; }

  int m_nMode = 0;
  CReportRule* m_pRule = nullptr;
  int m_bAutoOutput = 0;
  SEBuilding* m_pBuilding = nullptr;
  int m_bWarnEnergyData = 1;

private:
  CEnergyCheckGrid m_grid;
  int m_nLastCx = 200;
  int m_nLastCy = 200;
};

// The dialog in automatic output mode (the review forms' check table "节能检查").
void ShowEnergyCheckDlg(CReportRule* rule, SEBuilding* building);

// The command "JNJC".
void CmdJNJC();
