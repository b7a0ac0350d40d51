// CJWDCDewChkDlg.h - the condensation check of the thermal-bridge nodes of the drawing's node table
// ("结露检查"): the dialog with its parameters and result grid, and the grid's exports.
#pragma once

#include "checktools/CCalcTempFldMinT.h"
#include "checktools/SNodePicList.h"

#include "rules/framework/CGridMerge.h"

#include "ui/CAcUiDialog.h"
#include "ui/CComboBox.h"

#include <string>
#include <vector>

class CGridToTable;
class CJWDCDewChkDlg;

class CJWDCDewChkGrid : public CGridMerge {
public:
  static constexpr int kColPart = 0, kColNode = 1, kColCalc = 2, kColTmin = 3, kColVerdict = 4;

  CJWDCDewChkGrid();

  void SetOwner(CJWDCDewChkDlg* owner) { m_pOwner = owner; }
  bool IsTicked(int row) const;

  // A click on "计算" toggles the tick: set, the row's node is computed; cleared, its results go.
  // No cell is edited.
  bool OnBeforeEdit(CSGridCell& cell) override;
  // A cell's button computes the node of its row.
  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;
  using CGridMerge::OnBeforeRefresh;
  void OnBeforeRefresh(CSGridCell& cell) override;
  using CGridMerge::GetTextColor;
  COLORREF GetTextColor(const CSGridCell& cell) const override;
  using CGridMerge::GetBackColor;
  COLORREF GetBackColor(const CSGridCell& cell) const override;

private:
  CJWDCDewChkDlg* m_pOwner = nullptr;
};

class CJWDCDewChkDlg : public CAcUiDialog {
public:
  static constexpr UINT IDD = 5044;
  static constexpr int IDC_P = 1108, IDC_FA = 1111, IDC_T = 1110, IDC_TOUT = 1109, IDC_TD = 1114, IDC_GRID = 16018,
                       IDC_CALC_ALL = 16017, IDC_EXCEL = 16019, IDC_WORD = 16020, IDC_REPORT = 16030, IDC_METHOD = 3066;

  explicit CJWDCDewChkDlg(CWnd* parent = nullptr);
  ~CJWDCDewChkDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void OnParamChanged();
  void OnCalcAll();
  // Computes the node named by the text of `cell` on its own (nothing while a calculation runs).
  void CalcSingle(CSGridCell* cell);
  void OnExportExcel();
  void OnExportWord();
  // The report of the ticked nodes with their pictures; the pictures are made in a folder of this
  // run, which is removed afterwards.
  void OnMakeReport();
  // The steps of OnMakeReport between hiding and showing the dialog; true when a report was written.
  bool MakeReport();

  // td from ti, P and φ of the texts; NaN when the chart has none.
  double CalcTd();
  CJWDCDewChkGrid& Grid() { return m_grid; }
  bool IsBusy() const { return m_bBusy; }

  std::string m_sP = "99860";
  std::string m_sFa = "60";
  std::string m_sT = "18";
  std::string m_sTOut = "-9.0";
  std::string m_sTd = "0.0";
  CComboBox m_methodCombo;
  // The solution method, kept while the module is loaded: 0 "雅克比迭代法", 1 "矩阵求逆法",
  // 2 "高斯-塞德尔迭代法".
  static int s_nSolveMethod;

  // The report's nodes, the run's picture folder and the picture files made for the report.
  SNodePicList m_lstPic;
  std::string m_strPicDir;
  std::vector<std::string> m_arrFiles;

private:
  static std::string MakeRunFolder();
  void FillFromLibrary();
  void RunTableCalc();
  void ShowResults(const std::vector<SNodeMinTResult>& results, double td);
  void EnableControls(bool enable);

  CJWDCDewChkGrid m_grid;
  bool m_bSingle = false;
  CSGridCell* m_pSelCell = nullptr;
  bool m_bBusy = false;
};

// Writes the grid's columns 0, 1, 3 and 4 as table columns 1 to 4: the header, then the ticked rows
// with the part name on the first row of each part (merged over the part's rows) and "结露" in red.
// True when written (or when the grid has no rows); false for a grid without columns.
bool OutputDewChkGrid(CGridToTable& sink, const CJWDCDewChkGrid& grid);

// Reloads the node library of the drawing and, when it holds nodes, shows the check modally.
void ShowNodeDewCheck();
