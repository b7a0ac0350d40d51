// CDRSDlg.h - the dialog "度日数统计": the heating and cooling degree days of the weather year,
// HDD18 and CDD26 in °C·d, shown read-only.
#pragma once

#include "ui/CDialog.h"

class CDRSDlg : public CDialog {
public:
  static constexpr UINT IDD = 145;
  static constexpr int IDC_HDD18 = 1062;
  static constexpr int IDC_CDD26 = 1171;

  CDRSDlg(double hdd18, double cdd26, CWnd* parent = nullptr);
  // Shown with ClimateCharts' own resources.
  int DoModal() override;

  double m_dHDD18;
  double m_dCDD26;

protected:
  bool OnInitDialog() override;
};
