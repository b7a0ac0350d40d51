// CCalcSurfTDlg.h - the two dialogs of the summer inner-surface maximum temperature check: one
// construction at a time ("GRJS", CCalcSurfTDlg) and the table of the building's constructions
// ("GRJS2", CCalcSurfT2Dlg with CCalcSurfT2Grid).
#pragma once

#include "checktools/CHistoryGrid.h"
#include "checktools/CSurfTempCheck.h"

#include "rules/framework/CGridMerge.h"

#include "draftkernel/CSRowData.h"
#include "ui/CAcUiDialog.h"
#include "ui/CComboBox.h"

#include <memory>
#include <string>
#include <vector>

class CQxcsItem;
class SEBuilding;
class TStructLib;

// The orientation and construction of a table row.
class COriStructId : public CSRowData {
public:
  COriStructId(int orient, int structId) : m_iOri(orient), m_iStructId(structId) {}
  int m_iOri;
  int m_iStructId;
};

class CCalcSurfT2Grid : public CGridMerge {
public:
  static constexpr int kColType = 0, kColStruct = 1, kColCalc = 2, kColMax = 3, kColVerdict = 4;

  CCalcSurfT2Grid();

  // Rows of every construction the building uses, group by group ("屋顶", "外墙", "梁柱", "热桥梁",
  // "凸窗顶板"): one row 上 for the horizontal groups, else 东, 西, 南, 北; roofs and the 东 and 西
  // wall rows ticked. A group of more than one row shows its alias once (a merge of column 0).
  void Fill(SEBuilding& building, TStructLib& lib);
  // Calculates a row into its temperature and conclusion cells (cleared when the row is unticked).
  void CalcRow(int row);
  void CalcTicked();
  bool IsTicked(int row) const;
  // The ticked rows in table order.
  std::vector<SSurfTRowSel> TickedRows() const;

  void SetContext(TStructLib* lib, CQxcsItem* record, double teMax) {
    m_pLib = lib;
    m_pRecord = record;
    m_dTeMax = teMax;
  }

  // A click on "计算" toggles the tick (and calculates or clears the row) instead of editing.
  bool OnBeforeEdit(CSGridCell& cell) override;
  using CGridMerge::OnBeforeRefresh;
  void OnBeforeRefresh(CSGridCell& cell) override;
  using CGridMerge::GetTextColor;
  COLORREF GetTextColor(const CSGridCell& cell) const override;
  using CGridMerge::GetBackColor;
  COLORREF GetBackColor(const CSGridCell& cell) const override;

private:
  TStructLib* m_pLib = nullptr;
  CQxcsItem* m_pRecord = nullptr;
  double m_dTeMax = 0.0;
};

class CCalcSurfT2Dlg : public CAcUiDialog {
public:
  static constexpr UINT IDD = 5046;
  static constexpr int IDC_GRID = 16016, IDC_CITY = 16027, IDC_USE_CITY = 16025, IDC_LIMIT = 208,
                       IDC_CALC_ALL = 16028, IDC_REPORT = 16029;

  CCalcSurfT2Dlg(SEBuilding* building, CWnd* parent = nullptr);
  ~CCalcSurfT2Dlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void OnCalcAll();
  void OnReport();
  void OnCityChange();
  void OnUseCity();

  CCalcSurfT2Grid& Grid() { return m_grid; }
  // True once the user picked a solar-radiation city in the list.
  bool CityChosen() const { return m_bCityChosen; }

  CComboBox m_cityCombo;
  bool m_bUseCity = false;
  double m_dTeMax = 0.0;

private:
  void EnableButtons(bool enable);

  SEBuilding* m_pBuilding;
  CCalcSurfT2Grid m_grid;
  bool m_bCityChosen = false;
};

// The cities of "sys\CitySunRad.ini" (section "列表", key "城市列表"), in list order.
std::vector<std::string> LoadSunRadCityList();

class CCalcSurfTDlg : public CAcUiDialog {
public:
  static constexpr UINT IDD = 200;
  static constexpr int IDC_WALL = 201, IDC_ROOF = 202, IDC_PICK = 205, IDC_ORIENT = 16005, IDC_WALLS = 210,
                       IDC_ROOFS = 204, IDC_MAX = 207, IDC_LIMIT = 208, IDC_AVG = 206, IDC_V = 212, IDC_DELAY = 209,
                       IDC_BELTA = 211, IDC_RECORD = 16002, IDC_SHOW = 16003, IDC_CLEAR = 16004, IDC_REPORT = 16025;

  explicit CCalcSurfTDlg(CWnd* parent = nullptr);
  ~CCalcSurfTDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Calculates the selected construction (wall with the orientation box's code, roof with 上).
  void OnWallOrOrient();
  void OnRoof();
  void OnKind();
  // "选取外墙<": one exterior wall picked in the drawing is calculated with its construction and
  // orientation; another wall gives "所选不是外墙".
  void OnPick();
  // Calculates a construction for an orientation and shows the results.
  void Calc(int structId, int orient);

  CComboBox m_oriCombo, m_roofCombo, m_wallCombo;
  int m_iKind = 0; // 0 wall, 1 roof
  bool m_bRecord = false;
  bool m_bReport = false;
  CDlgHistory& History() { return *m_history; }

private:
  void EnableForKind();

  std::unique_ptr<CDlgHistory> m_history;
};

// The commands.
void CmdGRJS();
void CmdGRJS2();
