// CDlgColorSpaceNumSetting.h - "颜色区间数": the number of colour intervals of the result windows,
// 1 to 20, shown modal. OK sends WM_USER + 101 with the number to the owner (the result frame).
#pragma once

#include "ui/CDialog.h"

class CDlgColorSpaceNumSetting : public CDialog {
public:
  enum { IDD = 3018 };
  static constexpr int IDC_NUMBER = 3157;
  static constexpr UINT WM_COLOR_SPACE_NUM = WM_USER + 101;

  explicit CDlgColorSpaceNumSetting(CWnd* owner = nullptr) : CDialog(IDD, owner) {}
  int DoModal() override;

  // The number shown first (the active window's) and, after OK, the one chosen.
  int m_nNum = 8;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
