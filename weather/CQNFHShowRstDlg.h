// CQNFHShowRstDlg.h - the table pane of the annual weather dialog: the weather table with its fold
// level list, the SI / inch-pound buttons, and the spreadsheet, degree-day and wind buttons.
#pragma once

#include "weather/CShowQNFHRstGrid.h"

#include "ui/CComboBox.h"
#include "ui/CDialog.h"
#include "ui/CToolTipCtrl.h"

#include <functional>
#include <string>

class CTreeCtrl;

class CQNFHShowRstDlg : public CDialog {
public:
  static constexpr UINT IDD = 1064;
  static constexpr int IDC_LEVEL_LABEL = 1081, IDC_LEVEL = 1055, IDC_GRID = 1051, IDC_EXCEL = 1089,
                       IDC_DEGREE_DAYS = 1172, IDC_SI = 1060, IDC_IP = 1061, IDC_WIND = 1173;

  CQNFHShowRstDlg();
  ~CQNFHShowRstDlg() override;
  static void EnsureTemplate();
  bool CreatePane(CWnd* parent);

  // The tree of the annual weather dialog; the unit switch it performs (true on success).
  void SetOwner(CTreeCtrl* tree, std::function<bool(int)> switchUnit, std::function<void()> close) {
    m_tree = tree;
    m_switchUnit = std::move(switchUnit);
    m_close = std::move(close);
  }
  CShowQNFHRstGrid& Grid() { return m_grid; }
  int Unit() const { return m_unit; }
  const CToolTipCtrl& ToolTips() const { return m_tips; }
  // The fold level the list shows: 1 to 3, 0 for "全部".
  int Level() const;
  void ApplyLevel() { m_grid.ApplyLevel(Level()); }
  void Resize(int dx, int dy);
  void OnOK() override;
  void OnCancel() override;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

private:
  void OnUnit();
  void OnExcel();
  void OnDegreeDays();
  void OnWind();

  CShowQNFHRstGrid m_grid;
  CComboBox m_level;
  int m_unit = 0;
  CTreeCtrl* m_tree = nullptr;
  std::function<bool(int)> m_switchUnit;
  std::function<void()> m_close;
  CToolTipCtrl m_tips;
  CRect m_viewRect, m_gridRect;
};
