// CDlgLinHeatTransResShow.h - "线性传热系数": the linear heat-transfer results of the result
// windows in one multi-line edit, shown modal.
#pragma once

#include "ui/CDialog.h"

#include <string>

class CDlgLinHeatTransResShow : public CDialog {
public:
  enum { IDD = 3017 };
  static constexpr int IDC_TEXT = 3156;

  explicit CDlgLinHeatTransResShow(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  int DoModal() override;

  // The text shown.
  std::string m_sText;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
