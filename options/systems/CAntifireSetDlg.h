// CAntifireSetDlg.h - the dialog "防火分仓参数设置": the fire compartments of the external insulation
// (band width, horizontal and vertical size, mm), the same for all four orientations, kept in the
// drawing (CAntiFireSetting, metres).
#pragma once

#include "records/CAntiFireSetting.h"

#include "ui/CDialog.h"

class CAntifireSetDlg : public CDialog {
public:
  static constexpr UINT IDD = 10024;
  static constexpr int IDC_SIZE_H = 10043;
  static constexpr int IDC_SIZE_V = 10044;
  static constexpr int IDC_BAND = 10045;

  // Loads the setting of the current drawing.
  explicit CAntifireSetDlg(CWnd* parent = nullptr);
  int DoModal() override;

  CAntiFireSetting m_setting;
  double m_dBandWidth = 0; // mm
  double m_dSizeH = 0;     // mm
  double m_dSizeV = 0;     // mm

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
