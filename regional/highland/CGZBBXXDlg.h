// CGZBBXXDlg.h - the about box of the Guizhou rule set: the edition, its build, the suite's web
// pages and e-mail addresses as links.
#pragma once

#include "ui/CDialog.h"
#include "ui/CHyperLink.h"

class CGZBBXXDlg : public CDialog {
public:
  enum {
    IDD = 5044,
    IDC_LINK_WEB1 = 1146,
    IDC_LINK_WEB2 = 1147,
    IDC_LINK_WEB3 = 1148,
    IDC_LINK_MAIL1 = 1149,
    IDC_LINK_MAIL2 = 1150,
  };
  explicit CGZBBXXDlg(CWnd* parent = nullptr);

  CHyperLink m_links[5]; // 1146 to 1150

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
