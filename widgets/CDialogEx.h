// CDialogEx.h - the suite's common base of dialogs made from a template.
//
// A thin layer between the window layer's dialog and the dialogs of the suite (and the layout kit's
// dialog class): no behaviour of its own, an empty data exchange that deriving dialogs replace.
#pragma once

#include "ui/CDialog.h"

class CDialogEx : public CDialog {
public:
  explicit CDialogEx(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

protected:
  void DoDataExchange(CDataExchange* pDX) override { CDialog::DoDataExchange(pDX); }
};
