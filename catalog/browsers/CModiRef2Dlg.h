// CModiRef2Dlg.h - "修正系数参考": the installation's reference page of the correction
// coefficients in a browser that fills the dialog.
#pragma once

#include "ui/CDialog.h"
#include "ui/CWebBrowser2.h"

class CModiRef2Dlg : public CDialog {
public:
  enum { IDD = 12021, IDC_BROWSER = 12013 };
  explicit CModiRef2Dlg(CWnd* parent = nullptr);

  CWebBrowser2 m_browser;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSize(UINT type, int cx, int cy) override;
};
