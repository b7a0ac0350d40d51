// CCalTXXSDlg.h - the dialog "建筑数据提取" of the command "SJTQ": the building measured storey by
// storey in a list with a sum line, the figures the later checks use (area, height, storeys,
// volume, external surface, shape factor) in edits, written to the project settings by "确定保存",
// and the storey table exported to a new spreadsheet with live formulas.
#pragma once

#include "tools/BuildingStat.h"

#include "draftkernel/CToolTipDialog.h"

#include "ui/CListCtrl.h"
#include "ui/CResizeCtrl.h"

#include <string>
#include <vector>

class CCalTXXSDlg : public CToolTipDialog {
public:
  static constexpr UINT IDD = 141;
  static constexpr int IDC_LIST = 6073;
  static constexpr int IDC_AREA = 6077;
  static constexpr int IDC_HEIGHT = 6007;
  static constexpr int IDC_STOREYS = 6008;
  static constexpr int IDC_VOLUME = 6078;
  static constexpr int IDC_SURFACE = 6086;
  static constexpr int IDC_SHAPE = 6075;
  static constexpr int IDC_AUTO_AREA = 10095;
  static constexpr int IDC_AUTO_HEIGHT = 10096;
  static constexpr int IDC_AUTO_STOREYS = 10097;
  static constexpr int IDC_RECOMPUTE = 6152;
  static constexpr int IDC_CALCULATE = 1089;
  static constexpr int IDC_EXCEL = 6079;
  static constexpr int IDC_INSERT = 6088;

  explicit CCalTXXSDlg(CWnd* parent = nullptr);
  int DoModal() override;

  // "计算": measures the drawing; false (the figures kept) when the model cannot be built.
  bool Calculate();
  // "导出EXCEL": false when the spreadsheet program cannot be started (it said so itself).
  bool ExportToExcel();

  CListCtrl& List() { return m_list; }
  const std::vector<StoreyStatRow>& Rows() const { return m_rows; }
  const CCurEnvSetting::BuildingStatData& Stat() const { return m_stat; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy) override;

private:
  void InitColumns();
  void FillList();
  void OnRecompute();
  void OnSwitch();
  void OnInsert();
  void UpdateReadOnly();

  CListCtrl m_list;
  CResizeCtrl m_resize;
  double m_area = 0;
  double m_height = 0;
  int m_storeys = 0;
  double m_volume = 0;
  double m_surface = 0;
  double m_shape = 0;
  bool m_autoArea = false;
  bool m_autoHeight = false;
  bool m_autoStoreys = false;
  std::vector<StoreyStatRow> m_rows;
  CCurEnvSetting::BuildingStatData m_stat;
};

// The command "SJTQ".
void CmdBuildingStat();
