// CQNFHShowChartDlg.h - the chart pane of the annual weather dialog: the weather chart window with
// the quantity and display-type lists, and the buttons that put the chart's picture on the clipboard
// or into a picture file.
#pragma once

#include "weather/CGraphObject.h"

#include "ui/CComboBox.h"
#include "ui/CDialog.h"
#include "ui/CToolTipCtrl.h"

#include <functional>
#include <memory>

class CQNFHShowChartDlg : public CDialog {
public:
  static constexpr UINT IDD = 1076;
  static constexpr int IDC_QUANTITY = 1106, IDC_DISPLAY = 1085, IDC_SAVE = 1084, IDC_CLIPBOARD = 1083,
                       IDC_CHART_PLACE = 1165, IDC_CHART = 40002, IDC_QUANTITY_LABEL = 1112;

  CQNFHShowChartDlg();
  ~CQNFHShowChartDlg() override;
  // Registers the template with the module's resources.
  static void EnsureTemplate();
  bool CreatePane(CWnd* parent);

  // The chart refresh of the annual weather dialog, asked for after a change of the lists.
  void SetRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }
  CGraphObject& Chart() { return *m_chart; }
  CComboBox& DisplayList() { return m_display; }
  int Quantity() const { return m_quantity; }
  const CToolTipCtrl& ToolTips() const { return m_tips; }
  // The pane grows by dx, dy from its recorded size; the chart with it.
  void Resize(int dx, int dy);
  void OnOK() override {}
  void OnCancel() override {}

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

private:
  void OnDisplayChange();
  void OnQuantityChange();
  void OnClipboard();
  void OnSave();

  std::unique_ptr<CGraphObject> m_chart;
  CComboBox m_quantityList;
  CComboBox m_display;
  int m_quantity = 0;
  std::function<void()> m_refresh;
  CToolTipCtrl m_tips;
  CRect m_viewRect, m_chartRect;
};
