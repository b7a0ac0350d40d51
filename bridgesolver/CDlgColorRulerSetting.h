// CDlgColorRulerSetting.h - "颜色标尺": the colour ruler's size and the colour scale's limits of the
// result windows, shown modal. OK sends WM_USER + 102 to the owner (the result frame) with 1 and
// the address of the four values.
#pragma once

#include "ui/CDialog.h"

// The values WM_USER + 102 carries.
struct SColorRulerSetting {
  int height = 0;       // pixels
  int width = 0;        // pixels
  double maximum = 0.0; // °C
  double minimum = 0.0; // °C
};

class CDlgColorRulerSetting : public CDialog {
public:
  enum { IDD = 3027 };
  static constexpr int IDC_HEIGHT = 3160;
  static constexpr int IDC_WIDTH = 3162;
  static constexpr int IDC_MAXIMUM = 3164;
  static constexpr int IDC_MINIMUM = 3166;
  static constexpr UINT WM_COLOR_RULER = WM_USER + 102;

  explicit CDlgColorRulerSetting(CWnd* owner = nullptr) : CDialog(IDD, owner) {}
  int DoModal() override;

  // Shown first (the active window's) and, after OK, chosen. Height 1 to 1000, width 1 to 300,
  // maximum 0 to 100, minimum -100 to 100 and below the maximum.
  SColorRulerSetting m_setting;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
