// UpdateMsgDlg.h - the question before a library update: the change log of the new revisions in a
// read-only edit, "更新(&U)" (OK) or "不更新(&N)" (Cancel).
#pragma once

#include "ui/CDialog.h"

#include <string>

class CDlgUpdateMsg : public CDialog {
public:
  enum { IDD = 12024, IDC_MSG = 12039, IDC_LABEL = 12040 };
  explicit CDlgUpdateMsg(CWnd* parent = nullptr);

  std::string m_strMsg; // the change log shown

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSize(UINT type, int cx, int cy) override;

private:
  int m_cxLast = -1;
  int m_cyLast = -1;
};
