// ModelessDlgGuard.h - a dialog kept open beside the command-line prompts for one command.
//
// The guard creates the dialog modeless, as a child of the CAD main frame and under ProjectOptions'
// resources, and hands the focus back to the drawing view so that the user goes on answering the
// prompts; when the guard ends the dialog window is destroyed (the dialog object stays the
// caller's).
#pragma once

#include "ui/UiDefs.h"

class CDialog;

class ModelessDlgGuard {
public:
  ModelessDlgGuard(CDialog& dlg, UINT templateId);
  ~ModelessDlgGuard();
  ModelessDlgGuard(const ModelessDlgGuard&) = delete;
  ModelessDlgGuard& operator=(const ModelessDlgGuard&) = delete;

  // Whether the window was made.
  bool IsCreated() const { return m_created; }

private:
  CDialog& m_dlg;
  bool m_created = false;
};
