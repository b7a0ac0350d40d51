// CModelessDlgHolder.h - makes a command's modeless window under the host's main frame.
//
// The window is made from EnergyModel's own dialog resources, whatever module's resources are
// current, and the keyboard focus goes back to the drawing view so that the command line keeps the
// input while the window stays open beside the drawing.
#pragma once

#include "ui/UiDefs.h"

class CModelessDialog;

class CModelessDlgHolder {
public:
  // Creates the window of `dlg` (not owned) from template `templateId`.
  CModelessDlgHolder(CModelessDialog* dlg, UINT templateId);
  CModelessDlgHolder(const CModelessDlgHolder&) = delete;
  CModelessDlgHolder& operator=(const CModelessDlgHolder&) = delete;

  // Destroys the dialog's window (nothing when it is gone already).
  void Destroy();

private:
  CModelessDialog* m_pDlg;
};
