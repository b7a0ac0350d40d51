// CGetInputDlg.h - the one-line name input "输入": the room type library, the air-conditioning
// systems and the envelope tools ask for a new name with it.
#pragma once

#include "ui/CDialog.h"

#include <string>

class CGetInputDlg : public CDialog {
public:
  static constexpr UINT IDD = 10007;
  static constexpr int IDC_TEXT = 1027;

  explicit CGetInputDlg(CWnd* parent = nullptr);
  // For derived dialogs made from other templates that hold the edit 1027.
  CGetInputDlg(UINT templateId, CWnd* parent);
  int DoModal() override;

  std::string m_sText;              // in: the initial text; out: the name typed
  std::string m_sCaption = "输入";  // the window caption
  bool m_bTwoCharMin = false;       // names shorter than two characters are refused

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
