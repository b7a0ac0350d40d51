// CDataExchange.h - one run of a dialog's data exchange between its controls and its members.
//
// UpdateData makes one and hands it to DoDataExchange. Saving, the DDX routines read the controls
// into the members and the DDV routines check them; the first check that fails shows its message,
// marks the exchange failed and stops every later routine of the run (they see Failed()), and the
// failing control gets the focus. Loading writes the members into the controls.
#pragma once

#include <string>

class CWnd;

class CDataExchange {
public:
  CDataExchange(CWnd* dialog, bool saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

  CWnd* m_pDlgWnd;
  bool m_bSaveAndValidate;
  int m_idLastControl = 0;

  // The control of the routine now running (later DDV routines check it); null when missing.
  CWnd* PrepareCtrl(int controlId);
  CWnd* PrepareEditCtrl(int controlId) { return PrepareCtrl(controlId); }
  // Fails the exchange at the last prepared control (or `controlId`), which gets the focus.
  void Fail();
  void Fail(int controlId);
  bool Failed() const { return m_failed; }
  int FailedControl() const { return m_failedControl; }

  // Text of a control by id ("" when missing) and whether the user can see and change it.
  std::string GetControlText(int controlId) const;
  void SetControlText(int controlId, const std::string& text);
  bool IsControlUsable(int controlId) const;

private:
  bool m_failed = false;
  int m_failedControl = 0;
};
