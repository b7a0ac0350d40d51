// CQNFHDlg.h - the annual weather dialog "全年气象数据输出": the tree of the weather year on the
// left, and right of a splitter bar the table pane or the chart pane for the selected node; another
// weather file can be opened, the header data shown and the units switched. At most one exists.
#pragma once

#include "weather/CLoadTreeCtrl.h"
#include "weather/CQNFHShowChartDlg.h"
#include "weather/CQNFHShowRstDlg.h"
#include "weather/CSplitterDialog.h"
#include "weather/WeatherViews.h"

#include "ui/CToolTipCtrl.h"
#include "ui/CTreeCtrl.h"

#include <string>
#include <vector>

class CQNFHDlg : public CSplitterDialog {
public:
  static constexpr UINT IDD = 1062;
  static constexpr int IDC_TREE = 1046, IDC_GROUP = 1070, IDC_PANE_PLACE = 1051, IDC_OPEN = 1183,
                       IDC_CAPTION = 1205, IDC_TABLE_VIEW = 1048, IDC_CHART_VIEW = 1050;
  static constexpr UINT ID_MENU_PROPERTIES = 40003;

  CQNFHDlg();
  ~CQNFHDlg() override;
  static void EnsureTemplate();

  // Shows `item` in the table and the chart.
  void ShowNode(HTREEITEM item);
  // Switches the units (0 SI, 1 inch-pound); false, with the message, when it failed.
  bool SwitchUnit(int mode);
  // Opens another weather file: converts it and shows its year.
  void OpenWeatherFile(const std::string& path);
  // The non-hourly data dialog.
  void ShowNonHourlyData();
  // The chart refresh for the selected node.
  void RefreshChart();

  CLoadTreeCtrl& Tree() { return m_tree; }
  CQNFHShowRstDlg& TablePane() { return m_table; }
  CQNFHShowChartDlg& ChartPane() { return m_chartPane; }
  const std::vector<std::string>& Header() const { return m_header; }
  const std::string& FileName() const { return m_fileName; }
  int View() const { return m_view; }
  const CToolTipCtrl& ToolTips() const { return m_tips; }

  CWnd* FindActionTarget(int id) override;
  void OnOK() override { DestroyWindow(); }
  void OnCancel() override { DestroyWindow(); }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDestroy() override;
  void OnSplitterMoved() override;

private:
  SWeatherViews Views();
  void OnViewChoice();
  void OnOpenFile();
  void ReadHeader();
  void SetCaption(const std::string& fileName);
  void RemoveExchangeFiles();

  CLoadTreeCtrl m_tree;
  CQNFHShowRstDlg m_table;
  CQNFHShowChartDlg m_chartPane;
  int m_view = 0;
  bool m_tableRefreshed = false;
  std::vector<std::string> m_header;
  std::string m_fileName;
  CRect m_paneRect;      // the place of the panes when laid out first
  CRect m_radio1, m_radio2;
  CToolTipCtrl m_tips;
};

// The dialog open now; null when none is.
CQNFHDlg* GetWeatherDlg();
// Closes an open annual weather dialog and opens a new one on the weather year, wider by 13/30 and
// higher by 1/5 than its template, centred on the host's frame; false, with "\n创建对话框失败!\n",
// when it cannot be made.
bool ShowWeatherDlg();
// Closes the open dialog and frees it (module unload).
void CloseWeatherDlg();
